#pragma once
// "Hide For": whether the selected line is hidden in every year or only in the year shown.
#include <QDialog>

#include "dialogs/years_group.h"
#include "model/object_address.h"

namespace Dialog {

struct HideItemState {
  Years years = Years::Current;
};

class CHide_Item_Bas_dlg : public QDialog {
  Q_OBJECT
 public:
  // line: the line to hide. An address without a line type leaves nothing to choose.
  explicit CHide_Item_Bas_dlg(const Database::CObjectAddress& line, QWidget* parent = nullptr);

  void SetState(const HideItemState& state);
  // The choice; after "&Hide", the one the user made.
  const HideItemState& State() const { return state_; }
  YearsGroup* Group() const { return years_; }

  // "&Hide": reads the choice and ends with OK.
  void accept() override;

 private:
  HideItemState state_;
  YearsGroup* years_;
};

}  // namespace Dialog
