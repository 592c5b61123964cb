/*
 * Tries once, without waiting, to take a lock file and remembers whether that failed.
 */
#include "platform/instance_lock.h"

#include <QDir>
#include <QStandardPaths>

namespace Platform {

InstanceLock::InstanceLock() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  lock_ = std::make_unique<QLockFile>(folder + "/PreventSecondInstanceMutex.lock");
  // Zero turns off expiry by age, so a long-running instance keeps its lock.
  lock_->setStaleLockTime(0);
  anotherInstanceRunning_ = !lock_->tryLock(0);
}

}  // namespace Platform
