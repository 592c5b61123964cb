/*
 * Opens the region dialog with various presets and checks what it shows and what it returns. The
 * constructor's preset decides which of the ten radio buttons starts checked, and tests then drive
 * the dialog through real mouse clicks and key presses. Region() takes on the checked button's
 * index only on OK. After Escape it still returns the preset, whatever was clicked in between and
 * even if no button matches that preset.
 */
#include "dialogs/regional_settings_dlg.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// A radio button reacts to clicks on its indicator and text only, not on the whole row.
void ClickRadio(QRadioButton* radio) {
  // Without a position the click would go to the widget's centre, which misses the button when the
  // row is much wider than its text.
  QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

using Dialog::CRegional_Settings_Dlg;

TEST(RegionalSettingsDlg, ShowsTheTenRegionsInOrderWithThePresetChecked) {
  CRegional_Settings_Dlg dialog(6);
  EXPECT_EQ(dialog.windowTitle(), "Regional Settings");
  const char* expected[] = {"New Zealand",
                            "Australia",
                            "United Kingdom",
                            "Alberta, Northwest Teritories, Nunavut, Yukon Teritory",
                            "New Brunswick, Newfoundland, Labrador, Nova Scotia",
                            "British Columbia, Manitoba, Saskatchewan",
                            "Ontario",
                            "Price Edward Island",
                            "Quebec",
                            "Blank"};
  for (int i = 0; i < CRegional_Settings_Dlg::kRegionCount; ++i) {
    EXPECT_EQ(dialog.RadioButton(i)->text(), expected[i]);
    EXPECT_EQ(dialog.RadioButton(i)->isChecked(), i == 6);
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

TEST(RegionalSettingsDlg, EscapeKeepsThePresetEvenOneOutsideTheRange) {
  for (int preset : {2, 12, -3}) {
    CRegional_Settings_Dlg dialog(preset);
    dialog.show();
    ClickRadio(dialog.RadioButton(4));
    // Shows that the click did change the selection, so the preset found after Escape cannot come
    // from a click that missed.
    ASSERT_TRUE(dialog.RadioButton(4)->isChecked());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.Region(), preset);
  }
}

TEST(RegionalSettingsDlg, OkWithNothingCheckedGivesNoRegion) {
  // 15 lies outside the button indices 0 to 9, so the dialog opens with nothing checked.
  CRegional_Settings_Dlg dialog(15);
  dialog.show();
  QTest::mouseClick(dialog.findChild<QPushButton*>("okButton"), Qt::LeftButton);
  EXPECT_EQ(dialog.Region(), -1);
}

}  // namespace
