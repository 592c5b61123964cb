// The Adjust Figures dialog: the months and lines it offers, the preview of the totals it changes and
// of the cash low point, and the requests it refuses before handing one back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>

#include "dialogs/adjust_figures_dlg.h"
#include "model/item.h"
#include "tests/dialogs/dialog_script.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/workbook_builder.h"

namespace {

using namespace Database;
using Dialog::CAdjust_Figures_Dlg;
using TestSupport::Choose;
using TestSupport::Click;
using TestSupport::Control;
using TestSupport::LineOf;
using TestSupport::Type;

// Two years from April 2024; Sales of 1,000.00 and Rent of 900.00 a month.
CPERT Shop() {
  // The year is numbered after the calendar year it ends in: 2025 starting at month 3 runs from
  // April 2024 to March 2025.
  CPERT pert = TestSupport::NewWorkbook(2025, 3, 12);
  pert.AddYear(2026, 3, 12, kCopyExpected);
  // Both years exist before the lines are added, and the loop below relies on finding the two
  // lines in each. Money is in hundredths, so 100000 is 1,000.00.
  pert.AddLine("Sales", kIncome);
  pert.AddLine("Rent", kExpense);
  for (int y = 0; y < 2; ++y)
    for (int m = 0; m < 12; ++m) {
      LineOf(pert, y, kIncome, 0).SetMonth(m, 100000, 0, 0, Item::kModeEntered);
      LineOf(pert, y, kExpense, 0).SetMonth(m, 90000, 0, 0, Item::kModeEntered);
    }
  // The preview compares totals and bank balances, which have to be computed from the figures just
  // set.
  pert.Recalculate();
  return pert;
}

}  // namespace

TEST(AdjustFiguresDlg, OffersEveryMonthFromTheYearShownAndTheLineSelected) {
  const CPERT pert = Shop();
  // Year index 1 is shown, and twelve months come before it, so the range starts at position 12 of
  // the 24 months.
  const Dialog::AdjustFiguresState state = Dialog::AdjustFiguresStateOf(pert, {}, std::pair{kIncome, 0}, 1);
  ASSERT_EQ(state.months.size(), 24u);
  EXPECT_EQ(state.months[0].text, "Apr 2024");
  EXPECT_EQ(state.months[23].text, "Mar 2026");
  EXPECT_EQ(state.from, 12) << "the first month of the year shown";
  EXPECT_EQ(state.lines, Adjust::Lines::kSelectedLine);

  TestSupport::ScriptedPrompts prompts;
  // A bank account is selected here, which does not count as a line to adjust, so the choice falls
  // back to every line.
  const Dialog::AdjustFiguresState noLine = Dialog::AdjustFiguresStateOf(pert, {}, std::pair{kBankAccount, 0}, 0);
  EXPECT_EQ(noLine.lines, Adjust::Lines::kEveryLine);
  CAdjust_Figures_Dlg dialog(pert, noLine, prompts);
  auto* lines = Control<QComboBox>(dialog, "linesList");
  EXPECT_EQ(lines->currentText(), "Every line");
  // Single entries of a combo box are disabled through its item model, so the test has to look
  // there.
  auto* model = qobject_cast<QStandardItemModel*>(lines->model());
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->item(0)->isEnabled()) << "no line is selected";
  EXPECT_FALSE(model->item(1)->isEnabled());
  EXPECT_EQ(Control<QComboBox>(dialog, "toList")->currentText(), "The end of the forecast");
}

TEST(AdjustFiguresDlg, ThePreviewShowsTheChangedTotalsAndTheNewLowPoint) {
  CPERT pert = Shop();
  TestSupport::ScriptedPrompts prompts;
  CAdjust_Figures_Dlg dialog(pert, Dialog::AdjustFiguresStateOf(pert, {}, std::pair{kIncome, 0}, 0), prompts);
  dialog.show();
  // Position 3 leaves 24 - 3 = 21 months to change. The bank first gains 3 × 100.00 = 300.00, then
  // loses 21 × 100.00, ending at -1,800.00 in March 2026. Income goes from 21,000.00 to 21 ×
  // 800.00 = 16,800.00.
  Choose(dialog, "fromList", 3);  // July 2024
  Type(dialog, "percentEdit", "-20");
  // Twenty-one months of 1,000.00 drop by a fifth; the bank then loses 100.00 a month instead of gaining
  // it, and its low point moves from the first month to the last.
  QTRY_COMPARE(dialog.PreviewText(), QString("Income: 21,000.00 \u2192 16,800.00\n"
                                             "Cash low point: 100.00 Apr 2024 \u2192 (1,800.00) Mar 2026"));
  // Month 6 is July, the first month of the range, so a preview that wrote to the workbook would
  // show here as 80000.
  EXPECT_EQ(LineOf(pert, 0, kIncome, 0).expected[6], 100000) << "a preview changes nothing";
}

TEST(AdjustFiguresDlg, OkRefusesWhatCannotBeDoneAndHandsBackTheRequest) {
  CPERT pert = Shop();
  struct Case {
    const char* what;
    Database::CopyAddress copy;
    const char* percent;
    const char* message;
  };
  // Each case gets its own prompts and dialog, so exactly one message is expected per case.
  // Scenario -1 in the copy address is the weighted one, which is refused although its percentage
  // is valid.
  for (const Case& c : {Case{"below -100 %", {}, "-100.5", "Enter a number between -100 and 1000."},
                        Case{"not a number", {}, "a fifth", "Enter a number."},
                        Case{"the weighted scenario", {0, -1, 0}, "-20",
                             "The weighted and consolidated figures are computed. Choose a scenario and a company to "
                             "adjust them."}}) {
    TestSupport::ScriptedPrompts prompts;
    CAdjust_Figures_Dlg dialog(pert, Dialog::AdjustFiguresStateOf(pert, c.copy, std::nullopt, 0), prompts);
    dialog.show();
    Type(dialog, "percentEdit", c.percent);
    Click(dialog, "okButton");
    EXPECT_TRUE(TestSupport::StaysOpen(dialog)) << c.what;
    ASSERT_EQ(prompts.AskedTexts().size(), 1u) << c.what;
    EXPECT_EQ(prompts.AskedTexts()[0], c.message) << c.what;
  }
  TestSupport::ScriptedPrompts prompts;
  CAdjust_Figures_Dlg dialog(pert, Dialog::AdjustFiguresStateOf(pert, {}, std::pair{kExpense, 0}, 0), prompts);
  dialog.show();
  // The amount is used only when this button is chosen, so it is set before the amount is typed.
  Control<QRadioButton>(dialog, "amountButton")->setChecked(true);
  Type(dialog, "amountEdit", "-12.345");
  // This list has one entry ahead of the months, so May is at 2 here, while fromList counts April
  // as 0.
  Choose(dialog, "toList", 2);  // May 2024
  Click(dialog, "okButton");
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  const Adjust::Request request = Dialog::RequestOf(dialog.State());
  EXPECT_FALSE(request.byPercent);
  // -12.345 is -1234.5 hundredths, and rounding the half up goes towards zero, to -1234 and not
  // -1235.
  EXPECT_EQ(request.amount, -1234) << "-12.345 kept as the money field keeps it, halves up";
  EXPECT_EQ(request.lines, Adjust::Lines::kSelectedLine);
  EXPECT_EQ(request.lineType, kExpense);
  // A pair holds the index of the year and the calendar month. The start was not chosen, so it is
  // April, the first month of the year shown.
  EXPECT_EQ(request.from, (Actuals::YearMonth{0, 3}));
  EXPECT_EQ(request.to, (Actuals::YearMonth{0, 4}));
  EXPECT_TRUE(prompts.Asked().empty());
}
