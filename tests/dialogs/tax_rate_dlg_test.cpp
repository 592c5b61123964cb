// Tax Rate: validation of code, from-year and rate, the rows kept in date order, and what OK does to a
// rate being edited or created.
#include "dialogs/tax_rate_dlg.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "model/tax_rate.h"
#include "tests/support/scripted_prompts.h"
#include "tests/dialogs/dialog_script.h"
#include "view/number_edit.h"

namespace {

using Dialog::CTax_Rate_dlg;
using namespace TestSupport;

// Joins each row as "month year rate", for example "Oct 1986 10.00", in the order shown. Comparing
// the whole list therefore checks sorting and number format together.
QStringList RowTexts(const CTax_Rate_dlg& dialog) {
  QStringList rows;
  auto* list = Control<QTreeWidget>(dialog, "rateRowList");
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    rows << item->text(0) + " " + item->text(1) + " " + item->text(2);
  }
  return rows;
}

// The month is a zero-based index into the month list, so 9 gives Oct. The helper doesn't check
// whether the row was accepted; callers compare RowTexts or the saved rate.
void AddRow(CTax_Rate_dlg& dialog, int month, const char* year, const char* rate) {
  Choose(dialog, "fromMonthList", month);
  Type(dialog, "fromYearEdit", year);
  Type(dialog, "rateEdit", rate);
  Click(dialog, "addRowButton");
}

class TaxRateDlg : public testing::Test {
 protected:
  TestSupport::ScriptedPrompts prompts;
};

TEST_F(TaxRateDlg, StartsWithJanuary1950AndTheColumns) {
  // A null rate puts the dialog in creating mode, where OK hands the result out through
  // TakeCreatedRate.
  CTax_Rate_dlg dialog(nullptr, prompts);
  EXPECT_EQ(dialog.windowTitle(), "Tax Rate");
  EXPECT_EQ(Control<QComboBox>(dialog, "fromMonthList")->currentText(), "Jan");
  EXPECT_EQ(Control<QLineEdit>(dialog, "fromYearEdit")->text(), "1950");
  EXPECT_EQ(Control<CNumberEdit>(dialog, "rateEdit")->text(), "0.00");
  auto* header = Control<QTreeWidget>(dialog, "rateRowList")->headerItem();
  EXPECT_EQ(header->text(0), "Month");
  EXPECT_EQ(header->text(1), "Year");
  EXPECT_EQ(header->text(2), "Rate");
  EXPECT_TRUE(RowTexts(dialog).isEmpty());
}

TEST_F(TaxRateDlg, RefusesFieldsOutOfBoundsWithTheStandardMessages) {
  // Each case breaks exactly one field and keeps the other two valid, so the expected message can
  // only come from that field.
  struct Case {
    const char* code;
    const char* year;
    const char* rate;
    const char* message;
  };
  const Case cases[] = {
      {"ABCD", "2000", "10", "Enter no more than 3 characters."},
      {"S", "1949", "10", "Enter a number between 1950 and 3000."},
      {"S", "3001", "10", "Enter a number between 1950 and 3000."},
      {"S", "2000", "100", "Enter a number between 0 and 99.99."},
      {"S", "2000", "-1", "Enter a number between 0 and 99.99."},
      {"S", "2000", "ten", "Enter a number."},
  };
  for (const Case& c : cases) {
    // Adding a row and pressing OK must both run the same checks, so every case goes through each
    // button.
    for (const char* button : {"addRowButton", "okButton"}) {
      // A separate recorder for each run lets the test require exactly one message; the fixture's
      // shared one would collect those of earlier runs.
      TestSupport::ScriptedPrompts asked;
      CTax_Rate_dlg dialog(nullptr, asked);
      dialog.show();
      Type(dialog, "codeEdit", c.code);
      Type(dialog, "fromYearEdit", c.year);
      Type(dialog, "rateEdit", c.rate);
      Click(dialog, button);
      EXPECT_TRUE(StaysOpen(dialog)) << c.message;
      EXPECT_EQ(asked.AskedTexts(), std::vector<QString>{c.message}) << button;
      EXPECT_TRUE(RowTexts(dialog).isEmpty());
      EXPECT_EQ(dialog.TakeCreatedRate(), nullptr);
    }
  }
}

TEST_F(TaxRateDlg, RowsAreKeptInOrderOfYearThenMonthWithTheRateRounded) {
  CTax_Rate_dlg dialog(nullptr, prompts);
  dialog.show();
  Type(dialog, "codeEdit", "S");
  // The rows go in out of order, with the latest date first and three from the same year, so both
  // the year and the month have to decide the position.
  AddRow(dialog, 9, "2010", "13.95");
  AddRow(dialog, 0, "1986", "10");
  AddRow(dialog, 6, "1986", "12.5");
  // Half a hundredth rounds up: 0.005 is shown as 0.01 and stored as 1.
  AddRow(dialog, 3, "1986", "0.005");
  EXPECT_EQ(RowTexts(dialog), (QStringList{"Jan 1986 10.00", "Apr 1986 0.01", "Jul 1986 12.50", "Oct 2010 13.95"}));
  Click(dialog, "okButton");
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  // Ownership of the new rate passes to the caller here.
  std::unique_ptr<Database::CTaxRate> rate = dialog.TakeCreatedRate();
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(rate->code, "S");
  ASSERT_EQ(rate->history.size(), 4u);
  // Index 3 is the row that was entered first: the history is saved in sorted order, and Oct 2010
  // is the latest date. Percentages are held in hundredths, so 13.95 becomes 1395.
  EXPECT_EQ(rate->history[3]->fromYear, 2010);
  EXPECT_EQ(rate->history[3]->fromMonth, 9);
  EXPECT_EQ(rate->history[3]->percentage, 1395);
  EXPECT_EQ(rate->history[1]->percentage, 1);
  EXPECT_TRUE(prompts.Asked().empty());
}

TEST_F(TaxRateDlg, EditingReplacesCodeAndHistoryInPlaceAndRemovingEveryRowLeavesNone) {
  Database::CTaxRate rate;
  rate.code = "Z";
  // The arguments are year, zero-based month and hundredths of a percent: 1986, 9, 1000 shows as
  // "Oct 1986 10.00".
  rate.AddDatedPercentage(1986, 9, 1000);
  rate.AddDatedPercentage(1989, 6, 1250);
  CTax_Rate_dlg dialog(&rate, prompts);
  dialog.show();
  EXPECT_EQ(Control<QLineEdit>(dialog, "codeEdit")->text(), "Z");
  EXPECT_EQ(RowTexts(dialog), (QStringList{"Oct 1986 10.00", "Jul 1989 12.50"}));
  auto* list = Control<QTreeWidget>(dialog, "rateRowList");
  Click(dialog, "removeRowButton");  // nothing selected: nothing goes
  EXPECT_EQ(RowTexts(dialog).size(), 2);
  for (int i = 0; i < 2; ++i) {
    // Index 0 is right both times, because the second row moves up once the first is gone.
    list->setCurrentItem(list->topLevelItem(0));
    Click(dialog, "removeRowButton");
  }
  Type(dialog, "codeEdit", "E");
  Click(dialog, "okButton");
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  // When an existing rate is edited, OK writes into that object, so there is no new one to take.
  EXPECT_EQ(dialog.TakeCreatedRate(), nullptr);
  EXPECT_EQ(rate.code, "E");
  EXPECT_TRUE(rate.history.empty());
  // With no dated percentages left, a lookup gives 0 for the date asked.
  EXPECT_EQ(rate.Lookup(2020, 0), 0);
}

TEST_F(TaxRateDlg, CancelLeavesTheRateAlone) {
  Database::CTaxRate rate;
  rate.code = "S";
  rate.AddDatedPercentage(1986, 9, 1000);
  CTax_Rate_dlg dialog(&rate, prompts);
  dialog.show();
  Type(dialog, "codeEdit", "X");
  // Both the code and the row list are changed before cancelling, so the checks below cover both
  // parts of the rate.
  AddRow(dialog, 0, "2000", "5");
  Click(dialog, "cancelButton");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(rate.code, "S");
  EXPECT_EQ(rate.history.size(), 1u);
}

}  // namespace
