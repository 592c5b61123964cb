/*
 * Drives the Add Item dialog with mouse and keyboard and checks what it hands to its callback. The
 * fixture passes a lambda that appends name and line type to a list, so a test acts on the dialog
 * and then compares that list, without a workbook. Two numberings are in play: the index of a
 * radio button, 0 to 7, and the line type it stands for. The dialog inserts repeatedly and stays
 * open until it is closed.
 */
#include "dialogs/add_item_dlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <vector>

namespace {

using Dialog::CAdd_Item_dlg;

struct Added {
  QString name;
  int lineType;
  bool operator==(const Added&) const = default;
};

class AddItemDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
  // Clicks near the left edge, where the indicator is drawn, because the middle of a stretched
  // radio button can lie outside the part that reacts to clicks.
  void ClickType(int typeIndex) {
    QRadioButton* radio = dialog.TypeButton(typeIndex);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
  }

  std::vector<Added> added;
  CAdd_Item_dlg dialog{[this](const QString& name, int lineType) { added.push_back({name, lineType}); }};
};

TEST_F(AddItemDlgTest, ShowsEightTypesWithIncomePreset) {
  EXPECT_EQ(dialog.windowTitle(), "Add Item");
  const char* texts[] = {"&Income",          "&Direct Cost",     "&Expense",    "Capital &Receipt",
                         "Capital E&xpense", "Capital &Payment", "In&vestment", "&Loan"};
  for (int i = 0; i < CAdd_Item_dlg::kTypeCount; ++i) {
    EXPECT_EQ(dialog.TypeButton(i)->text(), texts[i]);
    EXPECT_EQ(dialog.TypeButton(i)->isChecked(), i == 0);
  }
  EXPECT_EQ(dialog.findChild<QPushButton*>("insertButton")->text(), "I&nsert");
  EXPECT_TRUE(dialog.findChild<QPushButton*>("insertButton")->isDefault());
  EXPECT_EQ(dialog.findChild<QPushButton*>("closeButton")->text(), "&Close");
}

TEST_F(AddItemDlgTest, EachTypeAddsItsLineTypeOtherIncomeHavingNoButton) {
  // Types 3, 7 and 8 have no button, so index and line type part from index 3 on: button 3 gives
  // type 4 and button 7 gives type 10.
  const int lineTypes[] = {0, 1, 2, 4, 5, 6, 9, 10};
  for (int i = 0; i < CAdd_Item_dlg::kTypeCount; ++i) {
    EXPECT_EQ(Dialog::AddItemLineType(i), lineTypes[i]) << i;
    dialog.SetState({i, QString("Line %1").arg(i)});
    dialog.Insert();
    ASSERT_EQ(added.size(), static_cast<size_t>(i + 1));
    EXPECT_EQ(added.back(), (Added{QString("Line %1").arg(i), lineTypes[i]}));
  }
}

TEST_F(AddItemDlgTest, ThreeLoansInARowByKeyboardKeepTheDialogOpen) {
  ClickType(7);
  EXPECT_TRUE(dialog.NameField()->hasFocus()) << "choosing a type moves on to the name";
  for (const char* name : {"Bank loan", "Car loan", "Director's loan"}) {
    QTest::keyClicks(dialog.NameField(), name);
    QTest::keyClick(dialog.NameField(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.NameField()->text().isEmpty());
    EXPECT_TRUE(dialog.NameField()->hasFocus());
  }
  EXPECT_EQ(added, (std::vector<Added>{{"Bank loan", 10}, {"Car loan", 10}, {"Director's loan", 10}}));
  EXPECT_EQ(dialog.State().typeIndex, 7) << "the type stays for the next line";
}

TEST_F(AddItemDlgTest, AnEmptyNameInsertsNothingAndKeepsTheDialogOpen) {
  QTest::mouseClick(dialog.findChild<QPushButton*>("insertButton"), Qt::LeftButton);
  EXPECT_TRUE(added.empty());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.NameField()->hasFocus());
}

TEST_F(AddItemDlgTest, CloseEndsTheDialogWithoutAddingTheNameTyped) {
  // The name is filled in first, so an insert on closing would show up in the list.
  dialog.SetState({2, "Rent"});
  QTest::mouseClick(dialog.findChild<QPushButton*>("closeButton"), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(added.empty());
}

}  // namespace
