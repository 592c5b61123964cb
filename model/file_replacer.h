#pragma once
// The one way every file of ours is written: a temporary file created exclusively in the target's
// folder, synced, renamed over the target, and the folder synced. Until the rename the target is
// exactly as it was; a failure anywhere leaves it so and removes the temporary file.
//
// The temporary file has a short name of its own pattern (".vantrell-PID-RANDOM.part"), so a target
// name of any allowed length works, and RemoveLeftovers can tell the files of a process that died
// while writing. Nothing already at that name is ever written through: the file is created with
// O_EXCL and O_NOFOLLOW. A symbolic link at the target is followed, so the file it names is replaced
// and the link stays. The replaced file keeps its access rights. A file nobody may write to (no write
// permission bit, or one the system refuses us) is not replaced: that is EACCES. Nor is anything that
// is not a regular file (a pipe, a device such as /dev/null, a folder): a rename would put a file in
// its place. Every replacer first removes what writers that died left in its folder.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace Files {

// Why a file could not be written.
struct WriteFailure {
  enum class Kind { None, System, NotRegularFile };
  Kind kind = Kind::None;
  int error = 0;  // errno, for System

  explicit operator bool() const { return kind != Kind::None; }
};

// The failure in words, for a message that goes on "cannot write FILE: ".
std::string Describe(const WriteFailure& failure);

class FileReplacer {
 public:
  struct Options {
    // The temporary file's name within the folder, asked again after a name that is taken; empty:
    // the pattern above with a random part.
    std::function<std::string()> temporaryName;
    // Syncs a file descriptor to disk (the file's, then the folder's); tests observe it.
    std::function<int(int fd)> sync;
  };

  explicit FileReplacer(const std::string& target);
  FileReplacer(const std::string& target, Options options);
  ~FileReplacer();
  FileReplacer(const FileReplacer&) = delete;
  FileReplacer& operator=(const FileReplacer&) = delete;

  // Appends bytes to the temporary file; false on failure, after which the replacer stays failed.
  bool Write(std::span<const std::uint8_t> bytes);
  // Appends the whole content of the file open at fd, from its start; false on failure, as Write.
  bool WriteFrom(int fd);
  // For a writer that opens its file by name: the path of the temporary file, already created (empty
  // after a failure). The writer must write its whole file there, close it, and then call Commit.
  const std::string& TemporaryPath() const { return temporary_; }
  // Syncs the file, renames it over the target and syncs the folder; false on failure.
  bool Commit();
  // errno of the first failure (EINVAL for a target that is not a regular file), 0 when there is none.
  int Error() const { return error_; }
  // The first failure, with a target that is not a regular file told apart.
  WriteFailure Failure() const;
  // The file that Commit replaces: the target with symbolic links followed.
  const std::string& ResolvedTarget() const { return target_; }

 private:
  bool Fail(int error);
  bool Refuse();
  bool TargetIsRegularOrAbsent();
  std::string target_;
  std::string temporary_;
  Options options_;
  int fd_ = -1;
  int error_ = 0;
  bool notRegular_ = false;
};

// Writes the bytes to the path through a FileReplacer; the errno of a failure, 0 on success.
int ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Removes the temporary files that processes no longer running left in the folder while writing.
void RemoveLeftovers(const std::string& folder);

// The folder of a path ("." when it names none).
std::string FolderOf(const std::string& path);

}  // namespace Files
