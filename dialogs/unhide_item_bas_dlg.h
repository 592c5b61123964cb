#pragma once
// "Unhide": the hidden lines of the year shown, each unhidden on its own in that year or in every
// year, while the dialog stays open until "E&xit".
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/years_group.h"
#include "model/object_address.h"

class QTreeWidget;

namespace Database {
class CPERT;
class CYear;
}  // namespace Database
namespace Platform {
class Prompts;
}

namespace Dialog {

struct HiddenLine {
  int lineType = 0;
  int position = 0;
  std::string name;
};

// The hidden lines of a year, line types Income to Loan, each type in position order.
std::vector<HiddenLine> HiddenLines(const Database::CYear& year);

struct UnhideItemState {
  Years years = Years::Current;
  int selectedRow = -1;  // -1 when no row is selected
};

class CUnhide_Item_Bas_dlg : public QDialog {
  Q_OBJECT
 public:
  // Clears the hidden flag of the line at the address and, with "All", of that line in every year
  // from the first; then marks the document modified once. False when the line at the address
  // could not be unhidden, having said so.
  using UnhideLine = std::function<bool(const Database::CObjectAddress& line, Years years)>;

  // year: the address of the year shown (view, scenario, company and year given).
  CUnhide_Item_Bas_dlg(const Database::CPERT& pert, const Database::CObjectAddress& year, UnhideLine unhide,
                       Platform::Prompts& prompts, QWidget* parent = nullptr);

  void SetState(const UnhideItemState& state);
  UnhideItemState State() const;
  QTreeWidget* List() const { return list_; }

  // "&Unhide": the selected row's line is unhidden in the year shown and, with "All", in every
  // year; its row then leaves the list. Nothing happens without a selected row.
  void Unhide();

 private:
  void FillList();

  const Database::CPERT& pert_;
  Database::CObjectAddress year_;
  UnhideLine unhide_;
  Platform::Prompts& prompts_;
  QTreeWidget* list_;
  YearsGroup* years_;
};

}  // namespace Dialog
