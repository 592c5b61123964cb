#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "platform/byte_sink.h"

namespace Platform {
namespace {

QString ResolvedTarget(const QString& path) {
  QFileInfo info(path);
  if (info.isSymLink()) {
    QString target = info.symLinkTarget();
    if (!target.isEmpty()) return target;
  }
  return info.absoluteFilePath();
}

// Creates a file that did not exist before, in the target's folder; its mode follows the umask
// like any new file.
int CreateTemporaryBeside(const QString& target, QByteArray& temporary) {
  QFileInfo info(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    QString name = QString(".%1.%2.tmp")
                       .arg(info.fileName())
                       .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    temporary = QFile::encodeName(info.absolutePath() + "/" + name);
    int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

ReplacingFileSink::ReplacingFileSink(const QString& targetPath) {
  QString target = ResolvedTarget(targetPath);
  target_ = QFile::encodeName(target);
  fd_ = CreateTemporaryBeside(target, temporary_);
  if (fd_ < 0) {
    error_ = IoErrorFromErrno(errno);
    temporary_.clear();
  }
}

ReplacingFileSink::~ReplacingFileSink() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.isEmpty()) ::unlink(temporary_.constData());
}

bool ReplacingFileSink::Fail(int error) {
  if (!error_) error_ = IoErrorFromErrno(error);
  return false;
}

bool ReplacingFileSink::Write(std::span<const uint8_t> bytes) {
  if (error_ || fd_ < 0) return false;
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return true;
}

bool ReplacingFileSink::Commit() {
  if (error_ || fd_ < 0) return false;
  struct stat existing {};
  if (::stat(target_.constData(), &existing) == 0 && ::fchmod(fd_, existing.st_mode & 07777) != 0)
    return Fail(errno);
  if (::fsync(fd_) != 0) return Fail(errno);
  int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) return Fail(errno);
  if (::rename(temporary_.constData(), target_.constData()) != 0) return Fail(errno);
  temporary_.clear();
  return true;
}

SinkFactory ReplacingFileSinks() {
  return [](const QString& path) { return std::make_unique<ReplacingFileSink>(path); };
}

}  // namespace Platform
