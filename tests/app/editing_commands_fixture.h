#pragma once
// A document with its real frame and statement view and the year, tax and display commands
// installed, whose dialogs are run by scripts: each script fills a dialog's controls and presses its
// buttons as a user would; a dialog without a script is cancelled.
#include <QDialog>
#include <deque>
#include <functional>

#include "app/command_ids.h"
#include "app/tax_display_commands.h"
#include "app/vantrell_bas_frame.h"
#include "app/year_commands.h"
#include "tests/app/document_fixture.h"
#include "tests/dialogs/dialog_script.h"
#include "view/vantrell_bas_view.h"

class EditingCommandsTest : public DocumentTest {
 public:
  using Script = std::function<void(QDialog&)>;

 protected:

  void SetUp() override {
    DocumentTest::SetUp();
    frame = std::make_unique<CVantrellBasFrame>(*document, *recent);
    statementView = new CVantrellBasView;
    statementView->SetDocument(&document->Workbook(), &document->Settings());
    auto runDialog = [this](QDialog& dialog) { return RunScript(dialog); };
    InstallYearCommands(*frame, *document, *statementView, commands, runDialog);
    InstallTaxAndDisplayCommands(*frame, *document, *statementView, commands, runDialog);
    statementView->SetCommands(commands);
    frame->SetView(statementView);
    regions = {0};
    ASSERT_TRUE(document->OnNewDocument());
  }

  void TearDown() override {
    EXPECT_TRUE(scripts.empty()) << scripts.size() << " dialog scripts were not used";
  }

  int RunScript(QDialog& dialog) {
    dialogTitles.push_back(dialog.windowTitle());
    dialog.show();
    if (!scripts.empty()) {
      Script script = std::move(scripts.front());
      scripts.pop_front();
      script(dialog);
    }
    dialog.hide();
    return dialog.result();
  }

  // Replaces the document's workbook, as opening a file would, and shows its first year.
  void UseWorkbook(Database::CPERT pert) {
    // As the document does for a workbook of its own: recalculated, then announced.
    document->Workbook() = std::move(pert);
    document->Workbook().Recalculate();
    emit document->documentChanged({.figures = true});
    statementView->SetYearIndex(0);
    frame->updateActions();
  }
  void ShowYear(int index) {
    statementView->SetYearIndex(index);
    frame->updateActions();
  }
  void Run(int command) {
    frame->updateActions();
    frame->Action(command)->trigger();
  }
  bool Enabled(int command) {
    frame->updateActions();
    return frame->Action(command)->isEnabled();
  }
  Database::CPERT& Pert() { return document->Workbook(); }

  std::unique_ptr<CVantrellBasFrame> frame;
  CVantrellBasView* statementView = nullptr;  // owned by the frame
  View::StatementCommands commands;
  std::deque<Script> scripts;
  QStringList dialogTitles;
};
