#pragma once
// CMainView: the statement view's shared base. It holds the view's state, reaches the document's
// workbook and display settings, answers the line queries the commands ask, and holds the item
// commands with the rules that enable them.
#include <QWidget>

#include "platform/document_change.h"
#include "view/statement_commands.h"
#include "view/statement_view_state.h"

namespace Database {
class CPERT;
struct DocumentSettings;
}  // namespace Database

class CMainView : public QWidget {
  Q_OBJECT
 public:
  explicit CMainView(QWidget* parent = nullptr);

  // The workbook and display settings shown; both live in the document, which outlives the view.
  void SetDocument(Database::CPERT* workbook, const Database::DocumentSettings* settings);
  // The document's one notification of a change, which every view observes.
  virtual void DocumentChanged(const Platform::DocumentChange& change);
  void SetCommands(View::StatementCommands commands) { commands_ = std::move(commands); }
  const View::StatementViewState& State() const { return state_; }

  int SelectedLineType() const;
  int SelectedLinePosition() const;
  // The copy of the workbook shown.
  const Database::CopyAddress& Copy() const { return state_.copy; }
  int ViewIndex() const { return state_.copy.view; }
  int ScenarioIndex() const { return state_.copy.scenario; }
  int CompanyIndex() const { return state_.copy.company; }
  int YearIndex() const { return state_.yearIndex; }
  void ClearSelection();

  // Edit Item, and a double click on a row: the item editor on the selected line, or on the bank
  // account line when none is selected. Nothing on the graph page.
  void OpenItemEditor();
  void OnAddItem();
  void OnDeleteItem();
  void OnHideItem();
  void OnUnhideItem();
  void OnMergeItem();
  void OnSetupTax();
  bool CanAddItem() const;
  // The weighted scenario and the consolidated company are computed: no figure of theirs is edited.
  bool CanEditItem() const { return CanAddItem() && !state_.copy.Computed(); }
  bool CanDeleteItem() const;
  bool CanHideItem() const { return CanDeleteItem(); }
  bool CanUnhideItem() const;
  bool CanMergeItem() const;

 signals:
  // Another copy of the workbook is shown: by choice, or because a change took the one shown away.
  void copyChanged();

 protected:
  bool HasWorkbook() const { return workbook_ != nullptr; }
  Database::CPERT& Workbook() const { return *workbook_; }
  const Database::DocumentSettings& Settings() const { return *settings_; }
  const View::StatementCommands& Commands() const { return commands_; }
  void Invalidate(const View::Damage& damage);

  View::StatementViewState state_;

 private:
  Database::CPERT* workbook_ = nullptr;
  const Database::DocumentSettings* settings_ = nullptr;
  View::StatementCommands commands_;
};
