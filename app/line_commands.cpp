#include "app/line_commands.h"

#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QShortcutEvent>
#include <QTimer>

#include "app/command_ids.h"
#include "app/main_doc.h"
#include "app/main_frame.h"
#include "dialogs/add_item_dlg.h"
#include "dialogs/hide_item_bas_dlg.h"
#include "dialogs/merge_item_dlg.h"
#include "dialogs/unhide_item_bas_dlg.h"
#include "model/errors.h"
#include "model/pert.h"
#include "view/main_view.h"
#include "view/statement_commands.h"

namespace {

void ShowError(CMainDoc& document, const char* text) {
  document.Services().prompts->Ask({"Error", text, Platform::PromptButtons::Ok, Platform::PromptIcon::Error});
}

// Sets the hidden flag of the line an address names in that year of every copy, as every copy has
// the same lines; false when it names none.
bool SetLineHidden(Database::CPERT& pert, const Database::CObjectAddress& line, bool hidden) {
  return pert.SetLineHidden(line.year, line.lineType, line.linePosition, hidden) == 0;
}

// The view changes its selection on mouse and key presses; the toolbar buttons and accelerators
// that act on the selection follow it at once rather than at the next menu opening.
class SelectionWatcher : public QObject {
 public:
  SelectionWatcher(CMainFrame& frame, QObject* parent) : QObject(parent), frame_(frame) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      // Only these events lead to an update. The zero timer puts it off until control returns to
      // the event loop, and having the frame as context drops the call if the frame is destroyed
      // first.
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::KeyPress:
        // After the view has handled the event.
        QTimer::singleShot(0, &frame_, [frame = &frame_] { frame->updateActions(); });
        break;
      default:
        break;
    }
    // The event is passed on, so the view still receives it.
    return QObject::eventFilter(watched, event);
  }

 private:
  CMainFrame& frame_;
};

// Alt+H is both Hide Item's accelerator and the Help menu's mnemonic, Alt+D both Delete Item's and
// the Edit menu's, and Qt gives an ambiguous key to neither reliably. While the command is enabled
// the key runs it; otherwise it opens the menu.
class SharedKeyArbiter : public QObject {
 public:
  SharedKeyArbiter(QAction& command, QObject* parent) : QObject(parent), command_(command) {}

  static void Install(QAction& command, CMainFrame& frame) {
    // The frame is the parent and deletes the arbiter.
    auto* arbiter = new SharedKeyArbiter(command, &frame);
    // Both objects need the filter, because Qt sends the shortcut event to the action for its
    // accelerator and to the menu bar for a mnemonic.
    command.installEventFilter(arbiter);
    frame.menuBar()->installEventFilter(arbiter);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The key is compared as well, since the menu bar also receives the mnemonics of other menus.
    // With Delete Item enabled, Alt+D runs it from either object; Alt+F does not match and goes on
    // to the menu bar.
    if (event->type() == QEvent::Shortcut && command_.isEnabled() &&
        static_cast<QShortcutEvent*>(event)->key() == command_.shortcut()) {
      command_.trigger();
      // Stops the event here, so the menu does not open as well.
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QAction& command_;
};

}  // namespace

bool AddDocumentLine(CMainDoc& document, const QString& name, int lineType) {
  // AddLine returns 0 for success; with any other value the document is left unmarked.
  if (document.Workbook().AddLine(name.toStdString(), lineType) != 0) return false;
  document.SetModifiedFlag(true);
  return true;
}

bool DeleteDocumentLine(CMainDoc& document, int lineType, int position) {
  const Platform::PromptAnswer answer = document.Services().prompts->Ask(
      {"Confirmation", "Are you sure you want to delete the current item?", Platform::PromptButtons::YesNo,
       Platform::PromptIcon::Question});
  // Any answer but Yes leaves before the model is touched.
  if (answer != Platform::PromptAnswer::Yes) return false;
  // Only type and position are set; the other fields keep their defaults.
  Database::CObjectAddress line;
  line.lineType = lineType;
  line.linePosition = position;
  try {
    document.Workbook().RemoveObject(line);
  } catch (const Database::ModelError&) {
    ShowError(document, "Failed to Delete");
    return false;
  }
  document.SetModifiedFlag(true);
  return true;
}

int HideDocumentLine(CMainDoc& document, const Database::CObjectAddress& line, Dialog::Years years) {
  int changed = 0;
  if (years == Dialog::Years::Current) {
    if (SetLineHidden(document.Workbook(), line, true)) ++changed;
  } else if (years == Dialog::Years::All) {
    // Year by year from the first, until the company has no further year.
    Database::CObjectAddress inYear = line;
    for (inYear.year = 0; SetLineHidden(document.Workbook(), inYear, true); ++inYear.year) ++changed;
  }
  // One mark for every year hidden, so that the engine runs once for the whole change.
  if (changed > 0) document.SetModifiedFlag(true);
  return changed;
}

bool UnhideDocumentLine(CMainDoc& document, const Database::CObjectAddress& line, Dialog::Years years) {
  if (!SetLineHidden(document.Workbook(), line, false)) {
    ShowError(document, "Failed to Unhide item");
    return false;
  }
  if (years == Dialog::Years::All) {
    // Every year the line has, from the first.
    Database::CObjectAddress inYear = line;
    for (inYear.year = 0; SetLineHidden(document.Workbook(), inYear, false); ++inYear.year) {
    }
  }
  // One mark for every year unhidden, so that the engine runs once for the whole change.
  document.SetModifiedFlag(true);
  return true;
}

void InstallLineCommands(CMainFrame& frame, CMainDoc& document, CMainView& view, View::StatementCommands& commands) {
  frame.SetCommand(Command::AddItem, [&view] { view.OnAddItem(); }, [&view] { return view.CanAddItem(); });
  frame.SetCommand(Command::MergeItem, [&view] { view.OnMergeItem(); }, [&view] { return view.CanMergeItem(); });
  frame.SetCommand(Command::DeleteItem, [&view] { view.OnDeleteItem(); }, [&view] { return view.CanDeleteItem(); });
  frame.SetCommand(Command::HideItem, [&view] { view.OnHideItem(); }, [&view] { return view.CanHideItem(); });
  frame.SetCommand(Command::UnhideItem, [&view] { view.OnUnhideItem(); }, [&view] { return view.CanUnhideItem(); });
  view.installEventFilter(new SelectionWatcher(frame, &view));
  SharedKeyArbiter::Install(*frame.Action(Command::HideItem), frame);
  SharedKeyArbiter::Install(*frame.Action(Command::DeleteItem), frame);
  // Delete in the statement runs Delete Item, its question and all, as the menu does; elsewhere in
  // the window (a toolbar's text) it stays the text's.
  auto* deleteKey = new QShortcut(QKeySequence::Delete, &view, nullptr, nullptr, Qt::WidgetShortcut);
  QObject::connect(deleteKey, &QShortcut::activated, frame.Action(Command::DeleteItem), &QAction::trigger);

  commands.addItem = [&frame, &document, &view] {
    Dialog::CAdd_Item_dlg dialog(
        [&document, &view](const QString& name, int lineType) {
          AddDocumentLine(document, name, lineType);
          view.update();
        },
        &frame);
    dialog.exec();
  };
  commands.mergeItem = [&frame, &document, &view](int lineType, int position) {
    Dialog::CMerge_Item_dlg dialog(document.Workbook(), view.Copy(), lineType, position, &frame);
    return dialog.exec() == QDialog::Accepted;
  };
  commands.deleteLine = [&document](int lineType, int position) {
    return DeleteDocumentLine(document, lineType, position);
  };
  commands.hideLine = [&frame, &document](const Database::CObjectAddress& line) {
    Dialog::CHide_Item_Bas_dlg dialog(line, &frame);
    if (dialog.exec() != QDialog::Accepted) return false;
    return HideDocumentLine(document, line, dialog.State().years) > 0;
  };
  commands.unhideItems = [&frame, &document, &view](int yearIndex) {
    Database::CObjectAddress year;
    year.view = view.ViewIndex();
    year.scenario = view.ScenarioIndex();
    year.company = view.CompanyIndex();
    year.year = yearIndex;
    Dialog::CUnhide_Item_Bas_dlg dialog(
        document.Workbook(), year,
        [&document, &view](const Database::CObjectAddress& line, Dialog::Years years) {
          if (!UnhideDocumentLine(document, line, years)) return false;
          view.update();
          return true;
        },
        *document.Services().prompts, &frame);
    dialog.exec();
  };
}
