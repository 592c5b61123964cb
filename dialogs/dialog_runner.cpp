/*
 * Wraps QDialog::exec, which blocks until the dialog closes, as a runner.
 */
#include "dialogs/dialog_runner.h"

#include <QDialog>

namespace Dialog {

DialogRunner ModalRunner() {
  return [](QDialog& dialog) { return dialog.exec(); };
}

}  // namespace Dialog
