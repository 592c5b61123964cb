// Printing Options and Page Setup: what they show first, what OK leaves behind, and the refusals.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "dialogs/page_setup_dlg.h"
#include "dialogs/print_options_bas_dlg.h"
#include "tests/dialogs/dialog_script.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/workbook_builder.h"

namespace {

using namespace TestSupport;
using Dialog::CPage_Setup_Dlg;
using Dialog::CPrint_Options_Bas_Dlg;

// The first two flags are the inputs to InitialPrintChoice; the last three are the ticks expected
// from them.
struct InitialCase {
  const char* name;
  bool allLastTime;
  bool graphShown;
  bool all, cashflow, graph;
};

class PrintOptionsInitially : public ::testing::TestWithParam<InitialCase> {};

TEST_P(PrintOptionsInitially, FollowsTheLastChoiceAndThePageShown) {
  const InitialCase& c = GetParam();
  // The empty second argument stands in for the Page Setup action, which is not started here.
  CPrint_Options_Bas_Dlg dialog(Dialog::InitialPrintChoice(c.allLastTime, c.graphShown), {});
  EXPECT_EQ(dialog.windowTitle(), "Printing Options");
  EXPECT_EQ(Control<QRadioButton>(dialog, "allRadio")->isChecked(), c.all);
  EXPECT_EQ(Control<QRadioButton>(dialog, "currentRadio")->isChecked(), !c.all);
  EXPECT_EQ(Control<QCheckBox>(dialog, "cashflowBox")->isChecked(), c.cashflow);
  EXPECT_EQ(Control<QCheckBox>(dialog, "graphBox")->isChecked(), c.graph);
}

// The graph page ticks the graph alone, while a year page ticks the cashflow alone; the last
// choice of all years affects the radio buttons and not these boxes.
INSTANTIATE_TEST_SUITE_P(States, PrintOptionsInitially,
                         ::testing::Values(InitialCase{"FirstTimeOnAYear", false, false, false, true, false},
                                           InitialCase{"AllLastTimeOnAYear", true, false, true, true, false},
                                           InitialCase{"OnTheGraphPage", false, true, false, false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// Both dialogs start from the same choice. The first changes all three settings and cancels, so
// Choice() must still give the initial values; the second confirms its changes.
TEST(PrintOptionsDlg, OkGivesTheChoiceAndCancelKeepsTheFirst) {
  const Layout::PrintChoice initial = Dialog::InitialPrintChoice(false, false);
  CPrint_Options_Bas_Dlg dialog(initial, {});
  dialog.show();
  Click(dialog, "allRadio");
  Click(dialog, "graphBox");
  // The cashflow box starts ticked, so this click clears it, and the TRUE expected after Cancel
  // proves that the click was dropped.
  Click(dialog, "cashflowBox");
  Click(dialog, "cancelButton");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.Choice().allYears);
  EXPECT_TRUE(dialog.Choice().cashflow);

  CPrint_Options_Bas_Dlg again(initial, {});
  again.show();
  Click(again, "allRadio");
  Click(again, "graphBox");
  Click(again, "okButton");
  EXPECT_EQ(again.result(), QDialog::Accepted);
  EXPECT_TRUE(again.Choice().allYears);
  // The cashflow box was not touched in this dialog, so its initial tick must come through OK
  // along with the two changes.
  EXPECT_TRUE(again.Choice().cashflow);
  EXPECT_TRUE(again.Choice().graph);
}

// "Compare" is offered only for a workbook with a Compare page; on that page it is ticked alone.
TEST(PrintOptionsDlg, OffersCompareOnlyWhereThereIsAComparePage) {
  CPrint_Options_Bas_Dlg plain(Dialog::InitialPrintChoice(false, false), {});
  // A child widget counts as visible only once its window is shown; without this call the check
  // for a hidden box would pass for any dialog.
  plain.show();
  EXPECT_FALSE(Control<QCheckBox>(plain, "compareBox")->isVisible());
  Click(plain, "okButton");
  EXPECT_FALSE(plain.Choice().compare);

  // The third argument says that the Compare page is the one shown, which clears both of the other
  // ticks.
  const Layout::PrintChoice onCompare = Dialog::InitialPrintChoice(false, false, true);
  EXPECT_FALSE(onCompare.cashflow);
  EXPECT_FALSE(onCompare.graph);
  // The last argument offers the box. It is separate from the initial choice, so both have to be
  // passed for a ticked and visible "Compare".
  CPrint_Options_Bas_Dlg offered(onCompare, {}, nullptr, true);
  offered.show();
  EXPECT_TRUE(Control<QCheckBox>(offered, "compareBox")->isVisible());
  EXPECT_TRUE(Control<QCheckBox>(offered, "compareBox")->isChecked());
  Click(offered, "cashflowBox");
  Click(offered, "okButton");
  EXPECT_TRUE(offered.Choice().compare);
  EXPECT_TRUE(offered.Choice().cashflow);

  // A new dialog is needed because the previous one has already been closed by OK.
  CPrint_Options_Bas_Dlg untick(onCompare, {}, nullptr, true);
  untick.show();
  Click(untick, "compareBox");
  Click(untick, "okButton");
  EXPECT_FALSE(untick.Choice().compare);
}

TEST(PrintOptionsDlg, PageSetupButtonRunsItOverTheDialogAndLeavesItOpen) {
  QWidget* over = nullptr;
  // The callback only records the parent it is given, so no real Page Setup opens; the address
  // must be this dialog's, so that the setup would lie over it.
  CPrint_Options_Bas_Dlg dialog(Dialog::InitialPrintChoice(false, false), [&](QWidget* parent) { over = parent; });
  dialog.show();
  Click(dialog, "pageSetupButton");
  EXPECT_EQ(over, &dialog);
  EXPECT_TRUE(StaysOpen(dialog));
}

class PageSetupTest : public ::testing::Test {
 protected:
  // Four different values make a mix-up of two sides show up in the checks.
  PageSetupTest() {
    pert.marginTop = 10;
    pert.marginLeft = 20;
    pert.marginBottom = 30;
    pert.marginRight = 40;
  }
  Database::CPERT pert = NewWorkbook();
  ScriptedPrompts prompts;
};

TEST_F(PageSetupTest, ShowsTheWorkbooksMarginsWithinZeroToAHundred) {
  CPage_Setup_Dlg dialog(pert, prompts);
  EXPECT_EQ(dialog.windowTitle(), "Page Setup");
  const std::pair<const char*, int> shown[] = {
      {"topSpin", 10}, {"leftSpin", 20}, {"bottomSpin", 30}, {"rightSpin", 40}};
  // The loop ties each spin box to its own margin as well as to the limits of 0 and 100, which
  // every side shares.
  for (const auto& [name, value] : shown) {
    auto* spin = Control<QSpinBox>(dialog, name);
    EXPECT_EQ(spin->value(), value) << name;
    EXPECT_EQ(spin->minimum(), 0) << name;
    EXPECT_EQ(spin->maximum(), 100) << name;
  }
  EXPECT_EQ(Control<QPushButton>(dialog, "okButton")->text(), "OK");
  EXPECT_EQ(Control<QPushButton>(dialog, "cancelButton")->text(), "Cancel");
}

// The cancelled dialog is closed and destroyed in its own block before the second one opens, so
// the second starts from the workbook's margins and not from leftover input.
TEST_F(PageSetupTest, OkStoresTopLeftBottomRightAndCancelNothing) {
  {
    CPage_Setup_Dlg dialog(pert, prompts);
    dialog.show();
    Type(dialog, "topEdit", "0");
    Type(dialog, "rightEdit", "100");
    Click(dialog, "cancelButton");
  }
  EXPECT_EQ(Dialog::ReadPageMargins(pert).top, 10);
  CPage_Setup_Dlg dialog(pert, prompts);
  dialog.show();
  // 0 and 100 are the ends of the allowed range and must be stored as they are, without a prompt.
  Type(dialog, "topEdit", "0");
  Type(dialog, "leftEdit", "5");
  Type(dialog, "bottomEdit", "7");
  Type(dialog, "rightEdit", "100");
  Click(dialog, "okButton");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(pert.marginTop, 0);
  EXPECT_EQ(pert.marginLeft, 5);
  EXPECT_EQ(pert.marginBottom, 7);
  EXPECT_EQ(pert.marginRight, 100);
  EXPECT_TRUE(prompts.Asked().empty());
}

// The top margin is given a valid 3 and comes before the faulty left one. That it stays 10 shows
// that OK checks the entries before it writes any of them.
TEST_F(PageSetupTest, AnEmptyEntryIsRefusedWithTheStandardMessageAndNothingIsStored) {
  CPage_Setup_Dlg dialog(pert, prompts);
  dialog.show();
  Type(dialog, "leftEdit", "");
  Type(dialog, "topEdit", "3");
  Click(dialog, "okButton");
  EXPECT_TRUE(StaysOpen(dialog));
  // Stops the test if no message was shown, since the next line reads the first one by index.
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.AskedTexts()[0], "Enter an integer.");
  EXPECT_EQ(pert.marginTop, 10);
  EXPECT_EQ(pert.marginLeft, 20);
}

// The checks on top and left give bounds and not exact values, so they hold whichever of the typed
// characters the field keeps.
TEST_F(PageSetupTest, DigitsOnlyAndNoMarginBeyondAHundredCanBeTyped) {
  CPage_Setup_Dlg dialog(pert, prompts);
  dialog.show();
  Type(dialog, "topEdit", "250");
  Type(dialog, "leftEdit", "-5");
  Type(dialog, "bottomEdit", "1x");
  Click(dialog, "okButton");
  EXPECT_LE(pert.marginTop, 100);
  EXPECT_GE(pert.marginLeft, 0);
  EXPECT_NE(pert.marginBottom, 1) << "a letter is refused as it is typed";
}

}  // namespace
