/*
 * Runs the merge dialog against a small workbook and checks its list, its position arithmetic and
 * what its buttons do to the lines. A dialog is built for one selected line and lists the other
 * lines of that type; the entry chosen there is turned back into a line position, and OK merges
 * the selected line into it in both years. The fixture builds a fresh workbook for each test, and
 * the dialog works directly on it, so the tests read the results from the fixture's own copy.
 */
#include "dialogs/merge_item_dlg.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "model/item.h"
#include "model/year.h"
#include "tests/support/workbook_builder.h"

namespace {

using Dialog::CMerge_Item_dlg;
using TestSupport::LineOf;

// Two years with three expenses whose April figures tell them apart.
class MergeItemDlgTest : public ::testing::Test {
 protected:
  MergeItemDlgTest() : pert(TestSupport::NewWorkbook(2010, 3, 12)) {
    pert.AddYear(2011, 3, 12, Database::kCopyExpected);
    for (const char* name : {"Rent", "Power", "Phone"}) pert.AddLine(name, Database::kExpense);
    // Year 0 gets 1001, 1002 and 1003, year 1 gets 2001, 2002 and 2003, so a sum shows which lines
    // and which year went into it.
    for (int year : {0, 1})
      for (int position : {0, 1, 2})
        LineOf(pert, year, Database::kExpense, position).expected[3] = (year + 1) * 1000 + position + 1;
  }
  static QStringList Entries(const QListWidget& list) {
    QStringList entries;
    for (int i = 0; i < list.count(); ++i) entries << list.item(i)->text();
    return entries;
  }
  static void Click(const QDialog& dialog, const char* button) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
  }
  QStringList Names(int year) const {
    QStringList names;
    for (int p = 0; p < TestSupport::YearOf(pert, year).LineCount(Database::kExpense); ++p)
      names << QString::fromStdString(LineOf(pert, year, Database::kExpense, p).name);
    return names;
  }

  Database::CPERT pert;
};

TEST_F(MergeItemDlgTest, ListsTheOtherLinesOfTheTypeInPositionOrder) {
  CMerge_Item_dlg dialog(pert, {}, Database::kExpense, 1);
  EXPECT_EQ(dialog.windowTitle(), "Merge Item");
  EXPECT_EQ(Entries(*dialog.List()), (QStringList{"Rent", "Phone"}));
  // -1 means that no entry is chosen yet, which differs from 0, the first entry.
  EXPECT_EQ(dialog.State().chosen, -1);
}

TEST_F(MergeItemDlgTest, AnEntryNamesTheLineAtItsPositionOrTheOneAfter) {
  struct Case {
    int chosen, selected, target;
  };
  for (Case c : {Case{0, 1, 0}, Case{1, 1, 2}, Case{0, 0, 1}, Case{1, 2, 1}, Case{2, 2, 3}})
    EXPECT_EQ(Dialog::MergeTargetPosition(c.chosen, c.selected), c.target) << c.chosen << " " << c.selected;
}

TEST_F(MergeItemDlgTest, OkAddsTheSelectedLineIntoTheChosenOneInEveryYear) {
  // The entry just below the selected line is the line at the selected position + 1.
  CMerge_Item_dlg dialog(pert, {}, Database::kExpense, 0);
  dialog.show();
  // Entry 0 is "Power" here, because "Rent" at position 0 is the selected line and is not listed.
  dialog.SetState({0});
  Click(dialog, "okButton");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  for (int year : {0, 1}) {
    EXPECT_EQ(Names(year), (QStringList{"Power", "Phone"})) << year;
    // The sum of the first two lines: 1001 + 1002 = 2003 in year 0 and 2001 + 2002 = 4003 in year
    // 1. The merged line now stands at position 0 because "Rent" is gone.
    EXPECT_EQ(LineOf(pert, year, Database::kExpense, 0).expected[3], 2 * (year + 1) * 1000 + 1 + 2) << year;
    EXPECT_EQ(LineOf(pert, year, Database::kExpense, 1).expected[3], (year + 1) * 1000 + 3) << year;
  }
}

TEST_F(MergeItemDlgTest, OkWithoutAChoiceEndsWithOkAndCancelEndsWithout) {
  struct Case {
    const char* button;
    QDialog::DialogCode result;
  };
  for (Case c : {Case{"okButton", QDialog::Accepted}, Case{"cancelButton", QDialog::Rejected}}) {
    CMerge_Item_dlg dialog(pert, {}, Database::kExpense, 2);
    dialog.show();
    // Cancel gets a valid choice first, so the unchanged names show that Cancel itself prevents
    // the merge, not the lack of a choice.
    if (c.result == QDialog::Rejected) dialog.SetState({0});
    Click(dialog, c.button);
    EXPECT_EQ(dialog.result(), c.result);
    EXPECT_EQ(Names(0), (QStringList{"Rent", "Power", "Phone"}));
  }
}

}  // namespace
