#pragma once
// Every message box of the application goes through Prompts, so tests can script the answers
// and read back exactly what was asked.
#include <QString>

namespace Platform {

enum class PromptButtons { Ok, YesNo, YesNoCancel };
enum class PromptIcon { None, Information, Exclamation, Question, Error };
enum class PromptAnswer { Ok, Yes, No, Cancel };

struct PromptRequest {
  QString caption;
  QString text;
  PromptButtons buttons = PromptButtons::Ok;
  PromptIcon icon = PromptIcon::None;
  bool operator==(const PromptRequest&) const = default;
};

class Prompts {
 public:
  virtual ~Prompts() = default;
  // Shows the message modally and returns the button chosen; closing the box counts as its
  // cancel button (Cancel, No or Ok).
  virtual PromptAnswer Ask(const PromptRequest& request) = 0;
};

}  // namespace Platform
