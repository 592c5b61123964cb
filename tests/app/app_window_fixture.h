#pragma once
// The whole application with its window shown, its dialogs answered by scripts acting on them as a
// user would, and the helpers that reach its rows and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/vantrell_app.h"
#include "app/vantrell_bas_doc.h"
#include "app/vantrell_bas_frame.h"
#include "model/year.h"
#include "platform/file_reader.h"
#include "tests/support/gui_test.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/workbook_builder.h"
#include "view/layout/row_groups.h"
#include "view/shown_page.h"
#include "view/vantrell_bas_view.h"

namespace AppWindow {

using TestSupport::YearOf;

// Acts on the modal dialog of class D that the next command opens, once it is shown; a dialog the
// act left open (a failed assertion) is then closed, so that the test goes on.
template <class D>
class OnModal {
 public:
  explicit OnModal(std::function<void(D&)> act) {
    QObject::connect(&poll_, &QTimer::timeout, [this, act] {
      auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
      if (!dialog) return;
      poll_.stop();
      ++runs_;
      act(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    poll_.start(0);
  }
  int Runs() const { return runs_; }

 private:
  QTimer poll_;
  int runs_ = 0;
};

inline void Click(const QWidget& dialog, const char* button) {
  QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
}

inline void ClickRadio(QRadioButton* radio) { QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2)); }

inline QStringList LineNames(const Database::CYear& year, int lineType) {
  QStringList names;
  for (int p = 0; p < year.LineCount(lineType); ++p) names << QString::fromStdString(year.GetLine(lineType, p).name);
  return names;
}

// The whole application on a new New Zealand workbook (one year, GST), its window shown.
class AppWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestSupport::ResetUserState();
    AppServices services;
    services.prompts = &prompts;
    services.fileDialogs = &fileDialogs;
    services.chooseRegion = [](int) { return 0; };
    services.now = [] { return QDateTime(QDate(2024, 5, 1), QTime(12, 0)); };
    services.registerFileType = false;
    services.runUpdateCheck = [] { return false; };
    app = std::make_unique<CVantrellApp>(services);
    ASSERT_TRUE(app->InitInstance({}));
    frame = app->Frame();
    document = app->Document();
    view = static_cast<CVantrellBasView*>(frame->centralWidget());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    view->setFocus();
    Draw();
  }

  Database::CPERT& Workbook() { return document->Workbook(); }
  Database::CYear& Year(int index = 0) { return YearOf(Workbook(), index); }
  void Draw() { view->repaint(); }
  QAction* Action(int id) const { return frame->Action(id); }

  // A point on the label of the statement row that shows a line.
  QPoint RowOf(int lineType, int position) {
    Draw();
    const auto& rects = view->State().layout.page.geometry.hitRects;
    const bool tax = View::HasTaxType(Workbook(), view->Copy());
    for (int group = 0; group < static_cast<int>(rects.size()); ++group)
      for (int row = 0; row < static_cast<int>(rects[group].size()); ++row) {
        std::optional<Layout::LineRef> line = Layout::LineOfRow(Year(view->YearIndex()), tax, group, row);
        const Layout::Rect& rect = rects[group][row];
        if (line && *line == Layout::LineRef{lineType, position} && rect.right > rect.left)
          return QPoint(rect.left + 5, rect.top + 3);
      }
    ADD_FAILURE() << "no row shows line " << lineType << "/" << position;
    return {};
  }
  // Selects a line's row with the mouse; the commands' states follow.
  void Select(int lineType, int position) {
    QTest::mouseClick(view, Qt::LeftButton, {}, RowOf(lineType, position));
    Draw();
    QCoreApplication::processEvents();
    ASSERT_EQ(view->SelectedLineType(), lineType);
  }
  // Keys reach the window's accelerators only while it is the active window, which it becomes
  // again after each dialog.
  void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::AltModifier) {
    frame->activateWindow();
    QTRY_VERIFY(frame->isActiveWindow());
    QTest::keyClick(view, key, modifiers);
    Draw();
  }
  void AddLines(int lineType, std::initializer_list<const char*> names) {
    for (const char* name : names) ASSERT_EQ(Workbook().AddLine(name, lineType), 0);
    emit document->documentChanged({.figures = true});  // as a command announces its change
    Draw();
  }

  TestSupport::ScriptedPrompts prompts;
  Platform::ScriptedFileDialogs fileDialogs;
  std::unique_ptr<CVantrellApp> app;
  CVantrellBasFrame* frame = nullptr;
  CVantrellBasDoc* document = nullptr;
  CVantrellBasView* view = nullptr;
};

}  // namespace AppWindow
