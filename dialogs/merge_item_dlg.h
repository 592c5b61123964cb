#pragma once
// "Merge Item": the other lines of the selected line's type; OK adds the selected line's figures
// into the chosen one in every year and removes the selected line.
#include <QDialog>

#include "model/shown_copy.h"

class QListWidget;

namespace Database {
class CPERT;
}

namespace Dialog {

struct MergeItemState {
  int chosen = -1;  // the chosen list entry, -1 when none
};

// The position of the line that list entry `chosen` names: the list leaves out the selected line.
int MergeTargetPosition(int chosen, int selectedPosition);

class CMerge_Item_dlg : public QDialog {
  Q_OBJECT
 public:
  // lineType, position: the selected line, the one merged from.
  // Lists the other lines of the type as the first year of the copy shown holds them (every copy holds
  // the same lines).
  CMerge_Item_dlg(Database::CPERT& pert, const Database::CopyAddress& copy, int lineType, int position,
                  QWidget* parent = nullptr);

  void SetState(const MergeItemState& state);
  MergeItemState State() const;
  QListWidget* List() const { return list_; }

  // OK: merges into the chosen line, if any, and ends with OK either way.
  void accept() override;

 private:
  Database::CPERT& pert_;
  int lineType_;
  int position_;
  QListWidget* list_;
};

}  // namespace Dialog
