#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "platform/prompts.h"

namespace TestSupport {

// Test double: answers from a script, in order, and records every request. With the script
// used up it gives the cautious answer of the box (Ok, No or Cancel).
class ScriptedPrompts : public Platform::Prompts {
 public:
  Platform::PromptAnswer Ask(const Platform::PromptRequest& request) override;

  void Script(std::initializer_list<Platform::PromptAnswer> answers);
  const std::vector<Platform::PromptRequest>& Asked() const { return asked_; }
  std::vector<QString> AskedTexts() const;
  void Clear() { asked_.clear(); }
  // Called at every request, before it is answered: tests look at what is on disk while a message
  // is shown, or end the process there.
  std::function<void()> onAsk;

 private:
  std::deque<Platform::PromptAnswer> script_;
  std::vector<Platform::PromptRequest> asked_;
};

}  // namespace TestSupport
