/*
 * Asks for which years a line is to be hidden and hands the choice back as a HideItemState. The
 * group shows the choice while the dialog is open, and state_ takes it over when the user accepts;
 * after Cancel, state_ still holds what it had before.
 */
#include "dialogs/hide_item_bas_dlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace Dialog {

CHide_Item_Bas_dlg::CHide_Item_Bas_dlg(const Database::CObjectAddress& line, QWidget* parent)
    : QDialog(parent), years_(new YearsGroup) {
  setObjectName("hideItemDialog");
  setWindowTitle("Hide For");
  if (line.lineType == Database::CObjectAddress::kNotGiven) {
    state_.years = Years::None;
    years_->setEnabled(false);
  }
  years_->SetChoice(state_.years);

  auto* hide = new QPushButton("&Hide");
  hide->setObjectName("hideButton");
  connect(hide, &QPushButton::clicked, this, &QDialog::accept);
  // Cancel is the default, so that Enter hides nothing.
  auto* cancel = new QPushButton("&Cancel");
  cancel->setObjectName("cancelButton");
  cancel->setDefault(true);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->addWidget(hide);
  buttonRow->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(years_);
  layout->addLayout(buttonRow);
}

void CHide_Item_Bas_dlg::SetState(const HideItemState& state) {
  state_ = state;
  years_->SetChoice(state.years);
}

void CHide_Item_Bas_dlg::accept() {
  // Read before the base class ends the dialog, so that a caller acting on its result finds the
  // new choice in State().
  state_.years = years_->Choice();
  QDialog::accept();
}

}  // namespace Dialog
