#pragma once
#include <deque>
#include <vector>

#include "platform/prompts.h"

namespace Platform {

// Test double: answers from a script, in order, and records every request. With the script
// used up it gives the cautious answer of the box (Ok, No or Cancel).
class ScriptedPrompts : public Prompts {
 public:
  PromptAnswer Ask(const PromptRequest& request) override;

  void Script(std::initializer_list<PromptAnswer> answers);
  const std::vector<PromptRequest>& Asked() const { return asked_; }
  std::vector<QString> AskedTexts() const;
  void Clear() { asked_.clear(); }

 private:
  std::deque<PromptAnswer> script_;
  std::vector<PromptRequest> asked_;
};

}  // namespace Platform
