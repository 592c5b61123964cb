#pragma once
#include <limits>

#include "platform/byte_sink.h"

namespace TestSupport {

// Test double around a real sink: passes bytes through until byte `failAtByte`, then fails with
// `error`; or fails at Commit when `failAtCommit`. A failed sink never commits the real one.
class FailingSink : public Platform::ByteSink {
 public:
  FailingSink(std::unique_ptr<Platform::ByteSink> real, size_t failAtByte, bool failAtCommit, Platform::IoError error);

  bool Write(std::span<const uint8_t> bytes) override;
  bool Commit() override;
  Platform::IoError Error() const override { return failed_ ? error_ : real_->Error(); }

 private:
  std::unique_ptr<Platform::ByteSink> real_;
  size_t remaining_;
  bool failAtCommit_;
  Platform::IoError error_;
  bool failed_ = false;
};

// Sinks that fail after `failAtByte` bytes (or at commit) over Platform::ReplacingFileSink.
Platform::SinkFactory FailingSinks(size_t failAtByte, bool failAtCommit, Platform::IoError error);

}  // namespace TestSupport
