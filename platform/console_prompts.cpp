#include "platform/console_prompts.h"

#include "platform/file_names.h"

namespace Platform {

PromptAnswer ConsolePrompts::Ask(const PromptRequest& request) {
  // A message of several lines reads as one, so that scripts see one line per message; the names in
  // it are the bytes they were given as.
  const QString text = request.text.simplified();
  std::fprintf(stream_, "vantrell-basic: %s\n", BytesOfFileName(text).constData());
  std::fflush(stream_);
  switch (request.buttons) {
    case PromptButtons::YesNo: return PromptAnswer::No;
    case PromptButtons::YesNoCancel: return PromptAnswer::Cancel;
    case PromptButtons::Ok: break;
  }
  return PromptAnswer::Ok;
}

}  // namespace Platform
