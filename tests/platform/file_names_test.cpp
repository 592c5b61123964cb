// File names kept byte for byte through Qt's strings, whether or not they are UTF-8.
#include "platform/file_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <cstdio>

#include "tests/support/gui_test.h"

namespace {

using Platform::BytesOfFileName;
using Platform::FileNameFromBytes;

TEST(FileNames, EveryNameComesBackAsTheSameBytes) {
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  QByteArray everyHighByte;
  // The counter is an int because an 8-bit one would wrap from 0xFF to 0 and the loop would not
  // end.
  for (int byte = 0x80; byte <= 0xFF; ++byte) everyHighByte += static_cast<char>(byte);
  // The escaped byte's row is the UTF-8 pattern of U+DCE9, the very unit that stands for a raw
  // byte E9. Decoding it as one character would bring back the single byte E9 instead of these
  // three, so its bytes have to be escaped one by one.
  for (const Case& c : std::vector<Case>{
           {"plain", "Shop.cfb"},
           {"UTF-8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x88.cfb"},
           {"Latin-1", "caf\xe9.cfb"},
           {"a lone continuation", "a\x80z"},
           {"an overlong slash", "\xc0\xaf"},
           {"an encoded surrogate", "\xed\xa0\x80"},
           {"past U+10FFFF", "\xf4\x90\x80\x80"},
           {"cut short at the end", "r\xc3"},
           {"cut short inside", "\xe2\x82z"},
           {"an escaped byte's own UTF-8", "\xed\xb3\xa9"},
           {"every high byte", everyHighByte},
       }) {
    const QString name = FileNameFromBytes(c.bytes);
    EXPECT_EQ(BytesOfFileName(name), c.bytes) << c.name;
  }
}

TEST(FileNames, UTF8ReadsAsTextAndOtherBytesStandApart) {
  EXPECT_EQ(FileNameFromBytes("caf\xc3\xa9 \xf0\x9f\x93\x88"), QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x93\x88"));
  const QString latin = FileNameFromBytes("caf\xe9.cfb");
  // Eight units for eight bytes: a byte that is not UTF-8 takes exactly one unit.
  EXPECT_EQ(latin.size(), 8);
  // A stray byte becomes 0xDC00 plus its value, here 0xDC00 + 0xE9 = 0xDCE9. That is a low
  // surrogate without its high half, which valid UTF-8 never decodes to, so it can't be mistaken
  // for text.
  EXPECT_EQ(latin[3].unicode(), 0xDCE9);
  EXPECT_EQ(latin.left(3), "caf");
  // Text with a character beyond the first plane keeps its surrogate pair whole.
  const QString chart = QString::fromUtf8("\xf0\x9f\x93\x88");
  EXPECT_EQ(BytesOfFileName(chart), "\xf0\x9f\x93\x88");
}

TEST(FileNames, AbsoluteNamesKeepTheBytes) {
  const QString name = FileNameFromBytes("r\xe9sum\xe9.pdf");
  EXPECT_EQ(Platform::AbsoluteFileName(name), QDir::currentPath() + "/" + name);
  // The "." and "b/.." parts are resolved while the escaped units of the name pass through
  // unchanged.
  EXPECT_EQ(Platform::AbsoluteFileName("/a/./b/../" + name), "/a/" + name);
  EXPECT_EQ(Platform::AbsoluteFolderOf("/a/" + name), "/a");
  // The folder of a file in the root is "/" itself, not an empty string.
  EXPECT_EQ(Platform::AbsoluteFolderOf("/" + name), "/");
}

TEST(FileNames, AFileOfSuchANameIsRemoved) {
  // The file is made with fopen from raw bytes, so its name on disk does not depend on the
  // conversion being tested.
  const QByteArray path = QFile::encodeName(TestSupport::ScratchFolder()) + "/caf\xe9.cfb";
  FILE* file = std::fopen(path.constData(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_TRUE(Platform::RemoveFile(FileNameFromBytes(path)));
  struct stat info {};
  EXPECT_NE(::stat(path.constData(), &info), 0);
  // A second removal finds no file and has to say so.
  EXPECT_FALSE(Platform::RemoveFile(FileNameFromBytes(path)));
}

}  // namespace
