// Tax Setup: adding the one tax type, the save question, removing and moving tax types, the working
// list of rates written only on save, and blank settings that leave the workbook's values alone.
#include "dialogs/tax_setup_dlg.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <deque>

#include "dialogs/tax_rate_dlg.h"
#include "model/item.h"
#include "model/line_types.h"
#include "tests/support/scripted_prompts.h"
#include "tests/dialogs/dialog_script.h"
#include "tests/support/workbook_builder.h"

namespace {

using Dialog::CTax_Setup_Dlg;
using Platform::PromptAnswer;
using namespace TestSupport;

// The pointer leads into the workbook itself, so it must be fetched again after a removal or a
// move.
const Database::CTaxSetup* TaxType(const Database::CPERT& pert, int index, int company = 0) {
  return pert.GetView(0).GetScenario(0).GetCompany(company).GetTaxType(index);
}

QStringList Entries(const QWidget& dialog, const char* name) {
  QStringList entries;
  auto* list = Control<QListWidget>(dialog, name);
  for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
  return entries;
}

// Each test fills the workbook first and then calls Open(), because the dialog reads its lists
// when it is built. The dialog reports changes through a callback that counts them in
// modifications, and its questions go to the scripted prompts.
class TaxSetupDlg : public testing::Test {
 protected:
  // Runs the Tax Rate dialogs with the scripts in order; a missing script cancels.
  std::unique_ptr<CTax_Setup_Dlg> Open() {
    auto dialog = std::make_unique<CTax_Setup_Dlg>(
        pert, Database::CopyAddress{}, prompts, [this] { ++modifications; },
        [this](QDialog& rateDialog) {
          // The rate dialog is shown without an event loop of its own: the script clicks through
          // it, and the result is read afterwards. QDialog starts with the result Rejected, so a
          // dialog without a script counts as cancelled.
          rateDialog.show();
          if (!rateScripts.empty()) {
            // The script is moved out and removed before it runs, so each one serves a single rate
            // dialog.
            auto script = std::move(rateScripts.front());
            rateScripts.pop_front();
            // The cast is unchecked and holds because the dialogs run through this callback are
            // the Tax Rate ones.
            script(static_cast<Dialog::CTax_Rate_dlg&>(rateDialog));
          }
          rateDialog.hide();
          return rateDialog.result();
        });
    dialog->show();
    return dialog;
  }
  void SelectRate(const QWidget& dialog, int row) { Control<QListWidget>(dialog, "rateList")->setCurrentRow(row); }
  // Two tax types, GST with rates S 15 % and Z 0 %, and PST with none; a line chooses GST's Z.
  void TwoTaxTypes() {
    // The period starts at month 3, April when counted from 0, and is 2 months long.
    pert.AddTaxType("GST", 3, 2, 1, false);
    pert.AddRate(0, "S");
    // 15 % applies from October 1986: month 9 counts from 0, and 1500 is in hundredths of a
    // percent.
    pert.AddDatedPercentage(0, 0, 1986, 9, 1500);
    pert.AddRate(0, "Z");
    pert.AddTaxType("PST", 0, 1, 0, false);
    pert.AddLine("Sales", Database::kIncome);
    // The line points at the rate by position, tax type 0 and rate 1. The tests on removing and
    // moving depend on this, since such positions must be adjusted.
    pert.SetLineProperties(Database::kIncome, 0, "Sales", 0, 1, Database::kIncome);
  }

  Database::CPERT pert = NewWorkbook();
  TestSupport::ScriptedPrompts prompts;
  std::deque<std::function<void(Dialog::CTax_Rate_dlg&)>> rateScripts;
  int modifications = 0;
};

TEST_F(TaxSetupDlg, WithoutTaxTypesOnlyAddIsOfferedAndCreatesTax) {
  auto dialog = Open();
  EXPECT_EQ(dialog->windowTitle(), "Tax Setup");
  EXPECT_TRUE(Control<QPushButton>(*dialog, "addTaxTypeButton")->isEnabled());
  for (const char* name : {"removeTaxTypeButton", "moveUpButton", "moveDownButton", "addRateButton",
                           "revertButton", "saveButton"})
    EXPECT_FALSE(Control<QWidget>(*dialog, name)->isEnabled()) << name;
  EXPECT_FALSE(Control<QWidget>(*dialog, "nameEdit")->isEnabled());
  EXPECT_FALSE(Control<QWidget>(*dialog, "compoundBox")->isVisible());

  Click(*dialog, "addTaxTypeButton");
  // Adding a tax type writes to the workbook at once and counts as a change, unlike edits to its
  // settings, which wait for a save.
  EXPECT_EQ(modifications, 1);
  EXPECT_EQ(Entries(*dialog, "taxTypeList"), QStringList{"TAX"});
  const Database::CTaxSetup* tax = TaxType(pert, 0);
  ASSERT_NE(tax, nullptr);
  EXPECT_EQ(tax->name, "TAX");
  EXPECT_EQ(tax->periodStart, 0);
  EXPECT_EQ(tax->periodLength, 1);
  EXPECT_EQ(tax->paymentDelay, 1);
  EXPECT_FALSE(Control<QPushButton>(*dialog, "addTaxTypeButton")->isEnabled());
  EXPECT_TRUE(Control<QPushButton>(*dialog, "removeTaxTypeButton")->isEnabled());
  EXPECT_EQ(Control<QLineEdit>(*dialog, "nameEdit")->text(), "TAX");
  EXPECT_EQ(Control<QComboBox>(*dialog, "periodStartList")->currentText(), "January");
  EXPECT_EQ(Control<QComboBox>(*dialog, "periodLengthList")->currentText(), "1");
  EXPECT_EQ(Control<QComboBox>(*dialog, "paymentDelayList")->currentText(), "1");
}

TEST_F(TaxSetupDlg, SavesSettingsAndRatesToEveryCompanyOnlyWhenAskedTo) {
  // The last argument gives the workbook two companies, so that a save has more than one to reach.
  pert = NewWorkbook(2010, 3, 12, 1, 2);
  auto dialog = Open();
  Click(*dialog, "addTaxTypeButton");
  // The spaces around the name are dropped on saving, as the "GST" expected below shows.
  Type(*dialog, "nameEdit", "  GST ");
  // Choose takes a list index and not a value: lengths start at 1, so index 1 is 2 months, while
  // start months and delays start at 0 and match their index.
  Choose(*dialog, "periodLengthList", 1);
  Choose(*dialog, "periodStartList", 2);
  Choose(*dialog, "paymentDelayList", 0);
  // The script is queued before the button is clicked, because the rate dialog runs to its end
  // within that click. It enters 10 % from October 1986 and 12.5 % from July 1989.
  rateScripts.push_back([](Dialog::CTax_Rate_dlg& rate) {
    Type(rate, "codeEdit", "S");
    Choose(rate, "fromMonthList", 9);
    Type(rate, "fromYearEdit", "1986");
    Type(rate, "rateEdit", "10");
    Click(rate, "addRowButton");
    Choose(rate, "fromMonthList", 6);
    Type(rate, "fromYearEdit", "1989");
    Type(rate, "rateEdit", "12.5");
    Click(rate, "addRowButton");
    Click(rate, "okButton");
  });
  Click(*dialog, "addRateButton");
  EXPECT_EQ(Entries(*dialog, "rateList"), QStringList{"S"});
  EXPECT_TRUE(Control<QPushButton>(*dialog, "saveButton")->isEnabled());
  // The dialog already lists the new rate, but the workbook still has the old name and no rates
  // until Save is clicked.
  EXPECT_EQ(TaxType(pert, 0)->name, "TAX");
  EXPECT_EQ(TaxType(pert, 0)->RateCount(), 0);

  Click(*dialog, "saveButton");
  // One change for adding the tax type and one for the save; the rate edit in between adds none.
  EXPECT_EQ(modifications, 2);
  EXPECT_FALSE(Control<QPushButton>(*dialog, "saveButton")->isEnabled());
  EXPECT_EQ(Control<QLineEdit>(*dialog, "nameEdit")->text(), "GST");
  for (int company : {-1, 0, 1}) {
    const Database::CTaxSetup* tax = TaxType(pert, 0, company);
    EXPECT_EQ(tax->name, "GST");
    EXPECT_EQ(tax->periodLength, 2);
    EXPECT_EQ(tax->periodStart, 2);
    EXPECT_EQ(tax->paymentDelay, 0);
    ASSERT_EQ(tax->RateCount(), 1);
    EXPECT_EQ(tax->rates[0]->code, "S");
    // 12.5 % is stored as 1250 and applies from its first month, July 1989 (6); the month before
    // still finds 10 %.
    EXPECT_EQ(tax->rates[0]->Lookup(1989, 6), 1250);
    EXPECT_EQ(tax->rates[0]->Lookup(1989, 5), 1000);
  }
  // The year's tax summary line carries the tax type's name, so a save has to rename it too.
  EXPECT_EQ(YearOf(pert, 0).GetLine(Database::kTax, 0).name, "GST");
}

// An edit replaces the rate in its place, a removal closes the gap and an addition goes to the
// end, so S, Z becomes SR, then SR, E. The cancelled second addition leaves no entry.
TEST_F(TaxSetupDlg, RatesAreReplacedAppendedAndRemovedInTheModelOrder) {
  TwoTaxTypes();
  auto dialog = Open();
  EXPECT_EQ(Entries(*dialog, "taxTypeList"), (QStringList{"GST", "PST"}));
  EXPECT_EQ(Entries(*dialog, "rateList"), (QStringList{"S", "Z"}));
  SelectRate(*dialog, 0);
  rateScripts.push_back([](Dialog::CTax_Rate_dlg& rate) {
    Type(rate, "codeEdit", "SR");
    Click(rate, "okButton");
  });
  Click(*dialog, "editRateButton");
  SelectRate(*dialog, 1);
  Click(*dialog, "removeRateButton");
  rateScripts.push_back([](Dialog::CTax_Rate_dlg& rate) {
    Type(rate, "codeEdit", "E");
    Click(rate, "okButton");
  });
  Click(*dialog, "addRateButton");
  rateScripts.push_back([](Dialog::CTax_Rate_dlg& rate) { Click(rate, "cancelButton"); });
  Click(*dialog, "addRateButton");
  EXPECT_EQ(Entries(*dialog, "rateList"), (QStringList{"SR", "E"}));
  Click(*dialog, "saveCloseButton");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  const Database::CTaxSetup* gst = TaxType(pert, 0);
  ASSERT_EQ(gst->RateCount(), 2);
  EXPECT_EQ(gst->rates[0]->code, "SR");
  // Only the code was edited, so the rate history came through the edit and still gives 15 %.
  EXPECT_EQ(gst->rates[0]->Lookup(2000, 0), 1500);
  EXPECT_EQ(gst->rates[1]->code, "E");
  // The line's choice named the removed Z.
  EXPECT_EQ(LineOf(pert, 0, Database::kIncome, 0).taxChoices[0], -1);
}

// Revert reloads the saved values and leaves the dialog open. Cancel closes it without the save
// question, even with an edit pending, and neither counts as a change.
TEST_F(TaxSetupDlg, RevertAndCancelDropUnsavedEdits) {
  TwoTaxTypes();
  auto dialog = Open();
  Type(*dialog, "nameEdit", "VAT");
  SelectRate(*dialog, 0);
  Click(*dialog, "removeRateButton");
  Click(*dialog, "revertButton");
  EXPECT_EQ(Control<QLineEdit>(*dialog, "nameEdit")->text(), "GST");
  EXPECT_EQ(Entries(*dialog, "rateList"), (QStringList{"S", "Z"}));
  EXPECT_FALSE(Control<QPushButton>(*dialog, "revertButton")->isEnabled());
  Type(*dialog, "nameEdit", "VAT");
  Click(*dialog, "cancelButton");
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_TRUE(prompts.Asked().empty());
  EXPECT_EQ(TaxType(pert, 0)->name, "GST");
  EXPECT_EQ(modifications, 0);
}

TEST_F(TaxSetupDlg, ChoosingAnotherTaxTypeOffersToSaveTheEdits) {
  for (PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No}) {
    // Each pass needs a new workbook, since the Yes pass renames GST for good.
    pert = NewWorkbook();
    TwoTaxTypes();
    auto dialog = Open();
    Type(*dialog, "nameEdit", "VAT");
    prompts.Clear();
    // The answer has to be ready before the row changes, because the question is asked while the
    // selection is changing.
    prompts.Script({answer});
    Control<QListWidget>(*dialog, "taxTypeList")->setCurrentRow(1);
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].text, "Do You Wish To Save Changes?");
    EXPECT_EQ(prompts.Asked()[0].caption, "");
    EXPECT_EQ(prompts.Asked()[0].buttons, Platform::PromptButtons::YesNo);
    // The answer decides only whether the old tax type keeps its name; either way the dialog goes
    // on to show PST.
    EXPECT_EQ(TaxType(pert, 0)->name, answer == PromptAnswer::Yes ? "VAT" : "GST");
    EXPECT_EQ(Control<QLineEdit>(*dialog, "nameEdit")->text(), "PST");
    // PST is the last of two, so it can move up but not down.
    EXPECT_TRUE(Control<QPushButton>(*dialog, "moveUpButton")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(*dialog, "moveDownButton")->isEnabled());
  }
}

// The selection stays on GST as it moves, so the same tax type can be moved back without selecting
// it again.
TEST_F(TaxSetupDlg, MovingATaxTypeTakesItsSummaryLineAndTheLinesChoicesAlong) {
  TwoTaxTypes();
  auto dialog = Open();
  Click(*dialog, "moveDownButton");
  EXPECT_EQ(Entries(*dialog, "taxTypeList"), (QStringList{"PST", "GST"}));
  EXPECT_EQ(Control<QListWidget>(*dialog, "taxTypeList")->currentRow(), 1);
  EXPECT_EQ(Control<QLineEdit>(*dialog, "nameEdit")->text(), "GST");
  EXPECT_EQ(YearOf(pert, 0).GetLine(Database::kTax, 1).name, "GST");
  // Choices are held by tax type position: PST now has slot 0 with no choice, and GST's rate 1 has
  // moved along to slot 1.
  EXPECT_EQ(LineOf(pert, 0, Database::kIncome, 0).taxChoices, (Item::TaxChoices{-1, 1}));
  Click(*dialog, "moveUpButton");
  EXPECT_EQ(Entries(*dialog, "taxTypeList"), (QStringList{"GST", "PST"}));
  EXPECT_EQ(Control<QListWidget>(*dialog, "taxTypeList")->currentRow(), 0);
  EXPECT_EQ(modifications, 2);
}

TEST_F(TaxSetupDlg, RemovingAsksFirstAndMarksTheDocumentModifiedEitherWay) {
  TwoTaxTypes();
  auto dialog = Open();
  prompts.Script({PromptAnswer::No});
  Click(*dialog, "removeTaxTypeButton");
  EXPECT_EQ(prompts.AskedTexts(), std::vector<QString>{"Are You Sure You Wish To Remove The Selected Tax Type?"});
  // The callback runs even when the answer is No, although the tax types stay as they were.
  EXPECT_EQ(modifications, 1);
  EXPECT_EQ(Entries(*dialog, "taxTypeList"), (QStringList{"GST", "PST"}));
  prompts.Script({PromptAnswer::Yes});
  Click(*dialog, "removeTaxTypeButton");
  EXPECT_EQ(modifications, 2);
  EXPECT_EQ(Entries(*dialog, "taxTypeList"), QStringList{"PST"});
  EXPECT_EQ(TaxType(pert, 0)->name, "PST");
  // After a removal no tax type is selected, so the fields are disabled until one is chosen.
  EXPECT_EQ(Control<QListWidget>(*dialog, "taxTypeList")->currentRow(), -1);
  EXPECT_FALSE(Control<QWidget>(*dialog, "nameEdit")->isEnabled());
  // The slot of the removed GST is gone and PST's empty one is left, so the list shrinks to a
  // single -1.
  EXPECT_EQ(LineOf(pert, 0, Database::kIncome, 0).taxChoices, Item::TaxChoices{-1});
}

TEST_F(TaxSetupDlg, ASettingOnWhichTheCompaniesDifferShowsBlankAndIsLeftAlone) {
  pert = NewWorkbook(2010, 3, 12, 1, 2);
  pert.AddTaxType("GST", 3, 2, 1, false);
  // Changing one company directly makes the lengths 2 and 3, while the start month stays common to
  // both and is therefore shown.
  pert.GetView(0).GetScenario(0).GetCompany(1).GetTaxType(0)->periodLength = 3;
  auto dialog = Open();
  EXPECT_EQ(Control<QComboBox>(*dialog, "periodLengthList")->currentIndex(), -1);
  EXPECT_EQ(Control<QComboBox>(*dialog, "periodStartList")->currentText(), "April");
  Choose(*dialog, "paymentDelayList", 2);
  Click(*dialog, "saveCloseButton");
  // A blank list has no value to write, so the lengths keep their difference, while the delay
  // chosen in the dialog reaches both companies.
  EXPECT_EQ(TaxType(pert, 0, 0)->periodLength, 2);
  EXPECT_EQ(TaxType(pert, 0, 1)->periodLength, 3);
  EXPECT_EQ(TaxType(pert, 0, 0)->paymentDelay, 2);
  EXPECT_EQ(TaxType(pert, 0, 1)->paymentDelay, 2);
}

}  // namespace
