#include "tools/report/workbook_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace Report {

namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, CloseFile>;

std::string Cause() { return std::strerror(errno); }

bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::ostream& err) {
  FilePointer file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    err << "vantrell-report: cannot read " << path << ": " << Cause() << '\n';
    return false;
  }
  std::uint8_t buffer[65536];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.insert(bytes.end(), buffer, buffer + count);
  if (std::ferror(file.get())) {
    err << "vantrell-report: cannot read " << path << ": " << Cause() << '\n';
    return false;
  }
  return true;
}

const char* FailureText(const Database::ReadResult& result) {
  switch (result.unsupported) {
    case Database::UnsupportedFormat::Newer:
      return Database::kNewerFormatMessage;
    case Database::UnsupportedFormat::Older:
      return Database::kOlderFormatMessage;
    case Database::UnsupportedFormat::None:
      break;
  }
  return "Unexpected file format.";
}

bool WriteAll(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  FilePointer file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace

bool LoadWorkbook(const std::string& path, Database::DocumentSettings& settings, Database::CPERT& workbook,
                  std::ostream& err) {
  std::vector<std::uint8_t> bytes;
  if (!ReadBytes(path, bytes, err)) return false;
  const Database::ReadResult result = Database::ReadWorkbook(bytes, settings, workbook);
  if (result.status == Database::ReadStatus::Ok) return true;
  err << "vantrell-report: " << path << ": " << FailureText(result) << '\n';
  return false;
}

bool SaveFile(const std::string& path, std::span<const std::uint8_t> bytes, std::ostream& err) {
  const std::filesystem::path target(path);
  std::filesystem::path partial = target;
  partial += ".part";
  std::error_code error;
  if (WriteAll(partial, bytes)) {
    std::filesystem::rename(partial, target, error);
    if (!error) return true;
  } else {
    error.assign(errno, std::generic_category());
  }
  std::error_code ignored;
  if (std::filesystem::is_regular_file(partial, ignored)) std::filesystem::remove(partial, ignored);
  err << "vantrell-report: cannot write " << path << ": " << error.message() << '\n';
  return false;
}

}  // namespace Report
