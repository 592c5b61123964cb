#pragma once
#include <QLockFile>
#include <memory>

namespace Platform {

// "PreventSecondInstanceMutex": a lock file in the runtime folder held while an instance runs.
// A second instance only notes that the lock was taken and runs side by side; a lock left by a
// killed process is taken over.
class InstanceLock {
 public:
  InstanceLock();
  bool AnotherInstanceRunning() const { return anotherInstanceRunning_; }

 private:
  std::unique_ptr<QLockFile> lock_;
  bool anotherInstanceRunning_ = false;
};

}  // namespace Platform
