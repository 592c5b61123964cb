#include "app/edit_item_command.h"

#include "app/command_ids.h"
#include "app/main_doc.h"
#include "app/main_frame.h"
#include "app/undo_history.h"
#include "dialogs/edit_item_dlg.h"
#include "view/vantrell_bas_view.h"

void InstallEditItemCommand(CMainFrame& frame, CVantrellBasView& view, CMainDoc& document,
                            View::StatementCommands& commands) {
  frame.SetCommand(Command::EditItem, [&view] { view.OpenItemEditor(); }, [&view] { return view.CanEditItem(); });
  commands.openItemEditor = [&document, &view](const View::ItemEditorRequest& request) {
    RunItemEditor(document, view, request);
  };
}

void RunItemEditor(CMainDoc& document, CVantrellBasView& view, const View::ItemEditorRequest& request) {
  // The editor edits real copies only, never the weighted scenario or the consolidated company.
  if (request.scenario < 0 || request.company < 0) return;
  Dialog::EditItemServices services;
  services.prompts = document.Services().prompts;
  services.markModified = [&document] { document.SetModifiedFlag(true); };
  services.change = [&document](const std::function<void()>& write) {
    // Every save in the editor is an undo step of its own, even within one run of Edit Item, opened
    // before the save is written.
    UndoHistory::Step step(document.History(), "Edit Item", true);
    write();
  };
  services.repaint = [&view] { view.Repaint(); };
  services.showYear = [&view](int yearIndex) { view.SetYearIndex(yearIndex); };
  // A statement of actual figures, or of their variance, is edited in its actual figures.
  const Dialog::EditItemRequest line{request.scenario, request.company,  request.year,
                                     request.lineType, request.position, view.FigureSet() != Layout::FigureSet::kExpected,
                                     request.view};
  Dialog::CEdit_Item editor(document.Workbook(), std::move(services), line, view.window());
  editor.exec();
}
