#pragma once
// How a command runs one of its dialogs: modally on the screen, or in tests by a script that fills
// the controls and presses the buttons. Returns the dialog's result (QDialog::Accepted or Rejected).
#include <functional>

class QDialog;

namespace Dialog {

using DialogRunner = std::function<int(QDialog& dialog)>;

// Runs the dialog modally on the screen.
DialogRunner ModalRunner();

}  // namespace Dialog
