/*
 * Builds a button box whose two buttons close the given dialog through its accept() and reject().
 */
#include "dialogs/ok_cancel_buttons.h"

#include <QPushButton>

namespace Dialog {

QDialogButtonBox* OkCancelButtons(QDialog& dialog, const QString& cancelText) {
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(cancelText, QDialogButtonBox::RejectRole);
  ok->setObjectName("okButton");
  cancel->setObjectName("cancelButton");
  ok->setDefault(true);
  // accept() is virtual, so a dialog's own override runs on OK and can keep the dialog open by
  // returning early.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

}  // namespace Dialog
