/*
 * Drives the region dialog by clicks and keys and checks which region number it hands back, then
 * builds workbooks from those numbers to see that captions and presets agree. A dialog starts with
 * a preset number, a radio button may change the choice, and OK or Escape decides whether Region()
 * gives the checked button or the preset. The number then goes to BuildRegionalWorkbook, whose
 * first company shows the year's start and the tax type.
 */
#include "dialogs/regional_settings_dlg.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

#include "model/pert.h"
#include "model/regional_presets.h"
#include "model/tax_rate.h"
#include "model/tax_setup.h"
#include "model/tax_sub_rate.h"

namespace {

// A radio button reacts to clicks on its indicator and text only, not on the whole row.
void ClickRadio(QRadioButton* radio) {
  // By default QTest clicks the middle of the widget, which can lie beyond a short caption. Six
  // pixels from the left edge at half height hits the indicator.
  QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

using Dialog::CRegional_Settings_Dlg;

TEST(RegionalSettingsDlg, ChecksThePresetItStartsWith) {
  CRegional_Settings_Dlg dialog(6);
  EXPECT_EQ(dialog.windowTitle(), "Regional Settings");
  for (int i = 0; i < CRegional_Settings_Dlg::kRegionCount; ++i)
    EXPECT_EQ(dialog.RadioButton(i)->isChecked(), i == 6) << i;
}

// The highest percentage any code of the tax type stands at now; -1 without a tax type.
Database::Rate HighestRate(const Database::CTaxSetup* taxType) {
  // Rates are whole hundredths of a percent, so 1500 is 15 %. -1 lies below any real rate and also
  // remains when a tax type has no codes. Each code needs at least one history entry, as back() is
  // read unchecked.
  Database::Rate highest = -1;
  if (taxType)
    for (const auto& rate : taxType->rates) highest = std::max(highest, rate->history.back()->percentage);
  return highest;
}

// Each choice builds the preset its caption names, told apart by the year's first month, the tax
// type and its highest rate.
TEST(RegionalSettingsDlg, EachChoiceBuildsThePresetItsCaptionNames) {
  struct Case {
    const char* caption;
    int startMonth;
    const char* taxName;  // "" for none
    Database::Rate highestRate;
  };
  // Start months count from 0, so 3 is April, 6 is July and 9 is October.
  const Case cases[] = {
      {"New Zealand", 3, "GST", 1500},
      {"Australia", 6, "GST", 1000},
      {"United Kingdom", 3, "VAT", 1750},
      {"Alberta, Northwest Teritories, Nunavut, Yukon Teritory", 3, "GST", 600},
      {"New Brunswick, Newfoundland, Labrador, Nova Scotia", 3, "HST", 1400},
      {"British Columbia, Manitoba, Saskatchewan", 3, "GST", 1300},
      {"Ontario", 3, "GST", 1400},
      {"Price Edward Island", 3, "GST", 1670},
      {"Quebec", 3, "GST", 1395},
      {"Blank", 9, "", -1},
  };
  // A region added to the dialog without a row here fails at once, so none can go unchecked.
  ASSERT_EQ(std::size(cases), static_cast<std::size_t>(CRegional_Settings_Dlg::kRegionCount));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // With -1 no button starts checked, so the region read later can come only from the click.
    CRegional_Settings_Dlg dialog(-1);
    dialog.show();
    QRadioButton* choice = nullptr;
    // The button is looked up by caption and not by index, so captions and presets that are out of
    // step are noticed.
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
      if (radio->text() == c.caption) choice = radio;
    ASSERT_NE(choice, nullptr);
    ClickRadio(choice);
    QTest::mouseClick(dialog.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    Database::CPERT pert;
    Database::BuildRegionalWorkbook(pert, dialog.Region(), 2024, 1);
    const Database::CCompany& company = pert.GetView(0).GetScenario(0).GetCompany(0);
    const Database::CTaxSetup* taxType = company.GetTaxType(0);
    EXPECT_EQ(company.GetYear(0).startMonth, c.startMonth);
    // "Blank" has no tax type, so the null pointer becomes an empty name here and -1 in
    // HighestRate.
    EXPECT_EQ(taxType ? taxType->name : std::string(), c.taxName);
    EXPECT_EQ(HighestRate(taxType), c.highestRate);
  }
}

TEST(RegionalSettingsDlg, OkReadsTheCheckedRegion) {
  CRegional_Settings_Dlg dialog(0);
  dialog.show();
  ClickRadio(dialog.RadioButton(9));
  QTest::mouseClick(dialog.findChild<QPushButton*>("okButton"), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Region(), 9);
}

// 12 and -3 match no button, yet Escape must give them back unchanged, neither clamped nor
// replaced by the checked button 4.
TEST(RegionalSettingsDlg, EscapeKeepsThePresetEvenOneOutsideTheRange) {
  for (int preset : {2, 12, -3}) {
    CRegional_Settings_Dlg dialog(preset);
    dialog.show();
    ClickRadio(dialog.RadioButton(4));
    ASSERT_TRUE(dialog.RadioButton(4)->isChecked());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.Region(), preset);
  }
}

// 15 matches no button. Unlike Escape, OK reads the buttons, so the result is -1 and not the 15
// passed in.
TEST(RegionalSettingsDlg, OkWithNothingCheckedGivesNoRegion) {
  CRegional_Settings_Dlg dialog(15);
  dialog.show();
  QTest::mouseClick(dialog.findChild<QPushButton*>("okButton"), Qt::LeftButton);
  EXPECT_EQ(dialog.Region(), -1);
}

}  // namespace
