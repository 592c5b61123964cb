/*
 * Stands in for the user at message boxes: each request is recorded, shown to the hook, then
 * answered from the queue or by a fallback.
 */
#include "tests/support/scripted_prompts.h"

namespace TestSupport {

Platform::PromptAnswer ScriptedPrompts::Ask(const Platform::PromptRequest& request) {
  asked_.push_back(request);
  // Runs after recording and before the queue is read, so a hook can find the request in Asked()
  // and still add its answer with Script().
  if (onAsk) onAsk();
  if (!script_.empty()) {
    Platform::PromptAnswer answer = script_.front();
    script_.pop_front();
    return answer;
  }
  switch (request.buttons) {
    case Platform::PromptButtons::YesNo: return Platform::PromptAnswer::No;
    case Platform::PromptButtons::YesNoCancel: return Platform::PromptAnswer::Cancel;
    case Platform::PromptButtons::Ok: break;
  }
  return Platform::PromptAnswer::Ok;
}

void ScriptedPrompts::Script(std::initializer_list<Platform::PromptAnswer> answers) {
  // Appends, so answers left from earlier calls are used first.
  script_.insert(script_.end(), answers.begin(), answers.end());
}

std::vector<QString> ScriptedPrompts::AskedTexts() const {
  std::vector<QString> texts;
  for (const Platform::PromptRequest& request : asked_) texts.push_back(request.text);
  return texts;
}

}  // namespace TestSupport
