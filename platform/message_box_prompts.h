#pragma once
#include <memory>

#include "platform/prompts.h"

class QMessageBox;
class QWidget;

namespace Platform {

// Prompts shown as QMessageBox over the active window.
class MessageBoxPrompts : public Prompts {
 public:
  PromptAnswer Ask(const PromptRequest& request) override;

  // The box a request shows: wide enough for its whole caption in the title bar beside the title
  // bar's icon and buttons, however short its text.
  static std::unique_ptr<QMessageBox> BoxFor(const PromptRequest& request, QWidget* parent);
};

}  // namespace Platform
