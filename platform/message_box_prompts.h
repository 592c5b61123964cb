#pragma once
#include "platform/prompts.h"

namespace Platform {

// Prompts shown as QMessageBox over the active window.
class MessageBoxPrompts : public Prompts {
 public:
  PromptAnswer Ask(const PromptRequest& request) override;
};

}  // namespace Platform
