// The Scenarios and Companies dialogs: the list with weights as shares and factors as percentages,
// the checks of the entry dialog, and the changes each button makes to every copy of the workbook.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "dialogs/copy_entry_dlg.h"
#include "dialogs/copy_list_dlg.h"
#include "model/bank.h"
#include "model/item.h"
#include "model/loan.h"
#include "model/workbook_file.h"
#include "tests/dialogs/dialog_script.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/workbook_builder.h"

namespace {

using namespace Database;
using Dialog::CCopy_List_Dlg;
using Platform::PromptAnswer;
using TestSupport::Click;
using TestSupport::Control;
using TestSupport::LineOf;
using TestSupport::NewWorkbook;
using TestSupport::Type;
using TestSupport::YearOf;

// Two years with a Sales line whose figures tell the scenario, the year and the month apart.
CPERT Forecast(int scenarios, int companies = 1) {
  // The expected figure is 100000 per scenario, plus 1000 for the second year, plus the month:
  // scenario 1, year 1, month 4 holds 200000 + 1000 + 4 = 201004. The actual figure carries the
  // scenario and the month, here 1000 + 4 = 1004.
  CPERT pert = NewWorkbook(2025, 3, 12, scenarios, companies);
  pert.AddYear(2026, 3, 12, kCopyExpected);
  pert.AddLine("Sales", kIncome);
  for (int s = 0; s < scenarios; ++s)
    for (int y = 0; y < 2; ++y)
      for (int m = 0; m < 12; ++m)
        LineOf(pert, y, kIncome, 0, s).SetMonth(m, 100000 * (s + 1) + 1000 * y + m, 500 * (s + 1) + m, 0,
                                                Item::kModeEntered);
  return pert;
}

// Takes the workbook by non-const reference because it recalculates first, so that computed
// figures left stale by a change do not make two equal workbooks differ. The default settings keep
// everything but the workbook out of the comparison.
std::vector<std::uint8_t> Bytes(CPERT& pert) {
  pert.Recalculate();
  return WriteWorkbook(DocumentSettings{}, pert);
}

// Runs each entry dialog by typing the fields given, then pressing OK (or Cancel when told to).
struct EntryScript {
  // Keyed by the object name of the field. A field not listed keeps what the dialog offered, and
  // the map types them in order of name, not in the order written.
  std::map<std::string, QString> fields;
  bool empty = false;
  bool cancel = false;
  int runs = 0;
  QString title;

  // The runner holds a pointer to this object, so the script must outlive the dialog and stay in
  // place. In return, a test can change the fields between two calls and the same runner uses the
  // new ones.
  Dialog::DialogRunner Runner() {
    return [this](QDialog& dialog) {
      ++runs;
      title = dialog.windowTitle();
      dialog.show();
      for (const auto& [name, text] : fields) Type(dialog, name.c_str(), text);
      // Not every entry dialog need have this box, so a missing one is skipped.
      if (auto* box = dialog.findChild<QCheckBox*>("emptyBox")) box->setChecked(empty);
      Click(dialog, cancel ? "cancelButton" : "okButton");
      return dialog.result();
    };
  }
};

// The changes made, and how many the dialog began to write before it announced them (recalculated,
// as the document recalculates after every change).
struct Changes {
  std::vector<std::pair<QString, std::optional<int>>> seen;
  int writtenEarly = 0;
  std::vector<std::uint8_t> last;
  // Takes the bytes as they are when the hook is made, the base for the first comparison. The
  // returned function refers to both this object and the workbook, so both must outlive the
  // dialog.
  CCopy_List_Dlg::Change Hook(CPERT& pert) {
    last = Bytes(pert);
    return [this, &pert](const QString& step, std::optional<int> show, const std::function<bool()>& write) {
      // The write belongs inside `write`, so any difference from the last known bytes at this
      // point means the dialog changed the workbook before announcing it.
      if (Bytes(pert) != last) ++writtenEarly;
      // A write that returns false is not recorded as a change.
      if (write()) seen.emplace_back(step, show);
      // Taken again after each announcement, so that this change is not counted as an early write
      // at the next one.
      last = Bytes(pert);
    };
  }
};

// A list dialog on a workbook, its entry dialogs run by `entry`, its changes recorded; every change is
// written only once announced.
struct OpenList {
  OpenList(CPERT workbook, ObjectKind kind, int selected)
      : pert(std::move(workbook)), dialog(pert, kind, selected, changes.Hook(pert), entry.Runner(), prompts) {}
  // The check runs as each test ends, so a test that uses OpenList makes it without a line of its
  // own.
  ~OpenList() { EXPECT_EQ(changes.writtenEarly, 0); }
  // The order of the members matters. They are built in this order, so the workbook, prompts and
  // script exist before the dialog that uses them, and the dialog is destroyed first. The tests
  // also unpack them by position with a structured binding, so a reordering would change what each
  // name there refers to.
  TestSupport::ScriptedPrompts prompts;
  EntryScript entry;
  Changes changes;
  CPERT pert;
  CCopy_List_Dlg dialog;
};

QStringList Rows(const CCopy_List_Dlg& dialog) {
  QStringList rows;
  auto* list = Control<QListWidget>(dialog, "copyList");
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

}  // namespace

TEST(CopyListState, WeightsShowAsSharesAndFactorsAsPercentages) {
  struct Case {
    std::vector<std::int32_t> weights;
    std::vector<std::string> rows;
    bool note;
  };
  // A share is the weight over the sum of the weights: 2 of 2 + 1 + 1 is 50 %. Trailing zeros are
  // dropped, as in 12.5 %. When the weights add up to zero there is no share to compute, so the
  // percentage is left out and the note appears.
  for (const Case& c : {Case{{2, 1, 1}, {"S1: weight 2 of 4 = 50 %", "S2: weight 1 of 4 = 25 %", "S3: weight 1 of 4 = 25 %"}, false},
                        Case{{1, 1, 1}, {"S1: weight 1 of 3 = 33.33 %", "S2: weight 1 of 3 = 33.33 %", "S3: weight 1 of 3 = 33.33 %"}, false},
                        Case{{1, 7, 0}, {"S1: weight 1 of 8 = 12.5 %", "S2: weight 7 of 8 = 87.5 %", "S3: weight 0 of 8 = 0 %"}, false},
                        Case{{0, 0, 0}, {"S1: weight 0 of 0", "S2: weight 0 of 0", "S3: weight 0 of 0"}, true}}) {
    Dialog::CopyListState state;
    for (std::size_t i = 0; i < c.weights.size(); ++i)
      state.entries.push_back({"S" + std::to_string(i + 1), c.weights[i], 1.0});
    for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(Dialog::EntryText(state, static_cast<int>(i)), c.rows[i]);
    EXPECT_EQ(Dialog::WeightsNote(state).empty(), !c.note);
  }
  Dialog::CopyListState companies;
  // Companies show their factor and ignore the weight, which is 0 in these entries and still
  // brings up no note. Unlike shares, factors keep two decimals.
  companies.kind = ObjectKind::Company;
  companies.entries = {{"Cafe 1", 0, 1.0}, {"Cafe 2", 0, 0.5}, {"Kiosk", 0, 1.0 / 3}};
  EXPECT_EQ(Dialog::EntryText(companies, 0), "Cafe 1: 100.00 %");
  EXPECT_EQ(Dialog::EntryText(companies, 1), "Cafe 2: 50.00 %");
  EXPECT_EQ(Dialog::EntryText(companies, 2), "Kiosk: 33.33 %");
  EXPECT_TRUE(Dialog::WeightsNote(companies).empty());
}

// A new scenario is a full copy of the selected one: every figure of every year, expected and actual;
// the source stays as it was, and the weighted scenario now shows.
TEST(CopyListDlg, AddCopiesTheSelectedScenarioWithItsNameAndWeight) {
  OpenList open(Forecast(2), ObjectKind::Scenario, 1);
  auto& [prompts, entry, changes, pert, dialog] = open;
  // A copy, not a reference: it preserves the source's figures from before the Add, and adding a
  // scenario may move the lines in memory.
  const Item::CItem source = LineOf(pert, 1, kIncome, 0, 1);
  // The name is not typed, so the scenario takes the one offered by the dialog.
  entry.fields = {{"weightEdit", "2"}};
  EXPECT_EQ(dialog.windowTitle(), "Scenarios");
  dialog.Add();
  EXPECT_EQ(entry.title, "Add Scenario");
  ASSERT_EQ(pert.ScenarioCount(), 3);
  EXPECT_EQ(pert.GetView(0).GetScenario(2).name, "Scenario 3") << "the name offered";
  EXPECT_EQ(pert.GetView(0).GetScenario(2).weight, 2);
  for (int y = 0; y < 2; ++y)
    for (int m = 0; m < 12; ++m) {
      EXPECT_EQ(LineOf(pert, y, kIncome, 0, 2).expected[m], LineOf(pert, y, kIncome, 0, 1).expected[m]);
      EXPECT_EQ(LineOf(pert, y, kIncome, 0, 2).actual[m], LineOf(pert, y, kIncome, 0, 1).actual[m]);
    }
  EXPECT_EQ(LineOf(pert, 1, kIncome, 0, 1).expected, source.expected);
  EXPECT_EQ(LineOf(pert, 1, kIncome, 0, 1).actual, source.actual);
  // Index -1 is the weighted scenario, computed from the real ones.
  EXPECT_FALSE(pert.GetView(0).GetScenario(-1).GetHidden());
  EXPECT_EQ(Rows(dialog).size(), 3);
  // The new weight of 2 joins two weights of 1, which gives 2 of 4.
  EXPECT_EQ(Rows(dialog)[2], "Scenario 3: weight 2 of 4 = 50 %");
  EXPECT_EQ(Control<QListWidget>(dialog, "copyList")->currentRow(), 2);
  ASSERT_EQ(changes.seen.size(), 1u);
  EXPECT_EQ(changes.seen[0].first, "Add Scenario");
  // The second part of a change is the index of the copy to show, here the new scenario.
  EXPECT_EQ(changes.seen[0].second, 2);
  EXPECT_TRUE(prompts.Asked().empty());
}

TEST(CopyListDlg, TheEntryDialogRefusesTakenNamesAndValuesOutOfRange) {
  struct Case {
    ObjectKind kind;
    const char* field;
    const char* text;
    const char* message;
  };
  // Names are compared without regard to case or outer spaces, while the message quotes the text
  // as typed. "Weighted" is refused as the name of the computed scenario. For numbers, text that
  // cannot be read gets a different message from a value out of range.
  for (const Case& c : {Case{ObjectKind::Scenario, "nameEdit", " scenario 1", "A scenario named \" scenario 1\" already exists. Choose another name."},
                        Case{ObjectKind::Scenario, "nameEdit", "Weighted", "A scenario named \"Weighted\" already exists. Choose another name."},
                        Case{ObjectKind::Scenario, "nameEdit", " 2 ", "A scenario named with digits alone could be taken for its number. Choose another name."},
                        Case{ObjectKind::Scenario, "weightEdit", "-1", "Enter an integer between 0 and 1000000."},
                        Case{ObjectKind::Scenario, "weightEdit", "1.5", "Enter an integer."},
                        Case{ObjectKind::Company, "nameEdit", "COMPANY 1", "A company named \"COMPANY 1\" already exists. Choose another name."},
                        Case{ObjectKind::Company, "factorEdit", "1000.01", "Enter a number between 0 and 1000."},
                        Case{ObjectKind::Company, "factorEdit", "half", "Enter a number."}}) {
    TestSupport::ScriptedPrompts prompts;
    CPERT pert = Forecast(1);
    // Kept to show at the end of the pass that a refused entry leaves the workbook unchanged.
    const std::vector<std::uint8_t> before = Bytes(pert);
    Dialog::CCopy_Entry_Dlg entry(pert, c.kind, Dialog::CopyEntry::kAdd, Dialog::NewCopyFields(pert, c.kind), -1,
                                  prompts);
    entry.show();
    Type(entry, c.field, c.text);
    Click(entry, "okButton");
    EXPECT_TRUE(TestSupport::StaysOpen(entry)) << c.text;
    ASSERT_EQ(prompts.AskedTexts().size(), 1u) << c.text;
    EXPECT_EQ(prompts.AskedTexts()[0], c.message);
    EXPECT_EQ(Bytes(pert), before);
  }
}

TEST(CopyListDlg, RenameKeepsItsOwnNameAndAnEmptyNameBecomesABlank) {
  OpenList open(Forecast(2), ObjectKind::Scenario, 0);
  auto& [prompts, entry, changes, pert, dialog] = open;
  // Differs from the present name in case alone. The scenario's own name must not count as taken,
  // or this would be refused.
  entry.fields = {{"nameEdit", "scenario 1"}};
  dialog.Rename();
  EXPECT_EQ(pert.GetView(0).GetScenario(0).name, "scenario 1");
  entry.fields = {{"nameEdit", ""}};
  dialog.Rename();
  EXPECT_EQ(pert.GetView(0).GetScenario(0).name, " ");
  entry.fields = {{"weightEdit", "3"}};
  dialog.SetValue();
  EXPECT_EQ(pert.GetView(0).GetScenario(0).weight, 3);
  // From here the dialog is cancelled, so the weight of 9 is neither stored nor recorded and the
  // list of changes stays at three.
  entry.cancel = true;
  entry.fields = {{"weightEdit", "9"}};
  dialog.SetValue();
  EXPECT_EQ(pert.GetView(0).GetScenario(0).weight, 3);
  ASSERT_EQ(changes.seen.size(), 3u);
  EXPECT_EQ(changes.seen[2].first, "Scenario Weight");
  EXPECT_EQ(changes.seen[2].second, std::nullopt);
  EXPECT_TRUE(prompts.Asked().empty());
}

// Removing a scenario leaves a workbook byte for byte the one built without it.
TEST(CopyListDlg, RemoveAsksFirstKeepsTheLastAndLeavesTheOthersAsTheyWere) {
  OpenList open(Forecast(3), ObjectKind::Scenario, 1);
  auto& [prompts, entry, changes, three, dialog] = open;
  // The expected workbook is reached by another route: scenario 1 is moved to the end and removed
  // from there. The other two keep their order, as they must when it is removed from the middle.
  CPERT two = Forecast(3);
  ASSERT_EQ(two.MoveObject(ObjectKind::Scenario, 1, 2), 0);
  Database::CObjectAddress last;
  last.scenario = 2;
  two.RemoveObject(last);
  prompts.Script({PromptAnswer::No});
  dialog.Remove();
  EXPECT_EQ(three.ScenarioCount(), 3);
  ASSERT_EQ(prompts.AskedTexts().size(), 1u);
  EXPECT_EQ(prompts.AskedTexts()[0], "Remove the scenario \"Scenario 2\" and all its figures?");
  prompts.Script({PromptAnswer::Yes});
  dialog.Remove();
  ASSERT_EQ(three.ScenarioCount(), 2);
  EXPECT_EQ(Bytes(three), Bytes(two));
  // The answer No recorded nothing, so there is a single change after two calls.
  ASSERT_EQ(changes.seen.size(), 1u);
  EXPECT_EQ(changes.seen[0].first, "Remove Scenario");

  prompts.Script({PromptAnswer::Yes});
  dialog.Remove();
  ASSERT_EQ(three.ScenarioCount(), 1);
  EXPECT_TRUE(three.GetView(0).GetScenario(-1).GetHidden()) << "one real scenario: the weighted one hides";
  EXPECT_FALSE(Control<QPushButton>(dialog, "removeButton")->isEnabled());
  // Cleared so that the empty list below speaks for the last call alone. Remove is called
  // directly, past the disabled button, to show that the method itself keeps the last scenario and
  // asks nothing.
  prompts.Clear();
  dialog.Remove();
  EXPECT_EQ(three.ScenarioCount(), 1) << "the last scenario stays";
  EXPECT_TRUE(prompts.Asked().empty());
}

TEST(CopyListDlg, MoveUpAndDownFollowTheSelectionAndStopAtTheEnds) {
  OpenList open(Forecast(3), ObjectKind::Scenario, 0);
  auto& [prompts, entry, changes, pert, dialog] = open;
  EXPECT_FALSE(Control<QPushButton>(dialog, "upButton")->isEnabled());
  // With the scenarios written by number, the order goes from 1 2 3 to 2 1 3 and then 2 3 1, as
  // the selection stays with the scenario moved. Row 1 is then scenario 3, and moving it up gives
  // 3 2 1.
  Click(dialog, "downButton");
  EXPECT_EQ(pert.GetView(0).GetScenario(1).name, "Scenario 1");
  EXPECT_EQ(dialog.State().selected, 1);
  Click(dialog, "downButton");
  EXPECT_EQ(pert.GetView(0).GetScenario(2).name, "Scenario 1");
  EXPECT_FALSE(Control<QPushButton>(dialog, "downButton")->isEnabled());
  Control<QListWidget>(dialog, "copyList")->setCurrentRow(1);
  Click(dialog, "upButton");
  EXPECT_EQ(pert.GetView(0).GetScenario(0).name, "Scenario 3");
  ASSERT_EQ(changes.seen.size(), 3u);
  EXPECT_EQ(changes.seen[2].first, "Move Scenario");
  EXPECT_EQ(changes.seen[2].second, std::nullopt) << "only a new one is shown";
}

// A company at 50 % adds half its figures into the consolidated company; "Empty" takes the lines
// without figures.
TEST(CopyListDlg, CompaniesTakeAFactorAsAPercentageAndEmptyCopiesTheStructureAlone) {
  OpenList open(Forecast(1), ObjectKind::Company, 0);
  auto& [prompts, entry, changes, pert, dialog] = open;
  EXPECT_EQ(dialog.windowTitle(), "Companies");
  // The factor is typed as a percentage and stored as a fraction, so 50 becomes 0.5.
  entry.fields = {{"nameEdit", "Cafe 2"}, {"factorEdit", "50"}};
  dialog.Add();
  // Only the name is given, so the factor stays as offered; the rows below show it as 100 %.
  entry.fields = {{"nameEdit", "Kiosk"}};
  entry.empty = true;
  dialog.Add();
  ASSERT_EQ(pert.CompanyCount(), 3);
  EXPECT_FALSE(pert.GetView(0).GetScenario(0).GetCompany(-1).GetHidden());
  EXPECT_EQ(pert.GetView(0).GetScenario(0).GetCompany(1).consolidationFactor, 0.5);
  EXPECT_EQ(LineOf(pert, 0, kIncome, 0, 0, 2).expected[4], 0) << "empty";
  EXPECT_EQ(LineOf(pert, 0, kIncome, 0, 0, 2).name, "Sales");
  // The consolidated company, index -1, is computed, so it has to be brought up to date before its
  // figure is read.
  pert.Recalculate();
  // 100004 + trunc(0.5 × 100004) + 0: the first company in full, the second at half, the empty one.
  EXPECT_EQ(LineOf(pert, 0, kIncome, 0, 0, -1).expected[4], 100004 + 50002);
  EXPECT_EQ(Rows(dialog), (QStringList{"Company 1: 100.00 %", "Cafe 2: 50.00 %", "Kiosk: 100.00 %"}));
  EXPECT_EQ(changes.seen.back().first, "Add Company");
  EXPECT_EQ(changes.seen.back().second, 2);
}

// A factor read from a file that the percentage cannot show exactly stays until the user types one.
TEST(CopyListDlg, AFactorShownRoundedIsKeptUnlessTyped) {
  CPERT workbook = Forecast(1, 2);
  // One third shows as 33.33 %, and reading that text back would give 0.3333, a different factor.
  workbook.SetFactor(1, 1.0 / 3);
  OpenList open(std::move(workbook), ObjectKind::Company, 1);
  auto& [prompts, entry, changes, pert, dialog] = open;
  // No field is listed in the script, so this presses OK on the dialog as it opened.
  dialog.SetValue();
  EXPECT_EQ(entry.title, "Factor");
  EXPECT_EQ(pert.GetView(0).GetScenario(0).GetCompany(1).consolidationFactor, 1.0 / 3);
  // Typing replaces the stored factor: 25.5 % becomes 0.255.
  entry.fields = {{"factorEdit", "25.5"}};
  dialog.SetValue();
  EXPECT_EQ(pert.GetView(0).GetScenario(0).GetCompany(1).consolidationFactor, 0.255);
}

namespace {

// Forecast with the rest of what a scenario holds: a tax type, a loan and the bank's opening balance.
CPERT RicherForecast(int scenarios) {
  CPERT pert = Forecast(scenarios);
  pert.AddTaxType("GST", 0, 2, 1, false);
  pert.AddLine("Mortgage", kLoan);
  // The opening balances differ by one hundredth per scenario, and the actual payment is one below
  // the expected one, so figures taken from the wrong scenario or the wrong column change the
  // bytes.
  for (int s = 0; s < scenarios; ++s) {
    auto& loan = dynamic_cast<Item::CLoan&>(YearOf(pert, 0, s).GetLine(kLoan, 0));
    loan.expectedOpeningBalance = 5000000 + s;
    loan.interestRate[4] = 650;
    loan.expectedPayments[4] = 120000;
    loan.actualPayments[4] = 119999;
    YearOf(pert, 0, s).Bank()->expectedOpeningBalance = 250000 + s;
  }
  return pert;
}

}  // namespace

// The new scenario is its source byte for byte: without the source, and under the source's name,
// the workbook is the one it was before the copy.
TEST(CopyListDlg, ANewScenarioHoldsEveryFigureOfItsSource) {
  CPERT before = RicherForecast(1);
  CPERT pert = RicherForecast(1);
  Dialog::CopyListState state = Dialog::CopyListStateOf(pert, ObjectKind::Scenario, 0);
  ASSERT_EQ(Dialog::AddCopy(pert, state, {"Worst", 1}), 0);
  Database::CObjectAddress source;
  // With the source removed from index 0, the copy takes its place there. The rename that follows
  // therefore reaches the copy and removes the last difference, its name.
  source.scenario = 0;
  pert.RemoveObject(source);
  pert.Rename(ObjectKind::Scenario, 0, "Scenario 1");
  EXPECT_EQ(Bytes(pert), Bytes(before));
}

TEST(CopyListDlg, AWorkbookOfThreeScenariosAndTwoCompaniesReadsBackByteForByte) {
  CPERT pert = RicherForecast(1);
  Dialog::CopyListState scenarios = Dialog::CopyListStateOf(pert, ObjectKind::Scenario, 0);
  pert.Rename(ObjectKind::Scenario, 0, "Likely");
  pert.SetWeight(0, 2);
  ASSERT_EQ(Dialog::AddCopy(pert, scenarios, {"Best", 1}), 0);
  ASSERT_EQ(Dialog::AddCopy(pert, scenarios, {"Worst", 1}), 0);
  Dialog::CopyListState companies = Dialog::CopyListStateOf(pert, ObjectKind::Company, 0);
  // The factor is given in hundredths of a percent: 5000 is 50.00 %, read back below as 0.5.
  Dialog::CopyFields cafe2{"Cafe 2", 1, 5000};
  ASSERT_EQ(Dialog::AddCopy(pert, companies, cafe2), 0);
  // Sets one month in one company of one scenario, so that the file has to keep the copies apart.
  // It must come before the bytes are taken.
  LineOf(pert, 1, kIncome, 0, 2, 1).SetMonth(7, 123456, 654, 0, Item::kModeEntered);
  const std::vector<std::uint8_t> written = Bytes(pert);

  CPERT read;
  DocumentSettings settings;
  // Stops the test if the reading failed, since the checks below index scenarios and companies
  // that would not be there.
  ASSERT_EQ(ReadWorkbook(written, settings, read).status, ReadStatus::Ok);
  EXPECT_EQ(Bytes(read), written);
  EXPECT_EQ(Dialog::CopyListStateOf(read, ObjectKind::Scenario, 0).entries.size(), 3u);
  // The company was added once, yet it must be found in the last scenario too, with its name and
  // factor.
  EXPECT_EQ(read.GetView(0).GetScenario(2).GetCompany(1).name, "Cafe 2");
  EXPECT_EQ(read.GetView(0).GetScenario(2).GetCompany(1).consolidationFactor, 0.5);
  EXPECT_EQ(LineOf(read, 1, kIncome, 0, 2, 1).expected[7], 123456);
  // With more than one scenario and more than one company, both computed copies must show after
  // reading.
  EXPECT_FALSE(read.GetView(0).GetScenario(-1).GetHidden());
  EXPECT_FALSE(read.GetView(0).GetScenario(0).GetCompany(-1).GetHidden());
}
