/*
 * Checks that ReadWholeFile returns a file's exact bytes, and that its failures carry a kind the
 * program can act on along with the system's own text. The last test goes through the errno
 * mapping directly, for causes that are hard to bring about on a real disk.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <cerrno>

#include "platform/byte_sink.h"
#include "platform/file_reader.h"
#include "tests/support/gui_test.h"

namespace {

using Platform::IoErrorKind;

TEST(FileReader, ReadsEveryByte) {
  TestSupport::ResetUserState();
  QString path = TestSupport::ScratchFolder() + "/bytes.bin";
  std::vector<uint8_t> written(200000);
  // 7 and 256 share no factor, so the values run through all 256 bytes before they repeat, and a
  // dropped or doubled byte would shift everything after it.
  for (size_t i = 0; i < written.size(); ++i) written[i] = static_cast<uint8_t>(i * 7);
  Platform::ReplacingFileSink sink(path);
  ASSERT_TRUE(sink.Write(written));
  ASSERT_TRUE(sink.Commit());
  std::vector<uint8_t> read;
  EXPECT_FALSE(Platform::ReadWholeFile(path, read));
  EXPECT_EQ(read, written);
}

TEST(FileReader, FailuresSayWhy) {
  TestSupport::ResetUserState();
  // The vector starts filled so that the check below proves a failed read empties it, rather than
  // leaving old contents to pass for the file's.
  std::vector<uint8_t> bytes{1, 2, 3};
  EXPECT_EQ(Platform::ReadWholeFile(TestSupport::ScratchFolder() + "/missing.cfb", bytes).kind,
            IoErrorKind::NotFound);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(Platform::ReadWholeFile("", bytes).kind, IoErrorKind::NotFound);
  // A folder does exist, so the answer must not be NotFound. It falls under Other, where the
  // system text is what tells the user the cause.
  Platform::IoError folder = Platform::ReadWholeFile(TestSupport::ScratchFolder(), bytes);
  EXPECT_EQ(folder.kind, IoErrorKind::Other);
  EXPECT_FALSE(folder.systemText.isEmpty());
}

TEST(IoErrorFromErrno, SortsCausesAsTheUserIsTold) {
  struct Case {
    int error;
    IoErrorKind kind;
  };
  for (Case c : {Case{0, IoErrorKind::None}, Case{ENOENT, IoErrorKind::NotFound},
                 Case{ENOTDIR, IoErrorKind::NotFound}, Case{EACCES, IoErrorKind::AccessDenied},
                 Case{EROFS, IoErrorKind::AccessDenied}, Case{ENOSPC, IoErrorKind::DiskFull},
                 Case{EDQUOT, IoErrorKind::DiskFull}, Case{EIO, IoErrorKind::Other}}) {
    Platform::IoError error = Platform::IoErrorFromErrno(c.error);
    EXPECT_EQ(error.kind, c.kind) << c.error;
    // Only error 0 may come without text; each real cause must have some.
    EXPECT_EQ(error.systemText.isEmpty(), c.error == 0) << c.error;
  }
}

}  // namespace
