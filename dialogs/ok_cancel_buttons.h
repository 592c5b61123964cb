#pragma once
// The "&OK" (default) and cancel buttons at the foot of a dialog, wired to accept and reject.
#include <QDialog>
#include <QDialogButtonBox>
#include <QString>

namespace Dialog {

QDialogButtonBox* OkCancelButtons(QDialog& dialog, const QString& cancelText = "&Cancel");

}  // namespace Dialog
