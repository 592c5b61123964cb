#pragma once
// What went wrong with a file, in the terms the user is told about.
#include <QString>

namespace Platform {

enum class IoErrorKind { None, NotFound, AccessDenied, DiskFull, Other };

struct IoError {
  IoErrorKind kind = IoErrorKind::None;
  QString systemText;  // the system's own description, empty when it has none

  explicit operator bool() const { return kind != IoErrorKind::None; }
};

IoError IoErrorFromErrno(int error);

}  // namespace Platform
