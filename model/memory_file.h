#pragma once
// A file that lives in memory only, for a writer that opens its output by name (the spreadsheet
// library, the PDF printer): it writes the whole file there, and only then do the bytes go to the disk
// through a FileReplacer, whose every failure (a full disk among them) has its own cause. Such a
// writer never sees the disk fail, so it has nothing of its own to report.
#include <string>

namespace Files {

class MemoryFile {
 public:
  MemoryFile();
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // The name a writer opens the file by; empty when none could be made, with errno in Error().
  const std::string& Path() const { return path_; }
  int Descriptor() const { return fd_; }
  int Error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
  std::string path_;
};

}  // namespace Files
