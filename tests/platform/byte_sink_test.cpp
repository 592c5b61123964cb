/*
 * Checks that a ReplacingFileSink changes its target only at Commit, keeps the target's access
 * rights, writes through a symbolic link, and leaves the old file alone when a write or the commit
 * fails. Each test starts from emptied per-user folders, writes through a sink, then reads the
 * file back and often lists the scratch folder, hidden entries included, so that a left-over
 * temporary file would show. The failure cases wrap the real sink with TestSupport::FailingSinks
 * and run once for each row of a parameter table.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "platform/byte_sink.h"
#include "tests/support/failing_sink.h"
#include "platform/file_reader.h"
#include "tests/support/gui_test.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> Contents(const QString& path) {
  std::vector<uint8_t> bytes;
  // The returned error tests as false when the read worked. A failed read is recorded here, and
  // the caller still gets a vector to compare.
  EXPECT_FALSE(Platform::ReadWholeFile(path, bytes));
  return bytes;
}

class ByteSinkTest : public ::testing::Test {
 protected:
  void SetUp() override { TestSupport::ResetUserState(); }
  QString Path(const QString& name) const { return TestSupport::ScratchFolder() + "/" + name; }
  static QStringList FolderEntries() {
    return QDir(TestSupport::ScratchFolder()).entryList(QDir::Files | QDir::Hidden);
  }
  // ASSERT returns only from this helper, so after a failure here the calling test runs on and its
  // own checks fail too.
  void WriteFile(const QString& path, std::string_view text) {
    auto sink = Platform::ReplacingFileSink(path);
    ASSERT_TRUE(sink.Write(Bytes(text)));
    ASSERT_TRUE(sink.Commit());
  }
};

TEST_F(ByteSinkTest, CommitCreatesTheFileAndLeavesNothingElse) {
  WriteFile(Path("A.cfb"), "hello");
  EXPECT_EQ(Contents(Path("A.cfb")), Bytes("hello"));
  EXPECT_EQ(FolderEntries(), QStringList{"A.cfb"});
}

TEST_F(ByteSinkTest, ReplacingKeepsTheTargetsAccessRights) {
  WriteFile(Path("A.cfb"), "old");
  // 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement that
  // did not take over the mode would be noticed.
  ASSERT_EQ(::chmod(QFile::encodeName(Path("A.cfb")).constData(), 0640), 0);
  WriteFile(Path("A.cfb"), "new contents");
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(Path("A.cfb")).constData(), &info), 0);
  // The mask drops the file type bits of st_mode and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(Contents(Path("A.cfb")), Bytes("new contents"));
}

TEST_F(ByteSinkTest, SymbolicLinkIsFollowedNotReplaced) {
  WriteFile(Path("real.cfb"), "old");
  ASSERT_TRUE(QFile::link(Path("real.cfb"), Path("link.cfb")));
  WriteFile(Path("link.cfb"), "new");
  EXPECT_TRUE(QFileInfo(Path("link.cfb")).isSymLink());
  EXPECT_EQ(Contents(Path("real.cfb")), Bytes("new"));
}

TEST_F(ByteSinkTest, UncommittedSinkLeavesTargetAndFolderAsTheyWere) {
  WriteFile(Path("A.cfb"), "old");
  {
    // The block ends the sink's life without a Commit, so its destructor has run before the folder
    // is listed.
    Platform::ReplacingFileSink sink(Path("A.cfb"));
    ASSERT_TRUE(sink.Write(Bytes("half")));
  }
  EXPECT_EQ(Contents(Path("A.cfb")), Bytes("old"));
  EXPECT_EQ(FolderEntries(), QStringList{"A.cfb"});
}

TEST_F(ByteSinkTest, MissingFolderReportsNotFound) {
  Platform::ReplacingFileSink sink(Path("no/such/folder/A.cfb"));
  EXPECT_FALSE(sink.Write(Bytes("x")));
  EXPECT_FALSE(sink.Commit());
  EXPECT_EQ(sink.Error().kind, Platform::IoErrorKind::NotFound);
}

struct FailureCase {
  const char* name;
  size_t failAtByte;
  bool failAtCommit;
};

// GoogleTest finds this by argument-dependent lookup and names the row in its messages instead of
// dumping the struct's bytes.
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

class FailingSinkTest : public ByteSinkTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailingSinkTest, OldFileSurvivesEveryFailure) {
  WriteFile(Path("A.cfb"), "the old workbook");
  const FailureCase& failure = GetParam();
  Platform::IoError diskFull{Platform::IoErrorKind::DiskFull, "No space left on device"};
  auto sink = TestSupport::FailingSinks(failure.failAtByte, failure.failAtCommit, diskFull)(Path("A.cfb"));
  std::vector<uint8_t> bytes = Bytes("a new workbook, longer than the old");
  // The 35 bytes go out as 10 and 25, so offset 10 is the first byte of the second write and 34
  // the last byte of all. The && skips the later steps once one has failed.
  bool written = sink->Write(std::span(bytes).first(10)) && sink->Write(std::span(bytes).subspan(10));
  EXPECT_FALSE(written && sink->Commit());
  EXPECT_EQ(sink->Error().kind, Platform::IoErrorKind::DiskFull);
  // Destroy the sink before looking at the folder, so that whatever its destructor tidies away is
  // gone by then.
  sink.reset();
  EXPECT_EQ(Contents(Path("A.cfb")), Bytes("the old workbook"));
  EXPECT_EQ(FolderEntries(), QStringList{"A.cfb"});
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailingSinkTest,
    ::testing::Values(FailureCase{"AtFirstByte", 0, false}, FailureCase{"InFirstWrite", 5, false},
                      FailureCase{"AtWriteBoundary", 10, false},
                      FailureCase{"AtLastByte", 34, false},
                      FailureCase{"AtCommit", 1000, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ByteSinkTest, FailingSinkWithoutFailurePassesEverythingThrough) {
  // 1000 lies far beyond the 8 bytes written, so the limit is not reached and the empty error is
  // never reported.
  auto sink = TestSupport::FailingSinks(1000, false, {})(Path("A.cfb"));
  ASSERT_TRUE(sink->Write(Bytes("complete")));
  ASSERT_TRUE(sink->Commit());
  EXPECT_EQ(Contents(Path("A.cfb")), Bytes("complete"));
}

}  // namespace
