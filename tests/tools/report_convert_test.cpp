/*
 * Runs the report tool's Main inside the test process and checks mainly its convert command: the
 * bytes written, the exit status and the line printed on a refusal. Each test works in its own
 * fresh folder, and Run empties both streams before calling Main, so a check must follow the run
 * it is about. Outputs are compared byte for byte, which works only while the writer gives the
 * same bytes for the same workbook. Several tests also inspect the folder for files a run should
 * not have left or touched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "model/pert.h"
#include "model/workbook_file.h"
#include "tools/report/commands.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

std::string Sample(const std::string& name) { return std::string(VANTRELL_TEST_DATA) + "/samples/" + name; }

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ReportTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("report-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier process with the same number would otherwise add its files to
    // the entry counts below.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return Report::Main(args, out_, err_);
  }

  // What the run printed on the error stream, which must be one line at most.
  std::string ErrorLine() const {
    const std::string text = err_.str();
    EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 1) << text;
    return text;
  }

  fs::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(ReportTest, ConvertWritesTheCurrentFormatOfAnOlderFile) {
  const fs::path output = dir_ / "converted.cfb";
  EXPECT_EQ(Run({"convert", Sample("older-versions.cfb"), output.string()}), Report::kExitOk);
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(ReadBytes(output), ReadBytes(Sample("older-versions.converted.cfb")));
  EXPECT_FALSE(fs::exists(dir_ / "converted.cfb.part"));
}

TEST_F(ReportTest, ConvertTurnsARecoveryFileIntoAWorkbook) {
  Database::DocumentSettings settings;
  Database::CPERT workbook;
  ASSERT_EQ(Database::ReadWorkbook(ReadBytes(Sample("sample-4.cfb")), settings, workbook).status,
            Database::ReadStatus::Ok);
  // Wrapping sample-4 as a recovery file and converting it must give sample-4 back exactly, so
  // neither the wrapper nor the path stored here may show in the output.
  WriteBytes(dir_ / "Shop.cfb-ar", Database::WriteRecoveryFile("/data/Shop.cfb", settings, workbook));

  EXPECT_EQ(Run({"convert", (dir_ / "Shop.cfb-ar").string(), (dir_ / "Shop.cfb").string()}), Report::kExitOk);
  EXPECT_EQ(ReadBytes(dir_ / "Shop.cfb"), ReadBytes(Sample("sample-4.cfb")));
}

TEST_F(ReportTest, UsageErrorsExitWith2) {
  EXPECT_EQ(Run({}), Report::kExitUsage);
  EXPECT_NE(err_.str().find("usage: vantrell-report convert IN.cfb OUT.cfb"), std::string::npos);
  EXPECT_EQ(Run({"convert", Sample("sample-1.cfb")}), Report::kExitUsage);
  EXPECT_EQ(ErrorLine(), "usage: vantrell-report convert IN.cfb OUT.cfb\n");
  EXPECT_EQ(Run({"frobnicate"}), Report::kExitUsage);
  EXPECT_NE(err_.str().find("unknown command \"frobnicate\""), std::string::npos);
}

struct BadInput {
  const char* name;
  Bytes bytes;  // empty: the input file does not exist
  std::string message;
};

TEST_F(ReportTest, ABadOrUnreadableFileExitsWith1AndOneLine) {
  const Bytes sample = ReadBytes(Sample("sample-1.cfb"));
  Bytes newer = sample;
  // Characters take two bytes each after the first four, so character 15, the major version digit,
  // starts at byte 34. The rest of the file stays as it was, so the version alone causes the
  // refusal.
  newer[4 + 2 * 15] = '3';  // "Cashflow file v3.0"
  const std::vector<BadInput> cases = {
      {"missing", {}, "cannot read " + (dir_ / "in.cfb").string() + ": No such file or directory\n"},
      {"not a workbook", {'h', 'e', 'l', 'l', 'o'}, (dir_ / "in.cfb").string() + ": Unexpected file format.\n"},
      {"cut short", Bytes(sample.begin(), sample.begin() + 1000), (dir_ / "in.cfb").string() + ": Unexpected file format.\n"},
      {"newer format", newer, (dir_ / "in.cfb").string() + ": " + Database::kNewerFormatMessage + "\n"},
  };
  for (const BadInput& c : cases) {
    // Clears the previous case's input, so a case without bytes finds no file wherever it stands
    // in the list. Removing a file that isn't there is no error.
    fs::remove(dir_ / "in.cfb");
    if (!c.bytes.empty()) WriteBytes(dir_ / "in.cfb", c.bytes);
    EXPECT_EQ(Run({"convert", (dir_ / "in.cfb").string(), (dir_ / "out.cfb").string()}), Report::kExitBadFile)
        << c.name;
    EXPECT_EQ(ErrorLine(), "vantrell-report: " + c.message) << c.name;
    EXPECT_FALSE(fs::exists(dir_ / "out.cfb")) << c.name;
  }
}

TEST_F(ReportTest, AnOutputThatCannotBeWrittenExitsWith1) {
  const fs::path output = dir_ / "missing-folder" / "out.cfb";
  EXPECT_EQ(Run({"convert", Sample("sample-1.cfb"), output.string()}), Report::kExitBadFile);
  EXPECT_EQ(ErrorLine(), "vantrell-report: cannot write " + output.string() + ": No such file or directory\n");
}

// A refused write leaves the old output as it was: here a file the user made read-only.
TEST_F(ReportTest, AFailedWriteKeepsTheOldOutput) {
  const fs::path output = dir_ / "out.cfb";
  WriteBytes(output, {'o', 'l', 'd'});
  // Renaming a new file over this one would need rights to the folder alone, which the test has,
  // so the refusal has to come from the old file's own rights.
  fs::permissions(output, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(Run({"convert", Sample("sample-1.cfb"), output.string()}), Report::kExitBadFile);
  EXPECT_EQ(ErrorLine(), "vantrell-report: cannot write " + output.string() + ": Permission denied\n");
  EXPECT_EQ(ReadBytes(output), Bytes({'o', 'l', 'd'}));
  // The old output is the folder's one entry, so the failed run left no temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A pipe at the output, or a link to one, is no file to replace: it stays as it was.
TEST_F(ReportTest, AnOutputThatIsNoRegularFileIsRefused) {
  // Opening a pipe for writing normally waits for a reader, and there is none, so a command that
  // did so before checking the file type would hang the test.
  ASSERT_EQ(::mkfifo((dir_ / "t.fifo").c_str(), 0600), 0);
  fs::create_symlink("t.fifo", dir_ / "link.cfb");
  for (const fs::path& output : {dir_ / "t.fifo", dir_ / "link.cfb"}) {
    EXPECT_EQ(Run({"convert", Sample("sample-1.cfb"), output.string()}), Report::kExitBadFile);
    EXPECT_EQ(ErrorLine(), "vantrell-report: cannot write " + output.string() + ": not a regular file\n");
  }
  EXPECT_EQ(fs::status(dir_ / "t.fifo").type(), fs::file_type::fifo);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

// Devices, pipes and files larger than any workbook are refused before they are read.
TEST_F(ReportTest, WhatIsNoRegularFileOrTooLargeIsRefusedUnread) {
  // Nothing writes to this pipe, so a plain open for reading would wait forever; /dev/zero
  // likewise never reaches an end.
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  {
    std::ofstream huge(dir_ / "huge.cfb");
  }
  // One megabyte above the 256 MB limit. Growing the file this way writes no data, and on many
  // file systems it takes hardly any disk space.
  fs::resize_file(dir_ / "huge.cfb", 257 * 1024 * 1024);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/dev/zero", "not a regular file"},
      {(dir_ / "pipe").string(), "not a regular file"},
      {(dir_ / "huge.cfb").string(), "larger than 256 MB, more than any workbook can be"},
  };
  for (const auto& [input, cause] : cases) {
    EXPECT_EQ(Run({"statement", input}), Report::kExitBadFile) << input;
    EXPECT_EQ(ErrorLine(), "vantrell-report: cannot read " + input + ": " + cause + "\n");
  }
}

// The output is replaced the one safe way: a long name works, the access rights stay, a link at the
// output is followed, and nothing at the names older writers used is written through.
TEST_F(ReportTest, TheOutputIsReplacedSafely) {
  const Bytes expected = ReadBytes(Sample("older-versions.converted.cfb"));
  // The name has 250 characters, near the 255 bytes that common file systems allow, so a temporary
  // name made by adding more than 5 characters to it would fail.
  const fs::path longName = dir_ / (std::string(246, 'n') + ".cfb");
  EXPECT_EQ(Run({"convert", Sample("older-versions.cfb"), longName.string()}), Report::kExitOk) << err_.str();
  EXPECT_EQ(ReadBytes(longName), expected);

  WriteBytes(dir_ / "private.cfb", {'o', 'l', 'd'});
  // Rights for the owner alone differ from what a new file usually gets, so they show whether the
  // old ones were carried over.
  fs::permissions(dir_ / "private.cfb", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(Run({"convert", Sample("older-versions.cfb"), (dir_ / "private.cfb").string()}), Report::kExitOk);
  EXPECT_EQ(fs::status(dir_ / "private.cfb").permissions(), fs::perms::owner_read | fs::perms::owner_write);

  WriteBytes(dir_ / "real.cfb", {'o', 'l', 'd'});
  // The link's target is relative to its own folder. Replacing the link instead of following it
  // would leave real.cfb with its old three bytes.
  fs::create_symlink("real.cfb", dir_ / "link.cfb");
  ASSERT_EQ(Run({"convert", Sample("older-versions.cfb"), (dir_ / "link.cfb").string()}), Report::kExitOk);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.cfb"));
  EXPECT_EQ(ReadBytes(dir_ / "real.cfb"), expected);

  WriteBytes(dir_ / "precious.txt", {'k', 'e', 'e', 'p'});
  // A writer that opened q.cfb.part for its temporary data would follow this link and overwrite
  // precious.txt.
  fs::create_symlink("precious.txt", dir_ / "q.cfb.part");
  ASSERT_EQ(Run({"convert", Sample("older-versions.cfb"), (dir_ / "q.cfb").string()}), Report::kExitOk);
  EXPECT_EQ(ReadBytes(dir_ / "precious.txt"), Bytes({'k', 'e', 'e', 'p'}));
  EXPECT_EQ(ReadBytes(dir_ / "q.cfb"), expected);
}

// What a convert killed while writing left beside its output goes at the next convert there.
TEST_F(ReportTest, ConvertRemovesTheLeftoversOfAKilledRun) {
  // The child ends at once and waitpid collects it, which yields the number of a process that no
  // longer runs. _exit skips the exit handlers and the buffered output copied from the parent.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // The name carries the ended process's number and nothing of out.cfb, so convert has to
  // recognise it by its pattern in the output folder.
  const fs::path leftover = dir_ / (".vantrell-" + std::to_string(child) + "-00c0ffee.part");
  WriteBytes(leftover, {'h', 'a', 'l', 'f'});
  ASSERT_EQ(Run({"convert", Sample("older-versions.cfb"), (dir_ / "out.cfb").string()}), Report::kExitOk);
  EXPECT_FALSE(fs::exists(leftover));
}

}  // namespace
