/*
 * Drives the line editor over small in-memory workbooks and compares what its controls show, what
 * its plain state holds and what has reached the workbook. Figures travel as text from the cells
 * into the state, are checked there, and on a save become cents or hundredths of a percent. The
 * first fixture's Open hands the editor callbacks that count and time its reports, and TearDown
 * then checks that no write or mark came outside an announced change. A few tests build a workbook
 * and editor of their own, and one calls the load and save functions without any window. The
 * second fixture repeats the save on a workbook with several scenarios and companies to see which
 * copies receive a figure.
 */
#include "dialogs/edit_item_dlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <functional>

#include "model/bank.h"
#include "model/item.h"
#include "model/loan.h"
#include "model/pert.h"
#include "model/tax_sum.h"
#include "model/workbook_file.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/workbook_builder.h"
#include "view/number_edit.h"

namespace {

using namespace Dialog;
using Database::CPERT;
using Platform::PromptAnswer;
using Platform::PromptButtons;
using Platform::PromptIcon;
using TestSupport::LineOf;
using TestSupport::YearOf;

// Calendar months counted from 0. The model's arrays and ValueCell use these indexes whatever
// month the year starts in, so in a year from April the index 2 (March) is the last row and not
// the third.
constexpr int kJan = 0, kFeb = 1, kMar = 2, kApr = 3, kMay = 4, kJun = 5, kJul = 6, kAug = 7, kSep = 8, kOct = 9,
              kDec = 11;

// A workbook of two years from April: income "Sales" and "Fees", expense "Rent", capital receipt
// "Grant", a loan "Mortgage", the bank account, and a tax type "GST" with codes "S" and "E".
class EditItemTest : public ::testing::Test {
 protected:
  // The second year is there before the tax type and the lines are added, and the tests rely on
  // finding each line in both years. The tests also give line types as plain numbers: 0 income, 2
  // expense, 4 capital receipt, 7 tax, 8 bank, 10 loan.
  EditItemTest() : pert(TestSupport::NewWorkbook(2010, kApr, 12)) {
    pert.AddYear(2011, kApr, 12, Database::kCopyExpected);
    pert.AddTaxType("GST", kMar, 2, 1, false);
    pert.AddRate(0, "S");
    pert.AddRate(0, "E");
    pert.AddLine("Sales", Database::kIncome);
    pert.AddLine("Fees", Database::kIncome);
    pert.AddLine("Rent", Database::kExpense);
    pert.AddLine("Grant", Database::kCapitalReceipt);
    pert.AddLine("Mortgage", Database::kLoan);
  }

  // The callbacks capture the fixture, so an editor must not outlive it. Tests therefore keep the
  // returned pointer in a local, which is gone before the fixture is destroyed.
  std::unique_ptr<CEdit_Item> Open(int lineType, int position, int year = 0) {
    EditItemServices services;
    services.prompts = &prompts;
    services.markModified = [this] {
      ++modified;
      // A mark that arrives while no change is running is counted apart, and TearDown fails the
      // test for it.
      if (!inChange) ++markedOutside;
    };
    // Every change is written and marked within the change the editor announces before it.
    services.change = [this](const std::function<void()>& write) {
      // The whole workbook is serialised and compared with the last snapshot. A difference at this
      // point means that something was written before the change was announced.
      if (Database::WriteWorkbook({}, pert) != lastWritten) ++writtenEarly;
      // The flag is up just while the write runs, so markModified can tell whether it is called
      // inside the change. The snapshot taken afterwards becomes the baseline for the next change.
      inChange = true;
      write();
      inChange = false;
      lastWritten = Database::WriteWorkbook({}, pert);
    };
    services.repaint = [this] { ++repaints; };
    services.showYear = [this](int index) { shownYears.push_back(index); };
    // The baseline is taken anew for each editor, after the test has prepared its figures by hand.
    // Setting model values directly after Open would be counted as an early write at the next
    // change.
    lastWritten = Database::WriteWorkbook({}, pert);
    auto editor = std::make_unique<CEdit_Item>(pert, services, EditItemRequest{0, 0, year, lineType, position});
    editor->show();
    return editor;
  }

  // The selection makes the first key replace the old contents. An empty text sends no key and
  // would leave the cell as it was, so tests that need an empty or pasted text call setText
  // instead.
  static void Type(CNumberEdit* cell, const QString& text) {
    cell->selectAll();
    QTest::keyClicks(cell, text);
  }
  static void Click(CEdit_Item& editor, const char* button) {
    QTest::mouseClick(editor.findChild<QPushButton*>(button), Qt::LeftButton);
  }
  static bool Enabled(CEdit_Item& editor, const char* button) {
    return editor.findChild<QPushButton*>(button)->isEnabled();
  }
  // The line type comes first and the position within that type second, so both are compared in
  // one expectation.
  static std::pair<int, int> Line(const CEdit_Item& editor) {
    return {editor.State().lineType, editor.State().position};
  }
  Item::CItem& Item(int lineType, int position, int year = 0) { return LineOf(pert, year, lineType, position); }
  Item::CBank& Bank(int year = 0) { return *YearOf(pert, year).Bank(); }
  // The cast is unchecked. It holds because the line is taken from the loan type, so do not widen
  // this helper to other line types.
  Item::CLoan& Loan(int position, int year = 0) {
    return static_cast<Item::CLoan&>(YearOf(pert, year).GetLine(Database::kLoan, position));
  }

  // Runs after the test body, when its editors have closed, so the two ordering rules are checked
  // for each test that uses the fixture without the test naming them.
  void TearDown() override {
    EXPECT_EQ(writtenEarly, 0);
    EXPECT_EQ(markedOutside, 0);
  }

  CPERT pert;
  // Records each question the editor asks and gives back the scripted answers. Where a test
  // scripts nothing, a yes/no question is answered No.
  TestSupport::ScriptedPrompts prompts;
  int modified = 0, repaints = 0;
  int writtenEarly = 0, markedOutside = 0;
  bool inChange = false;
  std::vector<std::uint8_t> lastWritten;
  std::vector<int> shownYears;
};

TEST_F(EditItemTest, ShowsWhatEachLineTypeHas) {
  // One row per kind of line: which of the four value columns show and their headings, which
  // optional controls show or are enabled, and the entries of the item type list with the selected
  // one. The bank appears twice because its opening balance depends on the year.
  const struct {
    const char* name;
    int lineType, year;
    std::array<bool, 4> columns;
    std::array<const char*, 4> headers;
    bool percent, opening, tax, hide, nameEnabled, deleteItem;
    QStringList itemTypes;
    int itemType;
  } cases[] = {
      {"income", 0, 0, {true, false, false, false}, {"Value", "", "", ""}, false, false, true, true, true, true,
       {"Income", "Direct Cost", "Expense", "Capital Receipt", "Capital Expense", "Capital Payment"}, 0},
      {"capital receipt", 4, 0, {true, false, false, false}, {"Value", "", "", ""}, true, false, true, true, true,
       true, {"Income", "Direct Cost", "Expense", "Capital Receipt", "Capital Expense", "Capital Payment"}, 3},
      {"tax", 7, 0, {true, false, false, false}, {"Adjustment ($)", "", "", ""}, false, false, false, false, false,
       false, {"Tax"}, 0},
      {"bank, first year", 8, 0, {true, true, true, true},
       {"OD Limit ($)", "Interest Rate (%)", "OD Rate (%)", "Adjustment ($)"}, false, true, false, false, true,
       false, {"Bank A/C"}, 0},
      {"bank, later year", 8, 1, {true, true, true, true},
       {"OD Limit ($)", "Interest Rate (%)", "OD Rate (%)", "Adjustment ($)"}, false, false, false, false, true,
       false, {"Bank A/C"}, 0},
      {"loan", 10, 0, {true, true, true, true},
       {"Advance ($)", "Interest Rate (%)", "Payments ($)", "Adjustment ($)"}, false, true, false, true, true, true,
       {"Loan"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto editor = Open(c.lineType, 0, c.year);
    const EditItemShown& shown = editor->State().shown;
    EXPECT_EQ(shown.columns, c.columns);
    for (int column = 0; column < 4; ++column) {
      EXPECT_EQ(shown.headers[column], c.headers[column]);
      // isVisible is true only once the window itself is shown, which is why Open calls show
      // before it returns the editor.
      EXPECT_EQ(editor->findChild<QLabel*>(QString("header%1").arg(column))->isVisible(), c.columns[column]);
      // May stands for the whole column here. How rows follow the months is tested separately.
      EXPECT_EQ(editor->ValueCell(column, kMay)->isVisible(), c.columns[column]);
    }
    EXPECT_EQ(shown.percentBoxes, c.percent);
    EXPECT_EQ(editor->PercentBox(kMay)->isVisible(), c.percent);
    EXPECT_EQ(editor->findChild<QLabel*>("percentHeader")->isVisible(), c.percent);
    EXPECT_EQ(editor->findChild<CNumberEdit*>("openingBalance")->isVisible(), c.opening);
    EXPECT_EQ(editor->findChild<QLabel*>("openingLabel")->isVisible(), c.opening);
    EXPECT_EQ(editor->findChild<QComboBox*>("taxCode")->isVisible(), c.tax);
    EXPECT_EQ(editor->findChild<QCheckBox*>("hide")->isVisible(), c.hide);
    EXPECT_EQ(editor->findChild<QLineEdit*>("name")->isEnabled(), c.nameEnabled);
    EXPECT_EQ(Enabled(*editor, "deleteItem"), c.deleteItem);
    auto* itemType = editor->findChild<QComboBox*>("itemType");
    QStringList entries;
    for (int i = 0; i < itemType->count(); ++i) entries << itemType->itemText(i);
    EXPECT_EQ(entries, c.itemTypes);
    // This is an index into the list and not a line type. Capital Receipt is line type 4 but
    // stands at entry 3, because the list leaves out the type between Expense and it.
    EXPECT_EQ(itemType->currentIndex(), c.itemType);
    EXPECT_EQ(editor->findChild<QLineEdit*>("yearNumber")->text(), c.year == 0 ? "2010" : "2011");
    // The first year has no earlier one to copy from.
    EXPECT_EQ(Enabled(*editor, "copyPrevYear"), c.year > 0);
    // Copying down starts from a focused value cell, and none has been focused yet.
    EXPECT_FALSE(Enabled(*editor, "copyDown"));
  }
}

// A screen reader names a value cell by its month and column; the codes' tooltips give their rates.
TEST_F(EditItemTest, CellsAreNamedByMonthAndColumnAndTheCodesTellTheirRates) {
  // The fixture's two codes have no percentages, so they are given here in hundredths: 1500 reads
  // as 15.00 % and 1250 as 12.50 %. This must come before Open.
  pert.ForEachCompany([](Database::CCompany& company) {
    company.taxTypes[0]->rates[0]->AddDatedPercentage(1950, 0, 1500);
    company.taxTypes[0]->rates[1]->AddDatedPercentage(1950, 0, 1250);
  });
  auto editor = Open(8, 0);
  EXPECT_EQ(editor->ValueCell(0, kMay)->accessibleName(), "May, OD Limit ($)");
  EXPECT_EQ(editor->ValueCell(3, kDec)->accessibleName(), "December, Adjustment ($)");
  editor = Open(0, 0);
  EXPECT_EQ(editor->ValueCell(0, kMay)->accessibleName(), "May, Value");
  auto* codes = editor->findChild<QComboBox*>("taxCode");
  // The closed list tells the rates of all codes, one to a line, while each entry carries just its
  // own.
  EXPECT_EQ(codes->toolTip(), "S: 15.00 %\nE: 12.50 %");
  EXPECT_EQ(codes->itemData(1, Qt::ToolTipRole).toString(), "E: 12.50 %");
}

// The largest amounts a cell takes show whole in it.
TEST_F(EditItemTest, AValueCellShowsTheLargestAmountsWhole) {
  // The amounts are the two ends of the range a save accepts. The negative one also needs room for
  // its sign.
  auto editor = Open(0, 0);
  for (const char* amount : {"-9999999999.99", "9999999999.99"}) {
    CNumberEdit* cell = editor->ValueCell(0, kMay);
    cell->SetText(amount);
    QStyleOptionFrame frame;
    frame.initFrom(cell);
    // initFrom copies the general widget state but not the frame width. Without this the style
    // would reckon with no frame and report more room for text than the cell has.
    frame.lineWidth = cell->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, cell);
    // The style gives the area inside the frame, and the cell's own text margins come off that.
    // What is left is compared with the width of the text as the cell formats it.
    const QRect text = cell->style()->subElementRect(QStyle::SE_LineEditContents, &frame, cell)
                           .marginsRemoved(cell->textMargins());
    EXPECT_GE(text.width() - 4, cell->fontMetrics().horizontalAdvance(cell->text())) << amount;  // 2 px each side
  }
}

TEST_F(EditItemTest, TheTaxCodeListHoldsTheFirstTaxTypesCodesAndIsHiddenWithoutOne) {
  // Set before the editor opens, so that index 1, the code E, must come from the line and not from
  // the list's default of 0.
  Item(0, 0).taxChoices[0] = 1;
  auto editor = Open(0, 0);
  auto* codes = editor->findChild<QComboBox*>("taxCode");
  ASSERT_EQ(codes->count(), 2);
  EXPECT_EQ(codes->itemText(0), "S");
  EXPECT_EQ(codes->currentIndex(), 1);
  EXPECT_EQ(editor->findChild<QLabel*>("taxLabel")->text(), "GST");

  CPERT untaxed = TestSupport::NewWorkbook();
  untaxed.AddLine("Sales", Database::kIncome);
  // Only the prompts are supplied, since this editor is shown and read but never saves.
  EditItemServices services;
  services.prompts = &prompts;
  CEdit_Item plain(untaxed, services, EditItemRequest{0, 0, 0, 0, 0});
  plain.show();
  EXPECT_FALSE(plain.findChild<QComboBox*>("taxCode")->isVisible());
  EXPECT_FALSE(plain.findChild<QLabel*>("taxLabel")->isVisible());
}

TEST_F(EditItemTest, RowsFollowTheYearsMonths) {
  auto editor = Open(2, 0);
  EXPECT_EQ(editor->State().shown.rows, 12);
  // April is the first row and March the last.
  EXPECT_LT(editor->findChild<QLabel*>("monthApril")->y(), editor->findChild<QLabel*>("monthMay")->y());
  // The rows run on past December into January to March, so the months with the lower indexes must
  // lie below those with the higher ones.
  EXPECT_GT(editor->findChild<QLabel*>("monthMarch")->y(), editor->findChild<QLabel*>("monthFebruary")->y());
  EXPECT_GT(editor->findChild<QLabel*>("monthJanuary")->y(), editor->findChild<QLabel*>("monthDecember")->y());

  CPERT halfYear = TestSupport::NewWorkbook(2010, kJul, 6);
  halfYear.AddLine("Rent", Database::kExpense);
  EditItemServices services;
  services.prompts = &prompts;
  CEdit_Item editor2(halfYear, services, EditItemRequest{0, 0, 0, 2, 0});
  editor2.show();
  // Six months from July end in December. January still has a cell that can be asked for, but it
  // is hidden because the year does not reach it.
  EXPECT_EQ(editor2.State().shown.rows, 6);
  EXPECT_TRUE(editor2.findChild<QLabel*>("monthJuly")->isVisible());
  EXPECT_TRUE(editor2.findChild<QLabel*>("monthDecember")->isVisible());
  EXPECT_FALSE(editor2.findChild<QLabel*>("monthJanuary")->isVisible());
  EXPECT_FALSE(editor2.ValueCell(0, kJan)->isVisible());
}

// Halves go towards the larger number and not away from zero: 0.5 cents becomes 1, -0.5 becomes 0
// and -101.5 becomes -101. Rounding by magnitude would give -1 and -102 for the two negative
// amounts.
TEST_F(EditItemTest, SavingStoresTypedAmountsInCentsWithHalvesUpwards) {
  auto editor = Open(0, 0);
  Type(editor->ValueCell(0, kApr), "1,234.5");
  Type(editor->ValueCell(0, kMay), "0.005");
  Type(editor->ValueCell(0, kJun), "-0.005");
  Type(editor->ValueCell(0, kJul), "-1.015");
  Type(editor->ValueCell(0, kMar), "9999999999.99");
  Click(*editor, "save");
  EXPECT_TRUE(prompts.Asked().empty());
  const auto& expected = Item(0, 0).expected;
  // Thousands separators are dropped and missing decimals filled in, so 1,234.5 is 1234.50 or
  // 123450 cents.
  EXPECT_EQ(expected[kApr], 123450);
  EXPECT_EQ(expected[kMay], 1);
  EXPECT_EQ(expected[kJun], 0);
  EXPECT_EQ(expected[kJul], -101);
  // The largest amount is close to 10^12 cents, far beyond what 32 bits can hold, so it also
  // guards the width of the money type along the way.
  EXPECT_EQ(expected[kMar], 999'999'999'999);
  EXPECT_EQ(LineOf(pert, 1, 0, 0).expected[kApr], 0);  // only the edited year receives figures
  // One save makes one mark and one repaint however many cells were changed.
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(repaints, 1);
  EXPECT_TRUE(editor->isVisible());
}

TEST_F(EditItemTest, ABadNumberStopsTheSaveAndTheDialogStays) {
  const QString beyond = "Enter an amount between -9,999,999,999.99 and 9,999,999,999.99.";
  // Text that is no number and a number out of range are refused with different messages. Both
  // plain amounts lie one cent past the limit, and 1e400, too large for a double, must still be
  // reported as out of range.
  const std::pair<const char*, QString> cases[] = {
      {"12x", "Enter a number."}, {"$5", "Enter a number."}, {"", "Enter a number."},
      {"10000000000", beyond}, {"-10,000,000,000.00", beyond}, {"1e400", beyond},
  };
  for (const auto& [bad, refusal] : cases) {
    SCOPED_TRACE(bad);
    prompts.Clear();
    auto editor = Open(2, 0);
    // A valid amount stands in a row before the bad one. It must not reach the workbook either,
    // which shows that all cells are checked before the first is written.
    Type(editor->ValueCell(0, kApr), "5");
    editor->ValueCell(0, kJun)->setText(bad);  // pasted, or typed and not yet left
    Click(*editor, "saveAndClose");
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0],
              (Platform::PromptRequest{"Vantrell Basic", refusal, PromptButtons::Ok, PromptIcon::Exclamation}));
    EXPECT_EQ(Item(2, 0).expected[kApr], 0);
    EXPECT_EQ(modified, 0);
    EXPECT_TRUE(editor->isVisible());
    // Rejected is also a dialog's initial result, so together with the window still being visible
    // this means that the dialog has not finished.
    EXPECT_EQ(editor->result(), QDialog::Rejected);
  }
}

TEST_F(EditItemTest, TheBankLineTakesItsOpeningBalanceOnlyInTheFirstYear) {
  auto editor = Open(8, 0);
  editor->findChild<QLineEdit*>("name")->setText("Cheque A/C");
  Type(editor->findChild<CNumberEdit*>("openingBalance"), "-2,500");
  Type(editor->ValueCell(0, kApr), "5000");
  Type(editor->ValueCell(1, kApr), "9.5");
  Type(editor->ValueCell(2, kApr), "18.25");
  Type(editor->ValueCell(3, kMay), "-100");
  Click(*editor, "saveAndClose");
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  // Amounts are stored in cents, so -2,500 becomes -250000.
  EXPECT_EQ(Bank().expectedOpeningBalance, -250000);
  EXPECT_EQ(Bank().odLimit[kApr], 500000);
  // The model names differ from the headings: the column headed Interest Rate is stored in odRate,
  // and the one headed OD Rate in excessOdRate. Both are in hundredths, so 9.5 becomes 950 and
  // 18.25 becomes 1825.
  EXPECT_EQ(Bank().odRate[kApr], 950);
  EXPECT_EQ(Bank().excessOdRate[kApr], 1825);
  EXPECT_EQ(Bank().expectedAdjustments[kMay], -10000);
  EXPECT_EQ(Bank(1).name, "Cheque A/C");  // renamed in every year
  // The bank total has a name of its own, which has to follow the account's.
  EXPECT_EQ(YearOf(pert, 0).Total(Database::kTotalBank).name, "Cheque A/C");

  auto later = Open(8, 0, 1);
  EXPECT_FALSE(later->findChild<CNumberEdit*>("openingBalance")->isVisible());
}

TEST_F(EditItemTest, ALoanTakesAdvancesRatePaymentsAdjustmentsAndItsHiddenFlag) {
  auto editor = Open(10, 0);
  Type(editor->findChild<CNumberEdit*>("openingBalance"), "12000");
  Type(editor->ValueCell(0, kApr), "3000");
  Type(editor->ValueCell(1, kApr), "12");
  Type(editor->ValueCell(2, kMay), "500");
  Type(editor->ValueCell(3, kJun), "25.75");
  editor->findChild<QLineEdit*>("name")->setText("");
  editor->findChild<QCheckBox*>("hide")->click();
  Click(*editor, "save");
  // The four columns land in four different arrays. Advances, payments and adjustments are cents,
  // while the rate is in hundredths, so 12 becomes 1200.
  Item::CLoan& loan = Loan(0);
  EXPECT_EQ(loan.expectedOpeningBalance, 1200000);
  EXPECT_EQ(loan.expectedAdvances[kApr], 300000);
  EXPECT_EQ(loan.interestRate[kApr], 1200);
  EXPECT_EQ(loan.expectedPayments[kMay], 50000);
  EXPECT_EQ(loan.expectedAdjustments[kJun], 2575);
  EXPECT_TRUE(loan.GetHidden());
  EXPECT_FALSE(Loan(0, 1).GetHidden());  // this year only
  EXPECT_EQ(loan.name, " ");             // an empty name becomes one blank
}

TEST_F(EditItemTest, TheTaxLineTakesItsAdjustments) {
  auto editor = Open(7, 0);
  // The tax line shows the tax type's name, and its name field is disabled.
  EXPECT_EQ(editor->findChild<QLineEdit*>("name")->text(), "GST");
  Type(editor->ValueCell(0, kSep), "-42.10");
  Click(*editor, "save");
  EXPECT_EQ(YearOf(pert, 0).TaxLine(0)->expectedAdjustments[kSep], -4210);
}

TEST_F(EditItemTest, AnOrdinaryLineTakesTaxCodeEverywhereAndHiddenFlagInThisYear) {
  auto editor = Open(2, 0);
  auto* codes = editor->findChild<QComboBox*>("taxCode");
  // Index 1 is the code E. The lines start with index 0, so a copy that was missed would show.
  codes->setCurrentIndex(1);
  editor->findChild<QCheckBox*>("hide")->setChecked(true);
  editor->findChild<QLineEdit*>("name")->setText("Office rent");
  Click(*editor, "save");
  // Scenario -1 is the consolidated one. The code must be the same there and in both years, unlike
  // the hidden flag, which is set in the edited year alone.
  for (int scenario : {-1, 0})
    for (int year : {0, 1}) EXPECT_EQ(LineOf(pert, year, 2, 0, scenario).taxChoices[0], 1);
  EXPECT_TRUE(Item(2, 0).GetHidden());
  EXPECT_FALSE(Item(2, 0, 1).GetHidden());
  EXPECT_EQ(Item(2, 0, 1).name, "Office rent");
}

TEST_F(EditItemTest, APercentageMonthStoresThePercentageAndKeepsTheAmount) {
  // The month holds both an amount and a percentage, and its mode decides which of them the cell
  // shows. A save writes the shown one and must leave the other: 12.5 becomes 1250 while the 7700
  // stays.
  Item(2, 0).expected[kApr] = 7700;
  Item(2, 0).mode[kApr] = Item::kModeOfIncome;
  Item(2, 0).percentage[kApr] = 1000;
  auto editor = Open(2, 0);
  EXPECT_TRUE(editor->PercentBox(kApr)->isChecked());
  EXPECT_EQ(editor->ValueCell(0, kApr)->text(), "10.00");
  Type(editor->ValueCell(0, kApr), "12.5");
  Type(editor->ValueCell(0, kMay), "300");
  Click(*editor, "save");
  EXPECT_EQ(Item(2, 0).percentage[kApr], 1250);
  EXPECT_EQ(Item(2, 0).expected[kApr], 7700);
  EXPECT_EQ(Item(2, 0).mode[kApr], Item::kModeOfIncome);
  EXPECT_EQ(Item(2, 0).expected[kMay], 30000);
  // May's box was left unticked, so its 300 is stored as an amount of 30000 cents and the month
  // keeps the entered mode.
  EXPECT_EQ(Item(2, 0).mode[kMay], Item::kModeEntered);
}

TEST_F(EditItemTest, ThePercentBoxConvertsWithTheMonthsIncomeBase) {
  Item(0, 0).expected[kApr] = 60000;  // the base: 600.00 + 400.00, the hidden line left out
  Item(0, 1).expected[kApr] = 40000;
  pert.AddLine("Hidden sales", Database::kIncome);
  // If this hidden line counted, April's base would be 1999.99 and 100.00 would turn into 5.00 %
  // instead of 10.00 %.
  Item(0, 2).expected[kApr] = 99999;
  Item(0, 2).SetHidden(true);
  auto editor = Open(2, 0);
  editor->activateWindow();
  Type(editor->ValueCell(0, kApr), "100");
  Type(editor->ValueCell(0, kMay), "100");
  editor->PercentBox(kApr)->click();
  // 100.00 of a base of 1000.00 is 10 %. Unticking reverses it: 10 % of 1000.00 is 100.00 again.
  EXPECT_EQ(editor->ValueCell(0, kApr)->text(), "10.00");
  EXPECT_EQ(editor->State().monthMode[kApr], 1);
  // Ticking the box marks the workbook as modified at once, although no figure has been written.
  // Typing in the cells before it did not.
  EXPECT_EQ(modified, 1);
  EXPECT_TRUE(editor->State().changed);
  editor->PercentBox(kApr)->click();
  EXPECT_EQ(editor->ValueCell(0, kApr)->text(), "100.00");
  // May has no income: the value is put aside and comes back.
  editor->PercentBox(kMay)->click();
  EXPECT_EQ(editor->ValueCell(0, kMay)->text(), "0.00");
  editor->PercentBox(kMay)->click();
  EXPECT_EQ(editor->ValueCell(0, kMay)->text(), "100.00");
  EXPECT_EQ(Item(2, 0).expected[kApr], 0);  // nothing is written before a save
}

TEST_F(EditItemTest, CancelAsksOnlyWhenSomethingChanged) {
  auto untouched = Open(2, 0);
  Click(*untouched, "cancel");
  EXPECT_TRUE(prompts.Asked().empty());
  EXPECT_FALSE(untouched->isVisible());

  auto editor = Open(2, 0);
  Type(editor->ValueCell(0, kApr), "5");
  Click(*editor, "save");  // a plain save leaves the question to be asked
  // The first answer keeps the dialog open, and Escape must take the same route as the Cancel
  // button. Were the question skipped, the editor would be gone before the second attempt.
  prompts.Script({PromptAnswer::No});
  QTest::keyClick(editor.get(), Qt::Key_Escape);
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0], (Platform::PromptRequest{"Warning", "Are you sure you want to lose any changes?",
                                                         PromptButtons::YesNo, PromptIcon::Exclamation}));
  EXPECT_TRUE(editor->isVisible());
  prompts.Script({PromptAnswer::Yes});
  Click(*editor, "cancel");
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(Item(2, 0).expected[kApr], 500);  // what was saved stays saved
}

TEST_F(EditItemTest, DeleteAsksThenMovesToTheNextLineToShow) {
  auto editor = Open(2, 0);
  Click(*editor, "deleteItem");  // the scripted answer is No
  EXPECT_EQ(YearOf(pert, 0).LineCount(2), 1);
  // Drops the question that was declined, so that the list checked below holds just the second
  // one.
  prompts.Clear();
  prompts.Script({PromptAnswer::Yes});
  Click(*editor, "deleteItem");
  EXPECT_EQ(prompts.AskedTexts(), (std::vector<QString>{"Are you sure you want to delete this item?"}));
  // The line goes from both years and not just from the one being edited.
  EXPECT_EQ(YearOf(pert, 1).LineCount(2), 0);
  EXPECT_EQ(Line(*editor), (std::pair{4, 0}));  // the first Capital Receipt line
  EXPECT_EQ(editor->findChild<QLineEdit*>("name")->text(), "Grant");
  // The declined delete must not count as a modification, so there is one mark for two clicks.
  EXPECT_EQ(modified, 1);
}

TEST_F(EditItemTest, TheLineToShowAfterADelete) {
  const Database::CYear& year = YearOf(pert, 0);
  EXPECT_EQ(LineAfterDelete(year, 0, 1), (std::pair{0, 1}));   // the same position still exists
  EXPECT_EQ(LineAfterDelete(year, 0, 2), (std::pair{0, 1}));   // else the last of the type
  EXPECT_EQ(LineAfterDelete(year, 1, 0), (std::pair{2, 0}));   // else the first of a later type
  CPERT bare = TestSupport::NewWorkbook();
  bare.AddLine("Sales", Database::kIncome);
  Database::CYear& only = YearOf(bare, 0);
  // A new workbook brings its own bank account. It is taken out so that Sales is the one line left
  // to find, which forces the search back from type 9 to type 0.
  only.TakeLine(Database::kBankAccount, 0);
  EXPECT_EQ(LineAfterDelete(only, 9, 0), (std::pair{0, 0}));   // else the last of an earlier type
  only.TakeLine(Database::kIncome, 0);
  // With no line left at all the result is the special type kNoLineType, which callers must tell
  // apart from a real line.
  EXPECT_EQ(LineAfterDelete(only, 0, 0), (std::pair{kNoLineType, 0}));
}

TEST_F(EditItemTest, NextAndPreviousItemWalkTheTypesInOrderAndSaveOnTheWay) {
  auto editor = Open(0, 0);
  EXPECT_FALSE(Enabled(*editor, "previousItem"));
  Type(editor->ValueCell(0, kApr), "1");
  // The path from the first line to the last. Types without lines are passed over, so one step
  // leads from type 2 to type 4 and another from 4 to 7.
  const std::vector<std::pair<int, int>> forward = {{0, 1}, {2, 0}, {4, 0}, {7, 0}, {8, 0}, {10, 0}};
  for (auto expected : forward) {
    Click(*editor, "nextItem");
    EXPECT_EQ(Line(*editor), expected);
  }
  EXPECT_FALSE(Enabled(*editor, "nextItem"));
  // The 1 typed at the start was saved by the first step as 100 cents.
  EXPECT_EQ(Item(0, 0).expected[kApr], 100);
  // The editor already stands on the last entry, so the way back begins one before it. The
  // starting line {0, 0} is not in the list and gets a click of its own afterwards.
  for (auto expected = forward.rbegin() + 1; expected != forward.rend(); ++expected) {
    Click(*editor, "previousItem");
    EXPECT_EQ(Line(*editor), *expected);
  }
  Click(*editor, "previousItem");
  EXPECT_EQ(Line(*editor), (std::pair{0, 0}));
}

TEST_F(EditItemTest, NavigationStopsWhenTheSaveFails) {
  auto editor = Open(0, 0);
  editor->ValueCell(0, kApr)->setText("x");
  // Each move tries to save first. The bad cell stops both, so the message comes twice, the line
  // and year stay, and the statements are not told to show another year.
  Click(*editor, "nextItem");
  Click(*editor, "nextYear");
  EXPECT_EQ(Line(*editor), (std::pair{0, 0}));
  EXPECT_EQ(editor->State().year, 0);
  EXPECT_EQ(prompts.AskedTexts(), (std::vector<QString>{"Enter a number.", "Enter a number."}));
  EXPECT_TRUE(shownYears.empty());
}

TEST_F(EditItemTest, NextAndPreviousYearMoveTheStatementsTab) {
  auto editor = Open(8, 0);
  EXPECT_FALSE(Enabled(*editor, "previousYear"));
  Type(editor->ValueCell(0, kApr), "10");
  Click(*editor, "nextYear");
  // The editor reports the index of the year it moves to, so that the statements can follow. It is
  // an index and not the year number shown in the field.
  EXPECT_EQ(shownYears, std::vector<int>{1});
  EXPECT_EQ(editor->findChild<QLineEdit*>("yearNumber")->text(), "2011");
  EXPECT_FALSE(Enabled(*editor, "nextYear"));
  // The move saved the typed figure and loaded a new line, so there is nothing left to lose. A
  // plain save, in contrast, keeps the state marked as changed.
  EXPECT_FALSE(editor->State().changed);
  EXPECT_EQ(Bank(0).odLimit[kApr], 1000);
  Click(*editor, "previousYear");
  EXPECT_EQ(shownYears, (std::vector<int>{1, 0}));
  // The cell was filled for 2011 in between, so this text has been read back from the stored 1000.
  EXPECT_EQ(editor->ValueCell(0, kApr)->text(), "10.00");
}

TEST_F(EditItemTest, ChangingTheItemTypeMovesTheLineAndTheEditorFollows) {
  Item(2, 0).expected[kApr] = 5000;
  auto editor = Open(2, 0);
  // Choosing the type changes only the list. The line moves when Save is clicked.
  editor->findChild<QComboBox*>("itemType")->setCurrentIndex(0);  // Income
  Click(*editor, "save");
  // The line joins the end of its new type, after Sales and Fees, hence position 2. The editor
  // must go with it, since its old place no longer exists.
  EXPECT_EQ(Line(*editor), (std::pair{0, 2}));
  for (int year : {0, 1}) {
    EXPECT_EQ(YearOf(pert, year).LineCount(2), 0);
    EXPECT_EQ(YearOf(pert, year).GetLine(0, 2).name, "Rent");
  }
  EXPECT_EQ(Item(0, 2).expected[kApr], -5000);  // across the income side the sign turns
  EXPECT_EQ(editor->findChild<QComboBox*>("itemType")->currentIndex(), 0);
  // Income lines have no percentage boxes, so the controls must be laid out again for the new
  // type.
  EXPECT_FALSE(editor->PercentBox(kApr)->isVisible());
}

TEST_F(EditItemTest, CopyDownFillsTheLaterMonthsOfTheYearWithTheFocusedCell) {
  CPERT halfYear = TestSupport::NewWorkbook(2010, kJul, 6);
  halfYear.AddLine("Rent", Database::kExpense);
  // July lies above the cell copied from, so its 1.11 shows later that the copy runs downwards
  // only.
  LineOf(halfYear, 0, 2, 0).expected[kJul] = 111;
  EditItemServices services;
  services.prompts = &prompts;
  CEdit_Item editor(halfYear, services, EditItemRequest{0, 0, 0, 2, 0});
  editor.show();
  editor.activateWindow();
  // Keyboard focus is given only in an active window, and the copy button depends on focus. The
  // test stops here if the window does not become active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  EXPECT_FALSE(Enabled(editor, "copyDown"));
  editor.ValueCell(0, kSep)->setFocus();
  // The button follows the focus change through the event loop, so the check is repeated for a
  // while instead of being made once.
  QTRY_VERIFY(Enabled(editor, "copyDown"));
  Type(editor.ValueCell(0, kSep), "75");
  // The mode is set in the state and not by a click on the box, which would convert the 75 against
  // the month's income.
  editor.State().monthMode[kSep] = 1;
  Click(editor, "copyDown");
  EXPECT_FALSE(Enabled(editor, "copyDown"));
  // The 10 is November, which has no constant. Both the text and the mode of September must arrive
  // in each later month.
  for (int month : {kOct, 10, kDec}) {
    EXPECT_EQ(editor.ValueCell(0, month)->text(), "75.00");
    EXPECT_TRUE(editor.PercentBox(month)->isChecked());
  }
  EXPECT_EQ(editor.ValueCell(0, kJul)->text(), "1.11");
  EXPECT_EQ(editor.ValueCell(0, kJan)->text(), "0.00");  // beyond the year's last month
  EXPECT_TRUE(editor.State().changed);
  // The copy fills the cells and the state. The workbook gets nothing until a save.
  EXPECT_EQ(LineOf(halfYear, 0, 2, 0).expected[kOct], 0);
  // Focus leaves the value cells and comes back, which must enable the button again after its use
  // disabled it.
  editor.findChild<QLineEdit*>("name")->setFocus();
  editor.ValueCell(0, kSep)->setFocus();
  QTRY_VERIFY(Enabled(editor, "copyDown"));
  editor.findChild<QLineEdit*>("name")->setFocus();
  QTRY_VERIFY(!Enabled(editor, "copyDown"));
}

TEST_F(EditItemTest, CopyPrevYearLoadsLastYearsFiguresWithoutWriting) {
  // All sources are set in the first year, while the editor opens the second. The tax code is set
  // in that one year too, so finding index 1 in the editor proves that it was copied.
  Item(2, 0, 0).expected[kMay] = 2500;
  Item(2, 0, 0).percentage[kJun] = 350;
  Item(2, 0, 0).mode[kJun] = 1;
  Item(2, 0, 0).taxChoices[0] = 1;
  Loan(0, 0).interestRate[kJul] = 825;
  Loan(0, 0).expectedOpeningBalance = 100;
  auto editor = Open(2, 0, 1);
  Click(*editor, "copyPrevYear");
  EXPECT_EQ(editor->ValueCell(0, kMay)->text(), "25.00");
  // The copy takes what the month's mode calls for: June is in percentage mode, so its 350 shows
  // as 3.50 with the box ticked, while May shows the amount.
  EXPECT_EQ(editor->ValueCell(0, kJun)->text(), "3.50");
  EXPECT_TRUE(editor->PercentBox(kJun)->isChecked());
  EXPECT_EQ(editor->findChild<QComboBox*>("taxCode")->currentIndex(), 1);
  EXPECT_TRUE(editor->State().changed);
  EXPECT_EQ(Item(2, 0, 1).expected[kMay], 0);

  auto loan = Open(10, 0, 1);
  Click(*loan, "copyPrevYear");
  // The rate 825 comes over as 8.25. The opening balance of 100 would read 1.00 had it been copied
  // too.
  EXPECT_EQ(loan->ValueCell(1, kJul)->text(), "8.25");
  EXPECT_EQ(loan->State().openingBalance, "0.00");  // the opening balance is not copied
}

TEST_F(EditItemTest, UpAndDownMoveBetweenTheMonthsOfAColumn) {
  auto editor = Open(10, 0);
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
  editor->ValueCell(2, kApr)->setFocus();
  QTRY_VERIFY(editor->ValueCell(2, kApr)->hasFocus());
  // The keys follow the rows and not the month indexes. By index alone, Up from April would reach
  // March, which is the last row here.
  QTest::keyClick(editor->ValueCell(2, kApr), Qt::Key_Up);  // not before the year's first month
  EXPECT_TRUE(editor->ValueCell(2, kApr)->hasFocus());
  QTest::keyClick(editor->ValueCell(2, kApr), Qt::Key_Down);
  EXPECT_TRUE(editor->ValueCell(2, kMay)->hasFocus());
  // The cell entered has its text selected, so typing replaces the figure at once.
  EXPECT_EQ(editor->ValueCell(2, kMay)->selectedText(), "0.00");
  editor->ValueCell(2, kMar)->setFocus();
  QTest::keyClick(editor->ValueCell(2, kMar), Qt::Key_Down);  // nor after its last
  EXPECT_TRUE(editor->ValueCell(2, kMar)->hasFocus());
  QTest::keyClick(editor->ValueCell(2, kMar), Qt::Key_Up);
  EXPECT_TRUE(editor->ValueCell(2, kFeb)->hasFocus());
}

// The actual figures, through the editor's plain state: every shown column of every line type lands
// in its actual array of the edited copy, the expected figures stay, and the engine carries the
// actuals into the consolidated company.
TEST_F(EditItemTest, ActualFiguresLandInTheActualArraysOfEachLineType) {
  using Money = Database::Money;
  auto tax = [this](int year) -> Item::CTaxSum& { return *YearOf(pert, year).TaxLine(0); };
  // Each row names a column and two readers for May of a given year: the array the actual figure
  // must land in, and the one the same column fills on the expected side. For the bank these
  // differ in kind: column 1 is an interest amount here, but a rate there.
  const struct {
    const char* name;
    int lineType, column;
    std::function<Money(int year)> actual, expected;
  } cases[] = {
      {"income", 0, 0, [&](int y) { return Item(0, 0, y).actual[kMay]; },
       [&](int y) { return Item(0, 0, y).expected[kMay]; }},
      {"expense", 2, 0, [&](int y) { return Item(2, 0, y).actual[kMay]; },
       [&](int y) { return Item(2, 0, y).expected[kMay]; }},
      {"tax adjustments", 7, 0, [&](int y) { return tax(y).actualAdjustments[kMay]; },
       [&](int y) { return tax(y).expectedAdjustments[kMay]; }},
      {"bank credit interest", 8, 0, [&](int y) { return Bank(y).actualCreditInterest[kMay]; },
       [&](int y) { return Bank(y).odLimit[kMay]; }},
      {"bank O/D interest", 8, 1, [&](int y) { return Bank(y).actualOdInterest[kMay]; },
       [&](int y) { return Bank(y).odRate[kMay]; }},
      {"bank adjustments", 8, 3, [&](int y) { return Bank(y).actualAdjustments[kMay]; },
       [&](int y) { return Bank(y).expectedAdjustments[kMay]; }},
      {"loan advances", 10, 0, [&](int y) { return Loan(0, y).actualAdvances[kMay]; },
       [&](int y) { return Loan(0, y).expectedAdvances[kMay]; }},
      {"loan payments", 10, 2, [&](int y) { return Loan(0, y).actualPayments[kMay]; },
       [&](int y) { return Loan(0, y).expectedPayments[kMay]; }},
      {"loan adjustments", 10, 3, [&](int y) { return Loan(0, y).actualAdjustments[kMay]; },
       [&](int y) { return Loan(0, y).expectedAdjustments[kMay]; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditItemState state;
    state.lineType = c.lineType;
    state.year = 1;
    state.actual = true;
    // The tax codes are loaded first and the line after them, then the cells are checked and
    // saved. Keep this order, as nothing but the test itself enforces it without the dialog.
    LoadTaxCodes(pert, state);
    LoadLine(pert, state);
    // Columns without an actual figure, such as the loan's rate, are not shown. This stops the
    // case if the table names one of them.
    ASSERT_TRUE(state.shown.columns[c.column]);
    state.values[c.column][kMay] = "1,234.56";
    ASSERT_FALSE(FirstBadCell(state));
    SaveLine(pert, state);
    EXPECT_EQ(c.actual(1), 123456);
    // The same array in the other year must stay at 0, and so must the expected array in the
    // edited one.
    EXPECT_EQ(c.actual(0), 0) << "only the edited year";
    EXPECT_EQ(c.expected(1), 0) << "the expected figures stay";
    // Loading again turns the stored 123456 back into text, which must match what was put in,
    // separator included.
    LoadLine(pert, state);
    EXPECT_EQ(state.values[c.column][kMay], "1,234.56");
  }
  // The consolidated company, index -1, is filled by the engine, so its figures can be read only
  // after this call.
  pert.Recalculate();
  const Database::CYear& consolidated = pert.GetView(0).GetScenario(0).GetCompany(-1).GetYear(1);
  EXPECT_EQ(static_cast<const Item::CItem&>(consolidated.GetLine(0, 0)).actual[kMay], 123456);
  EXPECT_EQ(consolidated.Bank()->actualAdjustments[kMay], 123456);
  EXPECT_EQ(static_cast<const Item::CLoan&>(consolidated.GetLine(10, 0)).actualPayments[kMay], 123456);
}

TEST_F(EditItemTest, TheActualSwitchShowsTheActualColumnsAndOpeningBalance) {
  const struct {
    const char* name;
    int lineType, year;
    std::array<bool, 4> columns;
    std::array<const char*, 4> headers;
    bool opening;
  } cases[] = {
      {"income", 0, 0, {true, false, false, false}, {"Actual", "", "", ""}, false},
      {"bank, first year", 8, 0, {true, true, false, true},
       {"Credit Interest ($)", "O/D Interest ($)", "", "Adjustment ($)"}, true},
      {"bank, later year", 8, 1, {true, true, false, true},
       {"Credit Interest ($)", "O/D Interest ($)", "", "Adjustment ($)"}, false},
      {"loan", 10, 0, {true, false, true, true}, {"Advance ($)", "", "Payments ($)", "Adjustment ($)"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto editor = Open(c.lineType, 0, c.year);
    EXPECT_TRUE(editor->findChild<QRadioButton*>("expectedFigures")->isChecked());
    editor->findChild<QRadioButton*>("actualFigures")->click();
    EXPECT_TRUE(editor->State().actual);
    EXPECT_EQ(editor->State().shown.columns, c.columns);
    for (int column = 0; column < 4; ++column) {
      EXPECT_EQ(editor->State().shown.headers[column], c.headers[column]);
      EXPECT_EQ(editor->ValueCell(column, kMay)->isVisible(), c.columns[column]);
    }
    EXPECT_EQ(editor->findChild<CNumberEdit*>("openingBalance")->isVisible(), c.opening);
  }
  Item::CLoan& loan = Loan(0);
  // The expected balance is given a value of its own, so that the 0.00 shown after the switch must
  // be the actual one. The save then writes -7550 to the actual balance and leaves the 500.
  loan.expectedOpeningBalance = 500;
  auto editor = Open(10, 0);
  editor->findChild<QRadioButton*>("actualFigures")->click();
  EXPECT_EQ(editor->findChild<CNumberEdit*>("openingBalance")->text(), "0.00");
  Type(editor->findChild<CNumberEdit*>("openingBalance"), "-75.5");
  Click(*editor, "save");
  EXPECT_EQ(loan.actualOpeningBalance, -7550);
  EXPECT_EQ(loan.expectedOpeningBalance, 500);
}

TEST_F(EditItemTest, SwitchingSetsSavesTheShownFiguresFirstAndAFaultStopsIt) {
  // June has just an actual figure and May just a percentage, so each cell tells which of the two
  // sets is loaded.
  Item(2, 0).actual[kJun] = 4200;
  Item(2, 0).mode[kMay] = 1;
  Item(2, 0).percentage[kMay] = 1000;
  auto editor = Open(2, 0);
  Type(editor->ValueCell(0, kApr), "10");
  editor->findChild<QRadioButton*>("actualFigures")->click();
  EXPECT_EQ(Item(2, 0).expected[kApr], 1000) << "the expected figures were saved on the way";
  EXPECT_EQ(editor->ValueCell(0, kJun)->text(), "42.00");
  EXPECT_EQ(editor->ValueCell(0, kMay)->text(), "0.00") << "an actual figure is an amount, never a percentage";
  EXPECT_FALSE(editor->PercentBox(kMay)->isVisible());

  Type(editor->ValueCell(0, kMay), "7");
  // The bad cell stops the switch, so the radio button must return to the set still shown, and the
  // 7 typed in May must stay unsaved.
  editor->ValueCell(0, kJul)->setText("x");
  editor->findChild<QRadioButton*>("expectedFigures")->click();
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].text, "Enter a number.");
  EXPECT_TRUE(editor->State().actual);
  EXPECT_TRUE(editor->findChild<QRadioButton*>("actualFigures")->isChecked());
  EXPECT_EQ(Item(2, 0).actual[kMay], 0);

  // With the fault mended the same click goes through: May's 7 is saved as 700, then the expected
  // set is loaded and shows the month's 10.00 % again.
  editor->ValueCell(0, kJul)->setText("1");
  editor->findChild<QRadioButton*>("expectedFigures")->click();
  EXPECT_EQ(Item(2, 0).actual[kMay], 700);
  EXPECT_EQ(Item(2, 0).mode[kMay], 1) << "saving actuals leaves the month's mode";
  EXPECT_EQ(Item(2, 0).percentage[kMay], 1000);
  EXPECT_EQ(editor->ValueCell(0, kMay)->text(), "10.00");
  EXPECT_TRUE(editor->PercentBox(kMay)->isChecked());
}

TEST_F(EditItemTest, TheActualSetStaysWhileSteppingAndCopiesLikeTheExpectedOne) {
  Item(0, 0, 0).actual[kAug] = 900;
  auto editor = Open(0, 0, 1);
  editor->findChild<QRadioButton*>("actualFigures")->click();
  Click(*editor, "copyPrevYear");
  EXPECT_EQ(editor->ValueCell(0, kAug)->text(), "9.00");
  // The focused cell is set in the state and CopyDown is called directly, so this test needs no
  // active window.
  editor->State().focusedColumn = 0;
  editor->State().focusedMonth = kAug;
  editor->State().monthMode[kAug] = 1;  // an actual figure carries no mode down
  editor->CopyDown();
  // The copy runs in row order from August through December into January to March, so it reaches a
  // month with a lower index than the one it started from.
  EXPECT_EQ(editor->ValueCell(0, kMar)->text(), "9.00");
  EXPECT_EQ(editor->State().monthMode[kSep], 0);
  Click(*editor, "nextItem");
  // The step to the next line saved the copied 9.00 to the actual array, and the expected one
  // stays at 0.
  EXPECT_EQ(Item(0, 0, 1).actual[kMar], 900);
  EXPECT_EQ(Item(0, 0, 1).expected[kMar], 0);
  EXPECT_EQ(Line(*editor), (std::pair{0, 1}));
  EXPECT_TRUE(editor->State().actual);
  EXPECT_TRUE(editor->findChild<QRadioButton*>("actualFigures")->isChecked());
  Click(*editor, "previousYear");
  EXPECT_TRUE(editor->State().actual);
}

TEST_F(EditItemTest, TheSwitchIsReachedFromTheKeyboard) {
  auto editor = Open(0, 0);
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
  // Alt with T or E is the mnemonic of a radio button. Qt runs such shortcuts only in the active
  // window, which is why the test waits for it first.
  QTest::keyClick(editor.get(), Qt::Key_T, Qt::AltModifier);
  QTRY_VERIFY(editor->State().actual);
  QTest::keyClick(editor.get(), Qt::Key_E, Qt::AltModifier);
  QTRY_VERIFY(!editor->State().actual);
}

// The editor on a copy of a workbook of three scenarios and two companies: figures go to that copy
// alone, actual figures to its company in every scenario, the hidden flag to every copy.
class EditItemCopiesTest : public ::testing::Test {
 protected:
  EditItemCopiesTest() : pert(TestSupport::CopiesWorkbook()) {}
  static void Type(CNumberEdit* cell, const QString& text) {
    cell->selectAll();
    QTest::keyClicks(cell, text);
  }
  std::unique_ptr<CEdit_Item> Open(bool actual) {
    EditItemServices services;
    services.prompts = &prompts;
    services.markModified = [] {};
    services.repaint = [] {};
    services.showYear = [](int) {};
    // The request asks for scenario 1, company 1 and the first income line. With three scenarios
    // and two companies that is neither the first copy nor the last, so a write to a default copy
    // would show.
    auto editor = std::make_unique<CEdit_Item>(pert, services, EditItemRequest{1, 1, 0, Database::kIncome, 0, actual});
    editor->show();
    return editor;
  }
  // Sales in May of every real copy, scenario by scenario, company by company.
  std::vector<Database::Money> May(bool actual) const {
    std::vector<Database::Money> figures;
    // The figure of scenario s and company c is at 2 × s + c, so the copy being edited is at index
    // 3.
    for (int s = 0; s < 3; ++s)
      for (int c = 0; c < 2; ++c) {
        const Item::CItem& line = LineOf(pert, 0, Database::kIncome, 0, s, c);
        figures.push_back(actual ? line.actual[kMay] : line.expected[kMay]);
      }
    return figures;
  }
  Database::CPERT pert;
  TestSupport::ScriptedPrompts prompts;
};

TEST_F(EditItemCopiesTest, AnExpectedFigureGoesToTheCopyEditedAlone) {
  const auto editor = Open(false);
  Type(editor->ValueCell(0, kMay), "50");
  QTest::mouseClick(editor->findChild<QPushButton*>("save"), Qt::LeftButton);
  EXPECT_EQ(May(false), (std::vector<Database::Money>{0, 0, 0, 5000, 0, 0})) << "Worst case, Cafe 2 only";
  EXPECT_EQ(May(true), (std::vector<Database::Money>(6, 0)));
  // The consolidated copy, scenario -1 and company -1, gets its figure from the engine, so it is
  // read after this call.
  pert.Recalculate();
  EXPECT_EQ(YearOf(pert, 0, -1, -1).GetLine(Database::kIncome, 0).GetHidden(), false);
  // Weight 1 of 4, factor 0.5: 10 × 0.5 × 5000 × 0.25 = 6250 tenths.
  EXPECT_EQ(static_cast<Item::CItem&>(YearOf(pert, 0, -1, -1).GetLine(Database::kIncome, 0)).expected[kMay], 625);
}

TEST_F(EditItemCopiesTest, AnActualFigureGoesToItsCompanyInEveryScenarioAndTheHiddenFlagToEveryCopy) {
  const auto editor = Open(true);
  Type(editor->ValueCell(0, kMay), "70");
  // The click goes near the left edge, onto the box itself. The default is the middle of the
  // widget, which may lie beyond the label, where a check box does not react.
  QTest::mouseClick(editor->findChild<QCheckBox*>("hide"), Qt::LeftButton, {}, QPoint(4, 4));
  QTest::mouseClick(editor->findChild<QPushButton*>("save"), Qt::LeftButton);
  // Indexes 1, 3 and 5 are the second company in each of the three scenarios.
  EXPECT_EQ(May(true), (std::vector<Database::Money>{0, 7000, 0, 7000, 0, 7000}));
  EXPECT_EQ(May(false), (std::vector<Database::Money>(6, 0))) << "no expected figure moves";
  EXPECT_EQ(LineOf(pert, 0, Database::kIncome, 0, 0, 0).actual[kApr], 90000) << "the other company keeps its own";
  // Both loops start at -1 to take in the consolidated copies. No recalculation has run, so the
  // save itself must have set the flag there.
  for (int s = -1; s < 3; ++s)
    for (int c = -1; c < 2; ++c) EXPECT_TRUE(YearOf(pert, 0, s, c).GetLine(Database::kIncome, 0).GetHidden()) << s << c;
}

}  // namespace
