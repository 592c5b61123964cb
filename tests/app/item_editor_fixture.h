#pragma once
// A new New Zealand workbook (one year from April, GST) in the real frame and statement view, with
// the Edit Item command installed as the application installs it, and the means to drive the editor.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/edit_item_command.h"
#include "app/vantrell_bas_frame.h"
#include "dialogs/edit_item_dlg.h"
#include "tests/app/document_fixture.h"
#include "view/number_edit.h"
#include "view/vantrell_bas_view.h"

class ItemEditorTest : public DocumentTest {
 public:
  void SetUp() override {
    DocumentTest::SetUp();
    regions = {0};
    ASSERT_TRUE(document->OnNewDocument());
    frame = std::make_unique<CVantrellBasFrame>(*document, *recent);
    statement = new CVantrellBasView;
    statement->SetDocument(&document->Workbook(), &document->Settings());
    View::StatementCommands commands;
    InstallEditItemCommand(*frame, *statement, *document, commands);
    statement->SetCommands(std::move(commands));
    frame->SetView(statement);
    frame->resize(1100, 700);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  }

  // Runs `script` on the item editor once it is open; the script ends by closing it.
  void WhenEditorOpens(std::function<void(Dialog::CEdit_Item&)> script) {
    QTimer::singleShot(0, [this, script] {
      auto* editor = qobject_cast<Dialog::CEdit_Item*>(QApplication::activeModalWidget());
      if (!editor) return;
      opened = editor->State();
      script(*editor);
      if (editor->isVisible()) editor->done(QDialog::Rejected);
    });
  }
  static void Type(Dialog::CEdit_Item& editor, int column, int month, const QString& text) {
    CNumberEdit* cell = editor.ValueCell(column, month);
    cell->selectAll();
    QTest::keyClicks(cell, text);
  }
  static void Click(Dialog::CEdit_Item& editor, const char* button) {
    QTest::mouseClick(editor.findChild<QPushButton*>(button), Qt::LeftButton);
  }

  std::unique_ptr<CVantrellBasFrame> frame;
  CVantrellBasView* statement = nullptr;
  Dialog::EditItemState opened;  // the editor's state as it opened
};
