/*
 * Stages save failures at a chosen point: Write counts down a byte budget, and once it is
 * exceeded, or Commit is told to fail, failed_ stays set and further calls are refused.
 */
#include "tests/support/failing_sink.h"

#include <algorithm>

namespace TestSupport {

FailingSink::FailingSink(std::unique_ptr<Platform::ByteSink> real, size_t failAtByte, bool failAtCommit,
                         Platform::IoError error)
    : real_(std::move(real)), remaining_(failAtByte), failAtCommit_(failAtCommit), error_(error) {}

bool FailingSink::Write(std::span<const uint8_t> bytes) {
  if (failed_) return false;
  // With 10 bytes allowed, a write of 6 leaves 4; another write of 6 passes 4 on and fails. A
  // write ending exactly at the limit succeeds.
  size_t passed = std::min(bytes.size(), remaining_);
  if (!real_->Write(bytes.first(passed))) return false;
  remaining_ -= passed;
  if (passed < bytes.size()) failed_ = true;
  return !failed_;
}

bool FailingSink::Commit() {
  if (failed_) return false;
  if (failAtCommit_) {
    failed_ = true;
    return false;
  }
  return real_->Commit();
}

Platform::SinkFactory FailingSinks(size_t failAtByte, bool failAtCommit, Platform::IoError error) {
  // Captured by value, so the factory may outlive this call; each sink starts with the full
  // budget.
  return [=](const QString& path) {
    return std::make_unique<FailingSink>(std::make_unique<Platform::ReplacingFileSink>(path), failAtByte,
                                         failAtCommit, error);
  };
}

}  // namespace TestSupport
