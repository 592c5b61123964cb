/*
 * Connects the undo history to the frame's actions and to the view's year tabs. Commands go from
 * the actions to the history, and its signals come back to rename the actions, refresh their
 * enabled state and select a year.
 */
#include "app/undo_commands.h"

#include <QAction>

#include "app/command_ids.h"
#include "app/main_doc.h"
#include "app/main_frame.h"
#include "app/undo_history.h"
#include "view/shown_page.h"
#include "view/vantrell_bas_view.h"

namespace {

// With the step "Add Item", the undo action's text becomes "&Undo Add Item", a tab and "Ctrl+Z";
// the tooltip leaves out the mnemonic and the shortcut.
void Rename(QAction* action, const QString& verb, const QString& step, const QString& shortcut) {
  const QString what = step.isEmpty() ? verb : verb + " " + step;
  action->setText("&" + what + "\t" + shortcut);
  action->setToolTip(what);
}

}  // namespace

void InstallUndoCommands(CMainFrame& frame, UndoHistory& history) {
  frame.SetCommand(Command::Undo, [&history] { history.Undo(); }, [&history] { return history.CanUndo(); });
  frame.SetCommand(Command::Redo, [&history] { history.Redo(); }, [&history] { return history.CanRedo(); });
  QAction* undo = frame.Action(Command::Undo);
  QAction* redo = frame.Action(Command::Redo);
  // Both key sequences trigger redo, though the menu text names only Ctrl+Y.
  redo->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
  auto update = [&frame, &history, undo, redo] {
    Rename(undo, "Undo", history.UndoName(), "Ctrl+Z");
    Rename(redo, "Redo", history.RedoName(), "Ctrl+Y");
    frame.updateActions();
  };
  // With the frame as context, the connection ends when the frame is destroyed.
  QObject::connect(&history, &UndoHistory::stepsChanged, &frame, update);
  // Sets the names and enabled state now, as no signal has come yet.
  update();
}

void ShowTheYearOfEachStep(CMainDoc& document, CVantrellBasView& view) {
  UndoHistory& history = document.History();
  // The history calls this when it closes a step, so the view must still exist then.
  history.SetShownYear([&view] { return view.YearIndex(); });
  QObject::connect(&history, &UndoHistory::yearShown, &view, [&document, &view](int yearIndex) {
    // The year may be gone with the step (an added year taken back): the view keeps its own tab then.
    if (yearIndex < View::YearCount(document.Workbook(), view.Copy()) && yearIndex != view.YearIndex()) view.SetYearIndex(yearIndex);
  });
}
