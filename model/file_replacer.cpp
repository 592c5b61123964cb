#include "model/file_replacer.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <random>
#include <regex>

namespace Files {

namespace {

constexpr const char* kPrefix = ".vantrell-";
constexpr const char* kSuffix = ".part";
constexpr int kMaxLinkDepth = 40;

std::string RandomName() {
  static std::random_device source;
  char name[64];
  std::snprintf(name, sizeof name, "%s%ld-%08x%s", kPrefix, static_cast<long>(::getpid()),
                static_cast<unsigned>(source()), kSuffix);
  return name;
}

int SyncDescriptor(int fd) { return ::fsync(fd); }

// Follows symbolic links at the path, so the file they name is the one replaced.
std::string FollowLinks(std::string path) {
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    if (length <= 0) return path;
    std::string next(target, static_cast<std::size_t>(length));
    path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
  }
  return path;
}

// A file no one may write to, or one the system will not let us write, is read-only to us.
bool IsReadOnly(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0 && errno == EACCES;
}

bool ProcessIsGone(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

std::string Describe(const WriteFailure& failure) {
  switch (failure.kind) {
    case WriteFailure::Kind::NotRegularFile: return "not a regular file";
    case WriteFailure::Kind::System:
      if (failure.error == ENOSPC || failure.error == EDQUOT) return "no space left on the device";
      return std::strerror(failure.error);
    case WriteFailure::Kind::None: break;
  }
  return {};
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

FileReplacer::FileReplacer(const std::string& target) : FileReplacer(target, Options{}) {}

FileReplacer::FileReplacer(const std::string& target, Options options)
    : target_(FollowLinks(target)), options_(std::move(options)) {
  if (!options_.temporaryName) options_.temporaryName = RandomName;
  if (!options_.sync) options_.sync = SyncDescriptor;
  if (target.empty()) {
    Fail(ENOENT);
    return;
  }
  RemoveLeftovers(FolderOf(target_));
  if (!TargetIsRegularOrAbsent()) return;
  if (IsReadOnly(target_)) {
    Fail(EACCES);
    return;
  }
  const std::string folder = FolderOf(target_) + "/";
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = folder + options_.temporaryName();
    fd_ = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temporary_ = candidate;
      return;
    }
    if (errno != EEXIST) break;
  }
  Fail(errno);
}

FileReplacer::~FileReplacer() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool FileReplacer::Fail(int error) {
  if (error_ == 0) error_ = error != 0 ? error : EIO;
  return false;
}

// A pipe, a device or a folder at the target is refused: the rename would replace it with a file.
bool FileReplacer::TargetIsRegularOrAbsent() {
  struct stat info {};
  if (::stat(target_.c_str(), &info) != 0) return errno == ENOENT || Fail(errno);
  return S_ISREG(info.st_mode) || Refuse();
}

bool FileReplacer::Refuse() {
  if (error_ == 0) notRegular_ = true;
  return Fail(EINVAL);
}

WriteFailure FileReplacer::Failure() const {
  if (error_ == 0) return {};
  if (notRegular_) return {WriteFailure::Kind::NotRegularFile, 0};
  return {WriteFailure::Kind::System, error_};
}

bool FileReplacer::Write(std::span<const std::uint8_t> bytes) {
  if (error_ != 0 || fd_ < 0) return false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

bool FileReplacer::WriteFrom(int fd) {
  std::uint8_t buffer[64 * 1024];
  for (off_t at = 0;;) {
    const ssize_t read = ::pread(fd, buffer, sizeof buffer, at);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return Fail(errno);
    if (read == 0) return error_ == 0 && fd_ >= 0;
    if (!Write(std::span(buffer, static_cast<std::size_t>(read)))) return false;
    at += read;
  }
}

bool FileReplacer::Commit() {
  if (error_ != 0 || fd_ < 0) return false;
  // The name must still be the file we created: a writer that opened it by name wrote there.
  struct stat ours {};
  struct stat named {};
  if (::fstat(fd_, &ours) != 0) return Fail(errno);
  if (::lstat(temporary_.c_str(), &named) != 0) return Fail(errno);
  if (!S_ISREG(named.st_mode) || named.st_dev != ours.st_dev || named.st_ino != ours.st_ino) return Fail(EEXIST);
  // What took the target's place while the file was written is refused as it would have been before.
  if (!TargetIsRegularOrAbsent()) return false;
  struct stat existing {};
  if (::stat(target_.c_str(), &existing) == 0) {
    if (::fchmod(fd_, existing.st_mode & 07777) != 0) return Fail(errno);
    // Only a privileged process can give the file back its owner; for anyone else it is theirs.
    if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0 && errno != EPERM) return Fail(errno);
  }
  if (options_.sync(fd_) != 0) return Fail(errno);
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) return Fail(errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail(errno);
  temporary_.clear();
  // The rename itself is on disk only once the folder is.
  const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return Fail(errno);
  // Some file systems cannot sync a folder (EINVAL); the rename is then as safe as they make it.
  const bool synced = options_.sync(folder) == 0 || errno == EINVAL;
  const int error = errno;
  ::close(folder);
  return synced || Fail(error);
}

int ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  FileReplacer replacer(path);
  replacer.Write(bytes);
  replacer.Commit();
  return replacer.Error();
}

void RemoveLeftovers(const std::string& folder) {
  static const std::regex pattern(R"(\.vantrell-([0-9]{1,10})-[0-9a-f]{8}\.part)");
  DIR* directory = ::opendir(folder.c_str());
  if (!directory) return;
  while (const dirent* entry = ::readdir(directory)) {
    if (std::strncmp(entry->d_name, kPrefix, std::strlen(kPrefix)) != 0) continue;
    std::cmatch match;
    if (!std::regex_match(entry->d_name, match, pattern)) continue;
    if (!ProcessIsGone(std::stol(match[1].str()))) continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
  }
  ::closedir(directory);
}

}  // namespace Files
