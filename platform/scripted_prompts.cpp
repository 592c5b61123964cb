/*
 * Records each request, then answers from the front of the script, or with the cautious button
 * once the script is empty.
 */
#include "platform/scripted_prompts.h"

namespace Platform {

PromptAnswer ScriptedPrompts::Ask(const PromptRequest& request) {
  asked_.push_back(request);
  if (onAsk) onAsk();
  if (!script_.empty()) {
    PromptAnswer answer = script_.front();
    script_.pop_front();
    return answer;
  }
  switch (request.buttons) {
    case PromptButtons::YesNo: return PromptAnswer::No;
    case PromptButtons::YesNoCancel: return PromptAnswer::Cancel;
    case PromptButtons::Ok: break;
  }
  return PromptAnswer::Ok;
}

// Appends behind answers not yet used: Script({Yes}) and then Script({No}) answer Yes first, then
// No.
void ScriptedPrompts::Script(std::initializer_list<PromptAnswer> answers) {
  script_.insert(script_.end(), answers.begin(), answers.end());
}

std::vector<QString> ScriptedPrompts::AskedTexts() const {
  std::vector<QString> texts;
  for (const PromptRequest& request : asked_) texts.push_back(request.text);
  return texts;
}

}  // namespace Platform
