/*
 * Runs the unhide dialog over an in-memory workbook, clicking real widgets and then checking both
 * the list and the model's hidden flags. Tests hide lines first and open the dialog afterwards,
 * because its rows reflect the flags as they stood on opening. The callback given to the dialog
 * plays the document's part: it records the request, then clears flags or refuses. The dialog
 * lists its lines afresh after a success, so a test can follow one click from the request through
 * the model to the remaining rows.
 */
#include "dialogs/unhide_item_bas_dlg.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "model/year.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/workbook_builder.h"

namespace {

using Dialog::CUnhide_Item_Bas_dlg;
using Dialog::Years;
using TestSupport::YearOf;

// Reads the flag from the workbook itself, so a check does not depend on what the dialog's list
// shows.
bool Hidden(const Database::CPERT& pert, int year, int lineType, int position) {
  return YearOf(pert, year).GetLine(lineType, position).GetHidden();
}

// Three years from April 2010 with two income lines, an expense and a loan.
class UnhideItemDlgTest : public ::testing::Test {
 protected:
  UnhideItemDlgTest() : pert(TestSupport::NewWorkbook(2010, 3, 12)) {
    pert.AddYear(2011, 3, 12, Database::kCopyExpected);
    pert.AddYear(2012, 3, 12, Database::kCopyExpected);
    // Positions count from zero within a type: Sales is income 0, Fees income 1, and Rent and Car
    // loan are each 0 of their own type.
    pert.AddLine("Sales", Database::kIncome);
    pert.AddLine("Fees", Database::kIncome);
    pert.AddLine("Rent", Database::kExpense);
    pert.AddLine("Car loan", Database::kLoan);
  }
  // The year is an index, so 0 is the year from April 2010 and 2 the one from April 2012.
  void Hide(int year, int lineType, int position) { YearOf(pert, year).GetLine(lineType, position).SetHidden(true); }

  // The dialog on a year, whose unhide clears the flags as the document does and records what it was
  // asked.
  std::unique_ptr<CUnhide_Item_Bas_dlg> Open(int year) {
    Database::CObjectAddress address;
    address.view = address.scenario = address.company = 0;
    address.year = year;
    auto dialog = std::make_unique<CUnhide_Item_Bas_dlg>(
        pert, address,
        [this](const Database::CObjectAddress& line, Years years) {
          // Recorded before the success check, so that a refused request is still counted.
          unhidden.push_back({line, years});
          if (!unhideSucceeds) return false;
          pert.Resolve(line).SetHidden(false);
          Database::CObjectAddress inYear = line;
          if (years == Years::All)
            for (inYear.year = 0; inYear.year < 3; ++inYear.year) pert.Resolve(inYear).SetHidden(false);
          return true;
        },
        prompts);
    // Without this the isVisible() checks could not hold.
    dialog->show();
    return dialog;
  }
  static QStringList Rows(const QTreeWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
      rows << list.topLevelItem(i)->text(0) + "|" + list.topLevelItem(i)->text(1);
    return rows;
  }
  // Finds the button by object name, so renaming the widget breaks the tests even if its caption
  // stays the same.
  static void ClickUnhide(const QDialog& dialog) {
    QTest::mouseClick(dialog.findChild<QPushButton*>("unhideButton"), Qt::LeftButton);
  }

  Database::CPERT pert;
  TestSupport::ScriptedPrompts prompts;
  std::vector<std::pair<Database::CObjectAddress, Years>> unhidden;
  bool unhideSucceeds = true;
};

// The lines are hidden in the order loan, income, expense, so a list in order of hiding would
// fail.
TEST_F(UnhideItemDlgTest, ListsTheYearsHiddenLinesByTypeThenPosition) {
  Hide(1, Database::kLoan, 0);
  Hide(1, Database::kIncome, 1);
  Hide(1, Database::kExpense, 0);
  Hide(0, Database::kIncome, 0);  // another year's
  auto dialog = Open(1);
  EXPECT_EQ(dialog->windowTitle(), "Unhide");
  EXPECT_EQ(dialog->List()->headerItem()->text(0), "Item");
  EXPECT_EQ(dialog->List()->headerItem()->text(1), "Type");
  EXPECT_EQ(Rows(*dialog->List()), (QStringList{"Fees|Income", "Rent|Expense", "Car loan|Loan"}));
  EXPECT_EQ(dialog->State().years, Years::Current);
  EXPECT_EQ(dialog->State().selectedRow, -1);
  EXPECT_TRUE(dialog->findChild<QPushButton*>("exitButton")->isDefault());
  EXPECT_EQ(dialog->findChild<QPushButton*>("exitButton")->text(), "E&xit");
}

TEST_F(UnhideItemDlgTest, WithNoHiddenLineTheListIsEmptyAndUnhideDoesNothing) {
  Hide(0, Database::kIncome, 0);
  auto dialog = Open(2);
  EXPECT_EQ(dialog->List()->topLevelItemCount(), 0);
  ClickUnhide(*dialog);
  EXPECT_TRUE(unhidden.empty());
  EXPECT_TRUE(prompts.Asked().empty());
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(UnhideItemDlgTest, CurrentUnhidesTheSelectedLineInTheYearShownOnly) {
  for (int year : {0, 1, 2}) Hide(year, Database::kExpense, 0);
  Hide(1, Database::kLoan, 0);
  auto dialog = Open(1);
  // Item views take mouse events on their viewport, and visualItemRect() is in viewport
  // coordinates. Row 0 is Rent, as expenses come before loans.
  QTest::mouseClick(dialog->List()->viewport(), Qt::LeftButton, {},
                    dialog->List()->visualItemRect(dialog->List()->topLevelItem(0)).center());
  ASSERT_EQ(dialog->State().selectedRow, 0);
  ClickUnhide(*dialog);
  EXPECT_FALSE(Hidden(pert, 1, Database::kExpense, 0));
  EXPECT_TRUE(Hidden(pert, 0, Database::kExpense, 0));
  EXPECT_TRUE(Hidden(pert, 2, Database::kExpense, 0));
  EXPECT_EQ(Rows(*dialog->List()), (QStringList{"Car loan|Loan"}));
  EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open for the next line";
}

// Fees is hidden in years 0 and 2 but not in 1, which the request must pass over without trouble.
TEST_F(UnhideItemDlgTest, AllUnhidesTheLineInEveryYearHiddenOrNot) {
  Hide(0, Database::kIncome, 1);
  Hide(2, Database::kIncome, 1);
  auto dialog = Open(2);
  dialog->SetState({Years::All, 0});
  ClickUnhide(*dialog);
  for (int year : {0, 1, 2}) EXPECT_FALSE(Hidden(pert, year, Database::kIncome, 1)) << year;
  // One request names the line in the year shown and asks for every year, so that the document
  // makes one change of it.
  ASSERT_EQ(unhidden.size(), 1u);
  const auto& [line, years] = unhidden.front();
  // Year index 2, line type 0 (income) and position 1, which is Fees.
  EXPECT_EQ(std::make_tuple(line.year, line.lineType, line.linePosition), std::make_tuple(2, 0, 1));
  EXPECT_EQ(years, Years::All);
  EXPECT_EQ(dialog->List()->topLevelItemCount(), 0);
}

// The callback returns false and leaves the flags alone. A single recorded request shows that
// Years::All is not retried year by year.
TEST_F(UnhideItemDlgTest, AFailedUnhideKeepsTheRowAndGoesNoFurther) {
  Hide(0, Database::kLoan, 0);
  unhideSucceeds = false;
  auto dialog = Open(0);
  dialog->SetState({Years::All, 0});
  ClickUnhide(*dialog);
  EXPECT_EQ(unhidden.size(), 1u);
  EXPECT_EQ(dialog->List()->topLevelItemCount(), 1);
}

TEST_F(UnhideItemDlgTest, ARowWhoseLineIsNoLongerHiddenFails) {
  Hide(0, Database::kLoan, 0);
  auto dialog = Open(0);
  // Clears the flag behind the open dialog, whose row is now stale. The dialog must notice this
  // before it calls the callback, hence no request and one error prompt.
  YearOf(pert, 0).GetLine(Database::kLoan, 0).SetHidden(false);
  dialog->SetState({Years::Current, 0});
  ClickUnhide(*dialog);
  EXPECT_TRUE(unhidden.empty());
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].caption, "Error");
  EXPECT_EQ(prompts.Asked()[0].text, "Failed to Unhide");
  EXPECT_EQ(prompts.Asked()[0].buttons, Platform::PromptButtons::Ok);
}

}  // namespace
