/*
 * Runs the Edit Item command through the frame, the statement view and the editor, then looks for
 * the typed figures in the workbook read back from the saved file. An editing test hands its
 * script to WhenEditorOpens first, then triggers the action or double-clicks a row, and calls
 * SavedStatement last. Amounts are typed in units and compared in hundredths, so 1500 becomes
 * 150000.
 */
#include "app/edit_item_command.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/command_ids.h"
#include "app/vantrell_bas_frame.h"
#include "dialogs/edit_item_dlg.h"
#include "model/bank.h"
#include "model/item.h"
#include "tests/app/item_editor_fixture.h"
#include "view/layout/statement_builder.h"
#include "view/number_edit.h"
#include "view/vantrell_bas_view.h"

namespace {

using Dialog::CEdit_Item;

// Month indices count from January as 0. The workbook's year starts in April, so (kApr + k) % 12
// runs from 3 to 11, wraps to 0 and ends at March.
constexpr int kApr = 3, kMay = 4, kJun = 5, kMar = 2;

class EditItemCommandTest : public ItemEditorTest {
 protected:
  // The workbook as the saved file holds it, recalculated, and the statement of its first year.
  Layout::StatementPage SavedStatement() {
    // DoSaveAs() takes its path from the scripted file dialog, so the answer has to be queued
    // before the call.
    const QString path = Scratch("edited.cfb");
    fileDialogs.answers = {path};
    EXPECT_TRUE(document->DoSaveAs());
    Database::DocumentSettings settings;
    saved = Database::CPERT();
    EXPECT_EQ(Database::ReadWorkbook(Contents(path), settings, saved).status, Database::ReadStatus::Ok);
    saved.Recalculate();
    return Layout::BuildStatement(saved, {}, 0);
  }
  // Matches the whole label, leading spaces included, and returns the first hit. The reference
  // points into page, so the caller has to keep the page alive while it uses the row.
  static const Layout::StatementRow& Row(const Layout::StatementPage& page, const std::string& label) {
    for (const Layout::StatementRow& row : page.rows)
      if (row.label == label) return row;
    throw std::runtime_error("no row " + label);
  }
  void DoubleClickRow(int group, int index) {
    // repaint() paints before it returns, whereas update() would wait for the event loop, and the
    // hit rectangles are read straight afterwards.
    statement->repaint();
    const Layout::Rect rect = statement->State().layout.page.geometry.hitRects.at(group).at(index);
    const QPoint point(rect.left + 5, (rect.top + rect.bottom) / 2);
    QTest::mouseClick(statement, Qt::LeftButton, {}, point);
    QTest::mouseDClick(statement, Qt::LeftButton, {}, point);
  }

  // A member, so that tests can also check what the returned page leaves out, such as odRate or
  // the actual figures.
  Database::CPERT saved;
};

TEST_F(EditItemCommandTest, EditItemWithoutASelectionOpensTheBankLineAndTheFiguresReachTheFile) {
  QAction* editItem = frame->Action(Command::EditItem);
  ASSERT_TRUE(editItem->isEnabled());
  WhenEditorOpens([](CEdit_Item& editor) {
    auto* opening = editor.findChild<CNumberEdit*>("openingBalance");
    // Selected first so that the typed digits replace the figure already in the field instead of
    // joining it.
    opening->selectAll();
    QTest::keyClicks(opening, "1500");
    // Row 0 is the limit, row 1 the rate and row 3 the adjustment; 2,000 is typed with its
    // separator and arrives as 200000.
    Type(editor, 0, kApr, "2,000");
    Type(editor, 1, kApr, "12");
    Type(editor, 3, kMay, "-250.5");
    Click(editor, "saveAndClose");
  });
  editItem->trigger();
  EXPECT_EQ(opened.lineType, Database::kBankAccount);
  EXPECT_EQ(opened.position, 0);
  EXPECT_TRUE(document->IsModified());

  const Layout::StatementPage page = SavedStatement();
  EXPECT_EQ(Row(page, "Opening Balance").amounts[kApr], 150000);
  EXPECT_EQ(Row(page, "O/D Limit").amounts[kApr], 200000);
  EXPECT_EQ(Row(page, "Adjustment").amounts[kMay], -25050);
  // The rate is held in hundredths too: 12 typed becomes 1200.
  EXPECT_EQ(saved.GetView(0).GetScenario(0).GetCompany(0).GetYear(0).Bank()->odRate[kApr], 1200);
}

TEST_F(EditItemCommandTest, OnTheActualStatementTheEditorOpensOnTheActualFiguresAndTheyReachTheFile) {
  statement->SetFigureSet(Layout::FigureSet::kActual);
  WhenEditorOpens([](CEdit_Item& editor) {
    EXPECT_TRUE(editor.findChild<QRadioButton*>("actualFigures")->isChecked());
    auto* opening = editor.findChild<CNumberEdit*>("openingBalance");
    opening->selectAll();
    QTest::keyClicks(opening, "300");
    Type(editor, 3, kMay, "-20.25");
    Click(editor, "saveAndClose");
  });
  frame->Action(Command::EditItem)->trigger();
  EXPECT_TRUE(opened.actual);
  // Called to fill saved; the page it returns shows the forecast, so the actual one is built
  // separately below.
  SavedStatement();
  const Layout::StatementPage actual = Layout::BuildStatement(saved, {}, 0, Layout::FigureSet::kActual);
  EXPECT_EQ(Row(actual, "Opening Balance").amounts[kApr], 30000);
  EXPECT_EQ(Row(actual, "Adjustment").amounts[kMay], -2025);
  // April closes at the opening 30000 and May takes off 2025, which leaves 27975.
  EXPECT_EQ(Row(actual, "Closing Bank Balance").amounts[kMay], 27975);
  const Layout::StatementPage expected = Layout::BuildStatement(saved, {}, 0);
  EXPECT_EQ(Row(expected, "Opening Balance").amounts[kApr], 0) << "the forecast is untouched";
  EXPECT_EQ(Row(expected, "Adjustment").amounts[kMay], 0);
}

TEST_F(EditItemCommandTest, ADoubleClickedRowOpensItsLineAndPercentagesOfIncomeReachTheStatement) {
  document->Workbook().AddLine("Sales", Database::kIncome);
  document->Workbook().AddLine("Rent", Database::kExpense);
  emit document->documentChanged({.figures = true});  // as the Add Item command announces its lines
  // Twelve months of sales, 1,000.00 more each month.
  WhenEditorOpens([](CEdit_Item& editor) {
    // The last pass, k = 11, gives (3 + 11) % 12 = 2, so March gets 12000.
    for (int k = 0; k < 12; ++k) Type(editor, 0, (kApr + k) % 12, QString::number(1000 * (k + 1)));
    Click(editor, "saveAndClose");
  });
  DoubleClickRow(0, 0);
  EXPECT_EQ(opened.lineType, Database::kIncome);
  // Rent: 500.00 in April, 10 % of income in May and June.
  WhenEditorOpens([](CEdit_Item& editor) {
    Type(editor, 0, kApr, "500");
    editor.PercentBox(kMay)->click();
    editor.PercentBox(kJun)->click();
    Type(editor, 0, kMay, "10");
    Type(editor, 0, kJun, "10");
    Click(editor, "saveAndClose");
  });
  // Group 0 held the income line; the expense line is the first row of group 2.
  DoubleClickRow(2, 0);
  EXPECT_EQ(opened.lineType, Database::kExpense);

  const Layout::StatementPage page = SavedStatement();
  const Layout::StatementRow& sales = Row(page, "Sales");
  for (int k = 0; k < 12; ++k) EXPECT_EQ(sales.amounts[(kApr + k) % 12], 100000 * (k + 1));
  EXPECT_EQ(sales.amounts[kMar], 1200000);
  const Layout::StatementRow& rent = Row(page, "Rent");
  EXPECT_EQ(rent.amounts[kApr], 50000);
  EXPECT_EQ(rent.amounts[kMay], 20000);  // 10 % of 2,000.00
  EXPECT_EQ(rent.amounts[kJun], 30000);
}

TEST_F(EditItemCommandTest, ALoansAdvancesAndPaymentsReachTheStatement) {
  document->Workbook().AddLine("Mortgage", Database::kLoan);
  WhenEditorOpens([](CEdit_Item& editor) {
    Click(editor, "nextItem");  // from the bank line on to the loan
    ASSERT_EQ(editor.State().lineType, Database::kLoan);
    auto* opening = editor.findChild<CNumberEdit*>("openingBalance");
    opening->selectAll();
    QTest::keyClicks(opening, "12000");
    Type(editor, 0, kMay, "5000");
    Type(editor, 1, kApr, "12");
    Type(editor, 2, kApr, "500");
    Click(editor, "saveAndClose");
  });
  frame->Action(Command::EditItem)->trigger();

  const Layout::StatementPage page = SavedStatement();
  EXPECT_EQ(Row(page, "   Opening Balance").amounts[kApr], 1200000);
  EXPECT_EQ(Row(page, "   Advance").amounts[kMay], 500000);
  // A year's interest at 12 % on 12,000.00 is 1,440.00, and April bears a twelfth of it, 120.00.
  EXPECT_EQ(Row(page, "   Interest").amounts[kApr], 12000);
  EXPECT_EQ(Row(page, "   Payments").amounts[kApr], -50000);  // shown as money out
  // 1200000 + 12000 interest - 50000 paid; the advance comes only in May.
  EXPECT_EQ(Row(page, "   Closing Balance").amounts[kApr], 1162000);
}

TEST_F(EditItemCommandTest, EditItemIsDisabledOnTheGraphPage) {
  // Years are indexed from 0, so the index equal to YearCount() is one past the last year and
  // selects the graph page. updateActions() has to follow each page change before the action's
  // state is read.
  statement->SetYearIndex(document->Workbook().YearCount());
  frame->updateActions();
  EXPECT_FALSE(frame->Action(Command::EditItem)->isEnabled());
  statement->SetYearIndex(0);
  frame->updateActions();
  EXPECT_TRUE(frame->Action(Command::EditItem)->isEnabled());
}

}  // namespace
