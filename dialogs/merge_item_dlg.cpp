/*
 * Lets the user pick another line of the selected line's type and folds the selected line into it.
 * The constructor fills a list with the other lines, MergeItemState carries the chosen row in and
 * out, and accept turns that row back into a line position before calling MergeLines. The dialog
 * holds the CPERT by reference, so the CPERT must outlive it.
 */
#include "dialogs/merge_item_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/base_item.h"
#include "model/company.h"
#include "model/pert.h"
#include "model/scenario.h"
#include "model/tab_view.h"
#include "model/year.h"

namespace Dialog {

namespace {

// Every year holds the same lines, so the first year of the copy shown names them all.
const Database::CYear* FirstYear(const Database::CPERT& pert, const Database::CopyAddress& copy) {
  const Database::CCompany* company = Database::ShownCompany(pert, copy);
  // Without a company or a year there are no lines to name, and the null result leaves the target
  // list empty.
  return !company || company->YearCount() < 1 ? nullptr : &company->GetYear(0);
}

}  // namespace

int MergeTargetPosition(int chosen, int selectedPosition) {
  // With position 2 selected among five lines, entries 0 and 1 stay 0 and 1, while entries 2 and 3
  // become positions 3 and 4.
  return chosen < selectedPosition ? chosen : chosen + 1;
}

CMerge_Item_dlg::CMerge_Item_dlg(Database::CPERT& pert, const Database::CopyAddress& copy, int lineType, int position,
                                 QWidget* parent)
    : QDialog(parent), pert_(pert), lineType_(lineType), position_(position), list_(new QListWidget) {
  setObjectName("mergeItemDialog");
  setWindowTitle("Merge Item");
  list_->setObjectName("mergeTargets");
  if (const Database::CYear* year = FirstYear(pert, copy))
    for (int p = 0; p < year->LineCount(lineType); ++p)
      if (p != position) list_->addItem(QString::fromStdString(year->GetLine(lineType, p).GetName()));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  buttons->button(QDialogButtonBox::Ok)->setObjectName("okButton");
  buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancelButton");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Merge with"));
  layout->addWidget(list_);
  layout->addWidget(buttons);
}

void CMerge_Item_dlg::SetState(const MergeItemState& state) {
  list_->setCurrentRow(state.chosen);
}

MergeItemState CMerge_Item_dlg::State() const {
  MergeItemState state;
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  // A list can have a current row that is not selected, so only the selection counts; without one,
  // chosen stays -1.
  if (!selected.isEmpty()) state.chosen = list_->row(selected.front());
  return state;
}

void CMerge_Item_dlg::accept() {
  const MergeItemState state = State();
  if (state.chosen >= 0) pert_.MergeLines(lineType_, position_, MergeTargetPosition(state.chosen, position_));
  QDialog::accept();
}

}  // namespace Dialog
