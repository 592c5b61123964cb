#pragma once
// A generated workbook saved to a file of its own for a benchmark's run, removed with it, so that the
// report commands can be run on it.
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "bench/workbook_generator.h"
#include "model/workbook_file.h"
#include "tools/report/workbook_io.h"

namespace Bench {

class WorkbookFile {
 public:
  explicit WorkbookFile(const WorkbookShape& shape)
      : path_(std::filesystem::temp_directory_path() / ("bench-" + std::to_string(::getpid()) + ".cfb")) {
    std::ostringstream err;
    saved_ = Report::SaveFile(path_.string(), Database::WriteWorkbook({}, GenerateWorkbook(shape)), err);
  }
  ~WorkbookFile() { std::filesystem::remove(path_); }
  WorkbookFile(const WorkbookFile&) = delete;
  WorkbookFile& operator=(const WorkbookFile&) = delete;
  bool saved() const { return saved_; }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
  bool saved_ = false;
};

}  // namespace Bench
