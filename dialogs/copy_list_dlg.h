#pragma once
// "Scenarios" and "Companies": the real scenarios with their weights and shares, or the real companies
// with their consolidation factors, and the buttons that add, rename, weigh, remove and move them.
// Each button changes the workbook at once; the dialog stays open until "&Close".
#include <QDialog>
#include <functional>
#include <optional>

#include "dialogs/copy_entry_dlg.h"
#include "dialogs/copy_list_state.h"
#include "dialogs/dialog_runner.h"
#include "platform/prompts.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace Dialog {

class CCopy_List_Dlg : public QDialog {
  Q_OBJECT
 public:
  // Runs every change the dialog makes, before the workbook is touched: `write` makes it and is true
  // when it did. `stepName` names the change as an undo step ("Add Scenario"); after Add, `show` is the
  // real index of the new scenario or company, which is to be shown.
  using Change =
      std::function<void(const QString& stepName, std::optional<int> show, const std::function<bool()>& write)>;

  CCopy_List_Dlg(Database::CPERT& pert, Database::ObjectKind kind, int selected, Change change,
                 DialogRunner runDialog, Platform::Prompts& prompts, QWidget* parent = nullptr);

  const CopyListState& State() const { return state_; }

  void Add();
  void Rename();
  void SetValue();
  void Remove();
  void Move(int step);

 private:
  // Reads the workbook again and shows its list with the entry at `selected`.
  void Reload(int selected);
  void UpdateButtons();
  // Runs the entry dialog; the fields typed, or none when cancelled.
  std::optional<CopyFields> AskFields(CopyEntry entry, CopyFields preset, int except);
  // Makes a change by `write` (0 when made): its failure reported, or the list shown again with the
  // entry at `select`.
  void Apply(const std::function<int()>& write, const char* failure, const QString& stepName, int select,
             std::optional<int> show);

  Database::CPERT& pert_;
  CopyListState state_;
  Change change_;
  DialogRunner runDialog_;
  Platform::Prompts& prompts_;
  QListWidget* list_ = nullptr;
  QLabel* note_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* up_ = nullptr;
  QPushButton* down_ = nullptr;
};

}  // namespace Dialog
