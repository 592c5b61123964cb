#pragma once
// A statement view on a small workbook, shown off screen, with every command it raises recorded.
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <vector>

#include "model/bank.h"
#include "model/item.h"
#include "model/pert.h"
#include "model/workbook_file.h"
#include "tests/support/workbook_builder.h"
#include "view/layout/row_groups.h"
#include "view/vantrell_bas_view.h"

// What the view asked of the frame and the commands.
struct CommandLog {
  int modified = 0;
  std::vector<int> editedYears;
  std::vector<View::ItemEditorRequest> editorRequests;
  std::vector<View::StatementMenu> menus;
  int zoomNext = 0, zoomPrevious = 0;
  std::vector<std::pair<int, int>> deletions;
  std::vector<Database::CObjectAddress> hidings;
  std::vector<std::pair<int, int>> merges;
  int addItem = 0, setupTax = 0;
  std::vector<int> unhideYears;
  bool commandsSucceed = true;
};

class StatementViewTest : public ::testing::Test {
 protected:
  // Year 2010 from April: income "Sales" and "Fees", expense "Rent", and the bank account line.
  StatementViewTest() : pert(TestSupport::NewWorkbook(2010, 3, 12)) {
    pert.AddLine("Sales", Database::kIncome);
    pert.AddLine("Fees", Database::kIncome);
    pert.AddLine("Rent", Database::kExpense);
    settings.lastModified = 1'300'000'000;
  }

  void AddTaxType() {
    pert.AddTaxType("GST", 3, 2, 1, false);
  }

  // Shows the view at a size and draws it once, so that its geometry is known.
  void Show(int width = 1000, int height = 600) {
    pert.Recalculate();
    view.SetDocument(&pert, &settings);
    view.SetCommands(Recording());
    view.resize(width, height);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    Draw();
  }

  void Draw() { view.repaint(); }
  // After the test edited the workbook or its settings: the workbook is recalculated and the change
  // announced, as the document does for every edit, and the view drawn.
  void Changed() {
    pert.Recalculate();
    view.DocumentChanged({.figures = true, .display = true, .marked = true});
    Draw();
  }
  QImage Picture() { return view.grab().toImage(); }
  const View::StatementViewState& State() const { return view.State(); }

  Layout::Rect RowRect(int group, int index) const {
    return State().layout.page.geometry.hitRects.at(group).at(index);
  }
  static QPoint Centre(const Layout::Rect& rect) {
    return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  }
  // A point on a row's label, inside the Description column.
  QPoint OnRow(int group, int index) const {
    const Layout::Rect rect = RowRect(group, index);
    return QPoint(rect.left + 5, (rect.top + rect.bottom) / 2);
  }
  QPoint OnTab(int tab) const { return Centre(State().layout.frame.tabs.at(tab)); }

  void Click(QPoint point, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseClick(&view, button, keys, point);
    Draw();
  }
  // As the window system delivers it: a click, then the double click and its release.
  void DoubleClick(QPoint point) {
    QTest::mouseClick(&view, Qt::LeftButton, {}, point);
    QTest::mouseDClick(&view, Qt::LeftButton, {}, point);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, point);
    Draw();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers keys = {}) {
    QTest::keyClick(&view, key, keys);
    Draw();
  }
  // Presses on `from`, moves the pointer through `to` and releases it there.
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    QTest::mouseMove(&view, QPoint(from.x(), (from.y() + to.y()) / 2));
    QTest::mouseMove(&view, to);
    Draw();
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    Draw();
  }

  std::pair<int, int> SelectedLine() const { return {view.SelectedLineType(), view.SelectedLinePosition()}; }
  // The row group and row of a selected row; kNoRow when no row is selected.
  static constexpr std::pair<int, int> kNoRow{-1, -1};
  std::pair<int, int> Selection() const { return {State().selectedGroup, State().selectedRow}; }
  Database::CYear& Year(int index = 0) { return TestSupport::YearOf(pert, index); }
  std::string LineName(int lineType, int position, int year = 0) {
    return Year(year).GetLine(lineType, position).name;
  }

  Database::CPERT pert;
  Database::DocumentSettings settings;
  CommandLog log;
  CVantrellBasView view;

 private:
  View::StatementCommands Recording() {
    View::StatementCommands commands;
    // As the document does for a mark: the workbook is recalculated and the change announced to the view.
    commands.markModified = [this] {
      ++log.modified;
      pert.Recalculate();
      view.DocumentChanged({.figures = true, .marked = true});
    };
    commands.editYear = [this](int year) { log.editedYears.push_back(year); };
    commands.openItemEditor = [this](const View::ItemEditorRequest& request) { log.editorRequests.push_back(request); };
    commands.showContextMenu = [this](View::StatementMenu menu, QPoint) { log.menus.push_back(menu); };
    commands.zoomNext = [this] { ++log.zoomNext; };
    commands.zoomPrevious = [this] { ++log.zoomPrevious; };
    commands.deleteLine = [this](int type, int position) {
      log.deletions.emplace_back(type, position);
      return log.commandsSucceed;
    };
    commands.hideLine = [this](const Database::CObjectAddress& line) {
      log.hidings.push_back(line);
      return log.commandsSucceed;
    };
    commands.addItem = [this] { ++log.addItem; };
    commands.setupTax = [this] { ++log.setupTax; };
    commands.unhideItems = [this](int year) { log.unhideYears.push_back(year); };
    commands.mergeItem = [this](int type, int position) {
      log.merges.emplace_back(type, position);
      return log.commandsSucceed;
    };
    return commands;
  }
};
