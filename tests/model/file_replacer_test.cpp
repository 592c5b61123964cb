// The one routine that writes our files, and the bounded reader that reads them back.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "model/file_replacer.h"
#include "model/memory_file.h"
#include "model/whole_file_reader.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Files::ReadFailure;

// The two iterators select the range constructor, so Text("old") is exactly three bytes with no
// terminating zero.
Bytes Text(std::string_view text) { return {text.begin(), text.end()}; }

// Reads through a plain stream, so the checks do not rely on ReadWholeFile. A file that cannot be
// opened gives an empty result, the same as an empty file.
Bytes Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncates what is there and follows a link at the path. The stream is a temporary, so the text
// is flushed and the file closed when the statement ends.
void Put(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The mask drops the file type and keeps the permission bits, so a regular file with rights 0600
// gives 0600. A failed stat is recorded as a test failure and gives 0.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

// A process id that no running process has: a child that has ended and been reaped.
long EndedProcessId() {
  const pid_t child = ::fork();
  // _exit skips the exit handlers and stream buffers the child copied from the test process; a
  // normal exit would run and flush them a second time.
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

class FileRoutines : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test programs running at the same time out of each
    // other's folders.
    dir_ = fs::path(testing::TempDir()) / ("files-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so an earlier run that was cut short may have left a folder with
    // this name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // A folder its owner cannot write to cannot be emptied, so the rights come back before the
    // removal.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order; sorting makes the list comparable. Names starting
    // with a dot are included, so a leftover temporary file shows up.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Gives 0 on success and otherwise the errno value of the failure.
  static int Replace(const fs::path& path, std::string_view text) { return Files::ReplaceFile(path, Text(text)); }

  fs::path dir_;
};

TEST_F(FileRoutines, ReaderReadsARegularFileWhole) {
  Bytes written(300000);
  // The cast keeps the low byte, so byte 37 is 259 - 256 = 3. The pattern runs through all 256
  // values, including zero and line ends, which a text-mode read or write could spoil.
  for (std::size_t i = 0; i < written.size(); ++i) written[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_EQ(Files::ReplaceFile(dir_ / "A.cfb", written), 0);
  // Starts with bytes in it, so a reader that appended instead of replacing would fail the
  // comparison.
  Bytes read{1, 2};
  EXPECT_FALSE(Files::ReadWholeFile(dir_ / "A.cfb", read));
  EXPECT_EQ(read, written);
}

// What is no workbook is refused before anything is read from it, so none of these can grow memory.
TEST_F(FileRoutines, ReaderRefusesDevicesPipesFoldersAndHugeFiles) {
  // Nobody opens the pipe for writing, so a reader that opened it in blocking mode would hang here
  // instead of failing.
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  {
    std::ofstream huge(dir_ / "huge.cfb");
  }
  // One byte over the limit is the smallest size that has to be refused.
  fs::resize_file(dir_ / "huge.cfb", Files::kMaxFileBytes + 1);  // sparse: takes no room
  struct Case {
    fs::path path;
    ReadFailure::Kind kind;
    // Holds an errno value for the System kind and 0 for the refusals the reader decides itself.
    int error;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"/dev/zero", ReadFailure::Kind::NotRegularFile, 0, "not a regular file"},
      {dir_ / "pipe", ReadFailure::Kind::NotRegularFile, 0, "not a regular file"},
      {dir_ / "huge.cfb", ReadFailure::Kind::TooLarge, 0, "larger than 256 MB, more than any workbook can be"},
      {dir_, ReadFailure::Kind::System, EISDIR, "Is a directory"},
      {dir_ / "missing.cfb", ReadFailure::Kind::System, ENOENT, "No such file or directory"},
      {"", ReadFailure::Kind::System, ENOENT, "No such file or directory"},
  };
  for (const Case& c : cases) {
    // Filled beforehand, so the last check in the loop shows that a failed read empties the
    // buffer.
    Bytes bytes{1, 2, 3};
    const ReadFailure failure = Files::ReadWholeFile(c.path, bytes);
    EXPECT_EQ(failure.kind, c.kind) << c.path;
    EXPECT_EQ(failure.error, c.error) << c.path;
    EXPECT_EQ(Files::Describe(failure), c.text) << c.path;
    EXPECT_TRUE(bytes.empty()) << c.path;
  }
}

TEST_F(FileRoutines, ReplacingLeavesOnlyTheTargetWithItsAccessRights) {
  ASSERT_EQ(Replace(dir_ / "A.cfb", "old"), 0);
  // A rename brings the new file's own mode with it, so these rights survive the second write only
  // if they are copied to the new file.
  fs::permissions(dir_ / "A.cfb", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(Replace(dir_ / "A.cfb", "new contents"), 0);
  EXPECT_EQ(ModeOf(dir_ / "A.cfb"), 0600u);
  EXPECT_EQ(Contents(dir_ / "A.cfb"), Text("new contents"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.cfb"});
}

TEST_F(FileRoutines, ATargetNameOfAnyAllowedLengthWorks) {
  // The usual limit for one name is 255 bytes, so a temporary name that added more than five to
  // this one could not be created.
  const std::string name = std::string(246, 'n') + ".cfb";  // 250 characters
  ASSERT_EQ(Replace(dir_ / name, "first"), 0);
  ASSERT_EQ(Replace(dir_ / name, "second"), 0);
  EXPECT_EQ(Contents(dir_ / name), Text("second"));
  EXPECT_EQ(Entries(), std::vector<std::string>{name});
}

TEST_F(FileRoutines, ALinkAtTheTargetIsFollowedAndStays) {
  Put(dir_ / "real.cfb", "old");
  // The link is relative and resolves against its own folder, not the working directory. Renaming
  // onto the link itself would replace it and leave real.cfb old.
  fs::create_symlink("real.cfb", dir_ / "link.cfb");
  ASSERT_EQ(Replace(dir_ / "link.cfb", "new"), 0);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.cfb"));
  EXPECT_EQ(Contents(dir_ / "real.cfb"), Text("new"));
}

// Whatever already has the temporary file's name, or the name older writers used, is never written
// through: the routine takes another name.
TEST_F(FileRoutines, NothingAtATemporaryNameIsWrittenThrough) {
  Put(dir_ / "precious.txt", "precious");
  fs::create_symlink("precious.txt", dir_ / "q.cfb.part");
  fs::create_symlink("precious.txt", dir_ / ".planted.part");
  Put(dir_ / ".taken.part", "someone's");
  std::vector<std::string> names = {".planted.part", ".taken.part", ".free.part"};
  Files::FileReplacer::Options options;
  // Hands out the names in order and holds the list by reference, so the list must outlive the
  // replacer. There are three names for three tries; a further call would read from an empty list.
  options.temporaryName = [&names] {
    std::string name = names.front();
    names.erase(names.begin());
    return name;
  };
  Files::FileReplacer replacer((dir_ / "q.cfb").string(), options);
  // The name is settled during construction, before the first Write: a link and a regular file
  // both count as taken.
  EXPECT_EQ(replacer.TemporaryPath(), (dir_ / ".free.part").string());
  ASSERT_TRUE(replacer.Write(Text("workbook")));
  ASSERT_TRUE(replacer.Commit());
  EXPECT_EQ(Contents(dir_ / "q.cfb"), Text("workbook"));
  EXPECT_EQ(Contents(dir_ / "precious.txt"), Text("precious"));
  EXPECT_EQ(Contents(dir_ / ".taken.part"), Text("someone's"));
  EXPECT_TRUE(fs::is_symlink(dir_ / ".planted.part"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "q.cfb.part"));
}

// The file is on disk before it replaces the target, and the rename is on disk before success.
TEST_F(FileRoutines, TheFileIsSyncedBeforeTheRenameAndTheFolderAfter) {
  Put(dir_ / "A.cfb", "old");
  // One entry per sync call: what kind of descriptor was synced, and what the target held at that
  // moment.
  struct Sync {
    bool directory;
    Bytes targetAtSync;
  };
  std::vector<Sync> syncs;
  Files::FileReplacer::Options options;
  options.sync = [&](int fd) {
    struct stat info {};
    ::fstat(fd, &info);
    // The target is read by name, so its contents tell whether the rename has happened: "old"
    // before it, "new" after.
    syncs.push_back({S_ISDIR(info.st_mode), Contents(dir_ / "A.cfb")});
    return 0;
  };
  Files::FileReplacer replacer((dir_ / "A.cfb").string(), options);
  ASSERT_TRUE(replacer.Write(Text("new")));
  ASSERT_TRUE(replacer.Commit());
  // Stops the test here on a wrong count, since the lines below index both entries.
  ASSERT_EQ(syncs.size(), 2u);
  EXPECT_FALSE(syncs[0].directory);
  EXPECT_EQ(syncs[0].targetAtSync, Text("old"));
  EXPECT_TRUE(syncs[1].directory);
  EXPECT_EQ(syncs[1].targetAtSync, Text("new"));
}

TEST_F(FileRoutines, AFailedSyncLeavesTheOldFileAndNoTemporary) {
  Put(dir_ / "A.cfb", "old");
  Files::FileReplacer::Options options;
  options.sync = [](int) {
    // The hook reports failure as fsync does, with -1 and errno; Error() must still give that
    // value after Commit has returned.
    errno = EIO;
    return -1;
  };
  {
    Files::FileReplacer replacer((dir_ / "A.cfb").string(), options);
    ASSERT_TRUE(replacer.Write(Text("new")));
    EXPECT_FALSE(replacer.Commit());
    EXPECT_EQ(replacer.Error(), EIO);
  }
  // Checked after the replacer is destroyed, so its cleanup is over by now.
  EXPECT_EQ(Contents(dir_ / "A.cfb"), Text("old"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.cfb"});
}

// A file the user made read-only is refused, even where the folder would allow the rename (and for
// the superuser, whom permissions do not stop).
TEST_F(FileRoutines, AReadOnlyTargetIsRefusedAndKept) {
  Put(dir_ / "A.cfb", "old");
  fs::permissions(dir_ / "A.cfb", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(Replace(dir_ / "A.cfb", "new"), EACCES);
  EXPECT_EQ(Contents(dir_ / "A.cfb"), Text("old"));
  // The refusal must not loosen the file's rights on the way.
  EXPECT_EQ(ModeOf(dir_ / "A.cfb"), 0444u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.cfb"});
}

// A pipe, a device node or a folder at the target, or at the end of a link there, is refused before
// anything is written: a rename would put a regular file in its place (as root, over a device).
TEST_F(FileRoutines, ATargetThatIsNoRegularFileIsRefusedAndKept) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  fs::create_symlink("pipe", dir_ / "link-to-pipe");
  std::vector<std::string> targets = {"pipe", "folder", "link-to-pipe"};
  // Only a privileged process can make a device node; the superuser is whom this matters most for.
  if (::mknod((dir_ / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) targets.push_back("null");
  const std::vector<std::string> before = Entries();
  for (const std::string& name : targets) {
    Files::FileReplacer replacer((dir_ / name).string());
    EXPECT_FALSE(replacer.Write(Text("x"))) << name;
    EXPECT_FALSE(replacer.Commit()) << name;
    EXPECT_EQ(replacer.Failure().kind, Files::WriteFailure::Kind::NotRegularFile) << name;
    EXPECT_NE(replacer.Error(), 0) << name;
    EXPECT_EQ(Files::Describe(replacer.Failure()), "not a regular file") << name;
  }
  EXPECT_EQ(Entries(), before);
  EXPECT_EQ(fs::status(dir_ / "pipe").type(), fs::file_type::fifo);
  EXPECT_EQ(fs::symlink_status(dir_ / "link-to-pipe").type(), fs::file_type::symlink);
  if (fs::exists(dir_ / "null")) {
    EXPECT_EQ(fs::status(dir_ / "null").type(), fs::file_type::character);
  }
}

// What takes the target's place while the file is written is refused too.
TEST_F(FileRoutines, APipeMadeAtTheTargetWhileWritingIsKept) {
  Files::FileReplacer replacer((dir_ / "A.cfb").string());
  ASSERT_TRUE(replacer.Write(Text("workbook")));
  ASSERT_EQ(::mkfifo((dir_ / "A.cfb").c_str(), 0600), 0);
  EXPECT_FALSE(replacer.Commit());
  EXPECT_EQ(replacer.Failure().kind, Files::WriteFailure::Kind::NotRegularFile);
  EXPECT_EQ(fs::status(dir_ / "A.cfb").type(), fs::file_type::fifo);
}

TEST(WriteFailures, SayTheCauseInWords) {
  using Kind = Files::WriteFailure::Kind;
  EXPECT_EQ(Files::Describe({Kind::System, ENOSPC}), "no space left on the device");
  EXPECT_EQ(Files::Describe({Kind::System, EDQUOT}), "no space left on the device");
  EXPECT_EQ(Files::Describe({Kind::System, EACCES}), "Permission denied");
  EXPECT_EQ(Files::Describe({Kind::NotRegularFile, 0}), "not a regular file");
  EXPECT_EQ(Files::Describe(Files::WriteFailure{}), "");
}

// The replacer copies what a writer made elsewhere, such as a file in memory, from its start.
TEST_F(FileRoutines, WhatAWriterMadeInMemoryIsCopiedWhole) {
  Files::MemoryFile memory;
  ASSERT_FALSE(memory.Path().empty()) << std::strerror(memory.Error());
  Bytes written(200000);
  for (std::size_t i = 0; i < written.size(); ++i) written[i] = static_cast<std::uint8_t>(i * 13);
  {
    std::ofstream out(memory.Path(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
  }
  Files::FileReplacer replacer((dir_ / "out.xlsx").string());
  ASSERT_TRUE(replacer.WriteFrom(memory.Descriptor()));
  ASSERT_TRUE(replacer.Commit());
  EXPECT_EQ(Contents(dir_ / "out.xlsx"), written);
}

TEST_F(FileRoutines, AMissingFolderFailsWithItsCause) {
  EXPECT_EQ(Replace(dir_ / "no" / "A.cfb", "x"), ENOENT);
  // An empty path is an error of its own and is not taken to mean the current folder.
  EXPECT_EQ(Replace("", "x"), ENOENT);
}

// A writer that opens files by name writes into the temporary file, which replaces the target only
// at Commit; without Commit nothing is left.
TEST_F(FileRoutines, AWriterThatOpensByNameGetsTheTemporaryPath) {
  Put(dir_ / "out.xlsx", "old");
  {
    Files::FileReplacer replacer((dir_ / "out.xlsx").string());
    ASSERT_FALSE(replacer.TemporaryPath().empty());
    // A rename works only within one file system, so the temporary file has to sit beside its
    // target.
    EXPECT_EQ(fs::path(replacer.TemporaryPath()).parent_path(), dir_);
    Put(replacer.TemporaryPath(), "abandoned");
  }
  EXPECT_EQ(Contents(dir_ / "out.xlsx"), Text("old"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"out.xlsx"});
  Files::FileReplacer replacer((dir_ / "out.xlsx").string());
  // Put has closed its stream before Commit runs, so none of the text is still waiting in a
  // buffer.
  Put(replacer.TemporaryPath(), "sheets");
  ASSERT_TRUE(replacer.Commit());
  EXPECT_EQ(Contents(dir_ / "out.xlsx"), Text("sheets"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"out.xlsx"});
}

// Temporary files of a process that died while writing go; a running process's, and every other
// name, stay.
TEST_F(FileRoutines, LeftoversOfEndedProcessesAreRemoved) {
  const std::string dead = ".vantrell-" + std::to_string(EndedProcessId()) + "-0123abcd.part";
  // The test's own process is certainly running, which makes this the name that must be kept.
  const std::string live = ".vantrell-" + std::to_string(::getpid()) + "-0123abcd.part";
  for (const std::string& name : {dead, live, std::string("A.cfb"), std::string("A.cfb.part"),
                                  std::string(".vantrell-x-0123abcd.part")})
    Put(dir_ / name, "x");
  Files::RemoveLeftovers(dir_.string());
  std::vector<std::string> expected = {".vantrell-x-0123abcd.part", live, "A.cfb", "A.cfb.part"};
  // Where the live name sorts depends on its characters: a digit comes before "x", so the order
  // written above is not the sorted one.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(), expected);
}

// Every writer clears its folder of what dead writers left, whatever it writes.
TEST_F(FileRoutines, EveryReplacerRemovesTheLeftoversOfEndedProcesses) {
  const std::string dead = ".vantrell-" + std::to_string(EndedProcessId()) + "-0123abcd.part";
  Put(dir_ / dead, "half");
  Files::FileReplacer replacer((dir_ / "out.xlsx").string());
  EXPECT_FALSE(fs::exists(dir_ / dead));
}

}  // namespace
