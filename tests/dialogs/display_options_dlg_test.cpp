// Display Options: what it reads from the workbook, the radio texts named after the tax, and what OK
// and Cancel leave behind.
#include "dialogs/display_options_dlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>

#include "model/item.h"
#include "model/line_types.h"
#include "tests/dialogs/dialog_script.h"
#include "tests/support/workbook_builder.h"

namespace {

using Dialog::CDisplay_Options_dlg;
using namespace TestSupport;

// A workbook with a GST of 10 % whose only income line earns 200.00 in April, tax excluded.
Database::CPERT TaxedWorkbook() {
  // Months are counted from 0, so the 3 here, the 3 in SetMonth and expected[3] in the tests below
  // are the same April.
  Database::CPERT pert = NewWorkbook(2010, 3, 12);
  pert.AddTaxType("GST", 0, 2, 1, false);
  pert.AddRate(0, "S");
  // Percentages are held in hundredths, so 1000 is 10.00 %. The 1950 date lies well before the
  // workbook's year 2010, so the rate already applies in April.
  pert.AddDatedPercentage(0, 0, 1950, 0, 1000);
  pert.AddLine("Sales", Database::kIncome);
  pert.SetLineProperties(Database::kIncome, 0, "Sales", 0, 0, Database::kIncome);
  // The figure is set in each company in turn. 20000 is 200.00 in cents, and the cast to a
  // reference throws if the line is not a CItem.
  pert.ForEachCompany([](Database::CCompany& company) {
    dynamic_cast<Item::CItem&>(company.GetYear(0).GetLine(Database::kIncome, 0)).SetMonth(3, 20000, 0, 0, 0);
  });
  return pert;
}

TEST(DisplayOptionsDlg, NamesTheFiguresAfterTheFirstTaxTypeOrPlainTax) {
  Database::CPERT blank = NewWorkbook();
  CDisplay_Options_dlg withoutTax(blank, {});
  EXPECT_EQ(withoutTax.windowTitle(), "Display Options");
  // The ampersand marks the keyboard mnemonic, and text() returns it. The texts built from a tax
  // name carry none.
  EXPECT_EQ(Control<QRadioButton>(withoutTax, "inclusiveRadio")->text(), "Tax &Inclusive");
  EXPECT_EQ(Control<QRadioButton>(withoutTax, "exclusiveRadio")->text(), "Tax &Exclusive");
  Database::CPERT taxed = TaxedWorkbook();
  CDisplay_Options_dlg withTax(taxed, {});
  EXPECT_EQ(Control<QRadioButton>(withTax, "inclusiveRadio")->text(), "GST Inclusive");
  EXPECT_EQ(Control<QRadioButton>(withTax, "exclusiveRadio")->text(), "GST Exclusive");
}

TEST(DisplayOptionsDlg, ShowsTheWorkbooksSettings) {
  Database::CPERT pert = TaxedWorkbook();
  // Both switches start at 1, so 0 proves that the boxes follow the workbook. The cents switch is
  // left alone and must still show checked.
  pert.brackets = 0;
  pert.percentageColumn = 0;
  pert.SetTaxExclusive(false);
  CDisplay_Options_dlg dialog(pert, {});
  EXPECT_FALSE(Control<QCheckBox>(dialog, "bracketsBox")->isChecked());
  EXPECT_TRUE(Control<QCheckBox>(dialog, "centsBox")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(dialog, "percentageColumnBox")->isChecked());
  EXPECT_TRUE(Control<QRadioButton>(dialog, "inclusiveRadio")->isChecked());
  EXPECT_FALSE(Control<QRadioButton>(dialog, "exclusiveRadio")->isChecked());
}

TEST(DisplayOptionsDlg, OkStoresTheSwitchesAndConvertsTheFiguresBetweenTaxModes) {
  Database::CPERT pert = TaxedWorkbook();
  {
    CDisplay_Options_dlg dialog(pert, {});
    dialog.show();
    // Each click toggles a box that starts checked, so all three switches must end at 0.
    Click(dialog, "bracketsBox");
    Click(dialog, "centsBox");
    Click(dialog, "percentageColumnBox");
    Click(dialog, "inclusiveRadio");
    Click(dialog, "okButton");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(pert.brackets, 0);
  EXPECT_EQ(pert.cents, 0);
  EXPECT_EQ(pert.percentageColumn, 0);
  EXPECT_EQ(pert.GetView(0).taxExclusive, 0);
  // Going to tax inclusive adds the 10 %: 20000 × 1.10 = 22000. The second dialog takes it out
  // again: 22000 / 1.10 = 20000, with no cent lost on the round trip.
  EXPECT_EQ(LineOf(pert, 0, Database::kIncome, 0).expected[3], 22000);
  EXPECT_EQ(YearOf(pert, 0).displaySettings.taxExclusiveRecord, false);

  CDisplay_Options_dlg back(pert, {});
  back.show();
  Click(back, "exclusiveRadio");
  Click(back, "okButton");
  EXPECT_EQ(pert.GetView(0).taxExclusive, 1);
  EXPECT_EQ(LineOf(pert, 0, Database::kIncome, 0).expected[3], 20000);
  // The second dialog read brackets as 0 and its OK wrote the same value back, so changing the tax
  // mode does not reset the other switches.
  EXPECT_EQ(pert.brackets, 0);
}

TEST(DisplayOptionsDlg, CancelChangesNothing) {
  Database::CPERT pert = TaxedWorkbook();
  CDisplay_Options_dlg dialog(pert, {});
  dialog.show();
  Click(dialog, "bracketsBox");
  Click(dialog, "inclusiveRadio");
  Click(dialog, "cancelButton");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // Both controls were clicked before the cancel, so the old values here show that clicks stay in
  // the dialog until OK.
  EXPECT_EQ(pert.brackets, 1);
  EXPECT_EQ(pert.GetView(0).taxExclusive, 1);
  EXPECT_EQ(LineOf(pert, 0, Database::kIncome, 0).expected[3], 20000);
}

}  // namespace
