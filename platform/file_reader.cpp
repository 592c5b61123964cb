#include "platform/file_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace Platform {

IoError ReadWholeFile(const QString& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (path.isEmpty()) return IoErrorFromErrno(ENOENT);
  int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return IoErrorFromErrno(errno);
  uint8_t buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      IoError error = IoErrorFromErrno(errno);
      ::close(fd);
      bytes.clear();
      return error;
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  ::close(fd);
  return {};
}

}  // namespace Platform
