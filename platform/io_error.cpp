/*
 * Sorts errno values into the kinds of error the user is told about and keeps the system's text.
 */
#include "platform/io_error.h"

#include <cerrno>
#include <cstring>

namespace Platform {

IoError IoErrorFromErrno(int error) {
  switch (error) {
    case 0: return {};
    case ENOENT:
    case ENOTDIR:
    // A path through a non-folder or with too long a name cannot lead to a file, so both count as
    // not found.
    case ENAMETOOLONG: return {IoErrorKind::NotFound, QString::fromLocal8Bit(std::strerror(error))};
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return {IoErrorKind::AccessDenied, QString::fromLocal8Bit(std::strerror(error))};
    case ENOSPC:
    case EDQUOT: return {IoErrorKind::DiskFull, QString::fromLocal8Bit(std::strerror(error))};
    default: return {IoErrorKind::Other, QString::fromLocal8Bit(std::strerror(error))};
  }
}

}  // namespace Platform
