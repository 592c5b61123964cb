#pragma once
#include <cstdio>

#include "platform/prompts.h"

namespace Platform {

// Prompts for a run without a window (printing from the command line): each message becomes one
// line "vantrell-basic: TEXT" on the error stream, answered with the box's cautious button.
class ConsolePrompts : public Prompts {
 public:
  explicit ConsolePrompts(std::FILE* stream = stderr) : stream_(stream) {}
  PromptAnswer Ask(const PromptRequest& request) override;

 private:
  std::FILE* stream_;
};

}  // namespace Platform
