/*
 * Checks which years the hide dialog offers and what each way of ending it leaves behind. The
 * tests build the dialog from a line address, work it with simulated mouse and key events, and
 * read the result code and the chosen years afterwards. The line type in the address decides
 * whether there are years to choose from.
 */
#include "dialogs/hide_item_bas_dlg.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using Dialog::CHide_Item_Bas_dlg;
using Dialog::Years;

// A type of kNotGiven is passed on to the position too, giving an address that names no line;
// other types get position 0.
Database::CObjectAddress LineAddress(int lineType) {
  Database::CObjectAddress line;
  line.view = line.scenario = line.company = 0;
  line.year = 1;
  line.lineType = lineType;
  line.linePosition = lineType == Database::CObjectAddress::kNotGiven ? lineType : 0;
  return line;
}

QPushButton* Button(const QDialog& dialog, const char* name) { return dialog.findChild<QPushButton*>(name); }

TEST(HideItemDlg, CurrentIsPresetAndCancelIsTheDefault) {
  CHide_Item_Bas_dlg dialog(LineAddress(0));
  EXPECT_EQ(dialog.windowTitle(), "Hide For");
  EXPECT_EQ(dialog.Group()->title(), "Years");
  EXPECT_EQ(dialog.Group()->AllButton()->text(), "All");
  EXPECT_FALSE(dialog.Group()->AllButton()->isChecked());
  EXPECT_TRUE(dialog.Group()->CurrentButton()->isChecked());
  EXPECT_EQ(Button(dialog, "hideButton")->text(), "&Hide");
  EXPECT_EQ(Button(dialog, "cancelButton")->text(), "&Cancel");
  EXPECT_TRUE(Button(dialog, "cancelButton")->isDefault());
}

TEST(HideItemDlg, HideEndsWithOkAndTheChoiceMade) {
  for (Years choice : {Years::All, Years::Current}) {
    CHide_Item_Bas_dlg dialog(LineAddress(2));
    dialog.show();
    QRadioButton* radio = choice == Years::All ? dialog.Group()->AllButton() : dialog.Group()->CurrentButton();
    // Clicks 6 pixels in at half height, on the indicator, because the middle of a wide radio
    // button can lie outside the part that takes clicks.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    QTest::mouseClick(Button(dialog, "hideButton"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.State().years, choice);
  }
}

// Return presses the default button, which is Cancel, and Escape rejects a QDialog, so both keys
// must end without hiding.
TEST(HideItemDlg, EnterAndEscapeCancel) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    CHide_Item_Bas_dlg dialog(LineAddress(2));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, key);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
  }
}

TEST(HideItemDlg, WithoutALineTypeThereIsNothingToChoose) {
  CHide_Item_Bas_dlg dialog(LineAddress(Database::CObjectAddress::kNotGiven));
  EXPECT_FALSE(dialog.Group()->isEnabled());
  EXPECT_FALSE(dialog.Group()->AllButton()->isChecked());
  EXPECT_FALSE(dialog.Group()->CurrentButton()->isChecked());
  dialog.show();
  QTest::mouseClick(Button(dialog, "hideButton"), Qt::LeftButton);
  // With neither button checked the state is None even after a click on Hide, not the Current that
  // is preset for a line with a type.
  EXPECT_EQ(dialog.State().years, Years::None);
}

}  // namespace
