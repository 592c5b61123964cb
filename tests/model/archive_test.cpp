/*
 * Pins down the binary archive format from both sides, comparing hand-written byte sequences with
 * what the Writer produces and what the Reader makes of them. Tables of cases pair bytes with
 * callbacks; Write and ReadAll run those callbacks and check the final state of the writer or
 * reader. A reader keeps its first failure as its status, so a fresh one is built for each case.
 * Object tags depend on a running index shared by classes and objects, which means they must be
 * read in order from the start. The last tests use a sink with limited room to check buffering and
 * refused output.
 */
#include "model/archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Archive::ObjectTag;
using Archive::Reader;
using Archive::Status;
using Archive::Writer;
using Bytes = std::vector<std::uint8_t>;

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes Repeat(std::uint8_t byte, std::size_t count) { return Bytes(count, byte); }

// The euro sign is the single byte 0x80 in Windows-1252 but three bytes in UTF-8, which makes it a
// worst case for growth during conversion.
std::string Euros(std::size_t count) {
  std::string euros;
  for (std::size_t i = 0; i < count; ++i) euros += "\xE2\x82\xAC";
  return euros;
}

// The UTF-16 string of n copies of 'a' after the given length bytes.
Bytes UnicodeString(Bytes length, std::size_t n) {
  // Each unit is stored low byte first, so 'a' becomes 61 00. The caller supplies the length
  // bytes, which lets a case choose a longer length form than the count needs.
  Bytes units;
  for (std::size_t i = 0; i < n; ++i) units.insert(units.end(), {'a', 0});
  return Join({{0xFF, 0xFE, 0xFF}, length, units});
}

Bytes Write(const std::function<void(Writer&)>& write) {
  Archive::VectorSink sink;
  Writer writer(sink);
  write(writer);
  EXPECT_TRUE(writer.ok());
  // The writer is still alive when the bytes are copied here, so they must already have reached
  // the sink without help from its destructor.
  return sink.bytes;
}

// Runs read over the bytes and returns the status it ended with; a successful read must use every byte.
Status ReadAll(const Bytes& bytes, const std::function<void(Reader&)>& read) {
  Reader reader(bytes);
  try {
    read(reader);
  } catch (const Archive::Error& error) {
    // The status carried by the exception and the one kept in the reader must agree, since callers
    // may look at either.
    EXPECT_EQ(error.status(), reader.status());
    return error.status();
  }
  // Reached only when nothing was thrown. Without this check a read that stops too early would
  // pass as long as its value looked right.
  EXPECT_EQ(reader.Remaining(), 0u);
  return reader.status();
}

// ---- primitives ----

struct ValueCase {
  const char* name;
  Bytes bytes;
  std::function<void(Reader&)> read;   // reads and checks the value
  std::function<void(Writer&)> write;  // writes the same value; empty when the bytes are a read-only form
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class PrimitiveTest : public testing::TestWithParam<ValueCase> {};

TEST_P(PrimitiveTest, ReadsTheValueAndWritesTheSameBytes) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(ReadAll(c.bytes, c.read), Status::Ok);
  // A row with nullptr as its writer describes a form that is accepted on input but not produced,
  // such as 8-bit strings or 0x7F for true.
  if (c.write) {
    EXPECT_EQ(Write(c.write), c.bytes);
  }
}

// Truncating a value anywhere inside it is an end of file, never a read past the end.
TEST_P(PrimitiveTest, EveryTruncationIsAnEndOfFile) {
  const ValueCase& c = GetParam();
  // Sizes run from nothing at all up to one byte short of the value. The read throws before the
  // expectation inside the callback can compare anything.
  for (std::size_t size = 0; size < c.bytes.size(); ++size) {
    Reader reader(std::span(c.bytes).first(size));
    EXPECT_THROW(c.read(reader), Archive::Error) << "truncated at " << size;
    EXPECT_EQ(reader.status(), Status::EndOfFile) << "truncated at " << size;
  }
}

// In C++20 a u8 literal consists of char8_t, which std::string does not accept. Viewing the same
// bytes as char is permitted by the aliasing rules.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Numbers are little-endian. A string length takes one byte up to 254, FF and a word from 255, and
// a dword after FF FF FF from 0xFFFE on. Counts switch at other points: a word holds up to 0xFFFE,
// and 0xFFFF already needs the dword. ReadCount gets 0 here because no elements follow the count,
// so there is no remaining data to measure it against. Amounts and rates are stored as doubles in
// whole units, so 1250 is written as 12.5.
const ValueCase kValueCases[] = {
    {"BoolTrue", {0x01}, [](Reader& r) { EXPECT_TRUE(r.ReadBool()); }, [](Writer& w) { w.WriteBool(true); }},
    {"BoolFalse", {0x00}, [](Reader& r) { EXPECT_FALSE(r.ReadBool()); }, [](Writer& w) { w.WriteBool(false); }},
    {"BoolAnyNonZeroIsTrue", {0x7F}, [](Reader& r) { EXPECT_TRUE(r.ReadBool()); }, nullptr},
    {"IntNegative", {0xFE, 0xFF, 0xFF, 0xFF}, [](Reader& r) { EXPECT_EQ(r.ReadInt(), -2); },
     [](Writer& w) { w.WriteInt(-2); }},
    {"Word", {0x34, 0x12}, [](Reader& r) { EXPECT_EQ(r.ReadWord(), 0x1234); }, [](Writer& w) { w.WriteWord(0x1234); }},
    {"Dword", {0x78, 0x56, 0x34, 0x12}, [](Reader& r) { EXPECT_EQ(r.ReadDword(), 0x12345678u); },
     [](Writer& w) { w.WriteDword(0x12345678); }},
    {"Int64", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
     [](Reader& r) { EXPECT_EQ(r.ReadInt64(), std::numeric_limits<std::int64_t>::max()); },
     [](Writer& w) { w.WriteInt64(std::numeric_limits<std::int64_t>::max()); }},
    {"BytesTakenAtOnceAndDecodedInPlace",
     {0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xF8, 0xBF},
     [](Reader& r) {
       // Fourteen bytes are a word, an int and a double back to back, at offsets 0, 2 and 6. The
       // decoders therefore have to cope with values at unaligned places.
       const std::uint8_t* bytes = r.ReadBytes(14);
       EXPECT_EQ(Archive::LittleEndian<std::uint16_t>(bytes), 0x1234);
       EXPECT_EQ(Archive::LittleEndian<std::int32_t>(bytes + 2), -2);
       EXPECT_EQ(Archive::DoubleAt(bytes + 6), -1.5);
     },
     nullptr},
    {"Double", {0, 0, 0, 0, 0, 0, 0xF8, 0xBF}, [](Reader& r) { EXPECT_EQ(r.ReadDouble(), -1.5); },
     [](Writer& w) { w.WriteDouble(-1.5); }},
    // 0.29 is 0.28999999999999998 as a double: reading rounds it to 29 cents, not truncates to 28.
    {"AmountOf29Cents", {0x8F, 0xC2, 0xF5, 0x28, 0x5C, 0x8F, 0xD2, 0x3F},
     [](Reader& r) { EXPECT_EQ(r.ReadAmount(), 29); }, [](Writer& w) { w.WriteAmount(29); }},
    {"AmountNegative", {0x8F, 0xC2, 0xF5, 0x28, 0x5C, 0x8F, 0xD2, 0xBF},
     [](Reader& r) { EXPECT_EQ(r.ReadAmount(), -29); }, [](Writer& w) { w.WriteAmount(-29); }},
    {"RateOf12AndAHalfPercent", {0, 0, 0, 0, 0, 0, 0x29, 0x40}, [](Reader& r) { EXPECT_EQ(r.ReadRate(), 1250); },
     [](Writer& w) { w.WriteRate(1250); }},
    {"Version1_1", {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xF1, 0x3F},
     [](Reader& r) { EXPECT_EQ(r.ReadVersion(1.4), 1.1); }, [](Writer& w) { w.WriteVersion(1.1); }},
    {"Version1_4", {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0xF6, 0x3F},
     [](Reader& r) { EXPECT_EQ(r.ReadVersion(1.4), 1.4); }, [](Writer& w) { w.WriteVersion(1.4); }},
    {"TimeNone", {0x0A, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
     [](Reader& r) { EXPECT_EQ(r.ReadTime(), -1); }, [](Writer& w) { w.WriteTime(-1); }},
    {"Time64", {0x0A, 0, 0, 0x80, 0x4F, 0xA2, 0xDD, 0x4F, 0, 0, 0, 0},
     [](Reader& r) { EXPECT_EQ(r.ReadTime(), 0x4FDDA24F); }, [](Writer& w) { w.WriteTime(0x4FDDA24F); }},
    {"Time32SignExtended", {0xFF, 0xFF, 0xFF, 0xFF}, [](Reader& r) { EXPECT_EQ(r.ReadTime(), -1); }, nullptr},
    {"CountWord", {0xFE, 0xFF}, [](Reader& r) { EXPECT_EQ(r.ReadCount(0), 0xFFFEu); },
     [](Writer& w) { w.WriteCount(0xFFFE); }},
    {"CountDword", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}, [](Reader& r) { EXPECT_EQ(r.ReadCount(0), 0xFFFFu); },
     [](Writer& w) { w.WriteCount(0xFFFF); }},
    {"StringEmpty", {0xFF, 0xFE, 0xFF, 0x00}, [](Reader& r) { EXPECT_EQ(r.ReadString(), ""); },
     [](Writer& w) { w.WriteString(""); }},
    {"StringUnicode", {0xFF, 0xFE, 0xFF, 0x02, 'G', 0, 0xAC, 0x20},
     [](Reader& r) { EXPECT_EQ(r.ReadString(), Utf8(u8"G€")); }, [](Writer& w) { w.WriteString(Utf8(u8"G€")); }},
    {"StringSurrogatePair", {0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xDE},
     [](Reader& r) { EXPECT_EQ(r.ReadString(), Utf8(u8"😀")); }, [](Writer& w) { w.WriteString(Utf8(u8"😀")); }},
    {"String254UnitsHasAByteLength", UnicodeString({0xFE}, 254),
     [](Reader& r) { EXPECT_EQ(r.ReadString(), std::string(254, 'a')); },
     [](Writer& w) { w.WriteString(std::string(254, 'a')); }},
    {"String255UnitsHasAWordLength", UnicodeString({0xFF, 0xFF, 0x00}, 255),
     [](Reader& r) { EXPECT_EQ(r.ReadString(), std::string(255, 'a')); },
     [](Writer& w) { w.WriteString(std::string(255, 'a')); }},
    {"String0xFFFEUnitsHasADwordLength", UnicodeString({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0}, 0xFFFE),
     [](Reader& r) { EXPECT_EQ(r.ReadString(), std::string(0xFFFE, 'a')); },
     [](Writer& w) { w.WriteString(std::string(0xFFFE, 'a')); }},
    // After the marker a word of FE FF is a length like any other.
    {"StringUnicodeWordLength0xFFFE", UnicodeString({0xFF, 0xFE, 0xFF}, 0xFFFE),
     [](Reader& r) { EXPECT_EQ(r.ReadString(), std::string(0xFFFE, 'a')); }, nullptr},
    {"String8Bit", {0x03, 'G', 'S', 'T'}, [](Reader& r) { EXPECT_EQ(r.ReadString(), "GST"); }, nullptr},
    {"String8BitIsWindows1252", {0x04, 0x80, 0x93, 0xE9, 0x81},
     [](Reader& r) { EXPECT_EQ(r.ReadString(), Utf8(u8"€“é\u0081")); }, nullptr},
    {"String8BitWordLength", Join({{0xFF, 0x00, 0x01}, Repeat('b', 256)}),
     [](Reader& r) { EXPECT_EQ(r.ReadString(), std::string(256, 'b')); }, nullptr},
    {"String8BitDwordLength", Join({{0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}, Repeat('c', 0x10000)}),
     [](Reader& r) { EXPECT_EQ(r.ReadString(), std::string(0x10000, 'c')); }, nullptr},
    // Every character three bytes long: the converted text fills the room it is given, on the stack
    // for short texts and in the string for long ones.
    {"String8BitOfLongCharactersShort", Join({{85}, Repeat(0x80, 85)}),
     [](Reader& r) { EXPECT_EQ(r.ReadString(), Euros(85)); }, nullptr},
    {"String8BitOfLongCharactersLong", Join({{0xFF, 0x00, 0x01}, Repeat(0x80, 256)}),
     [](Reader& r) { EXPECT_EQ(r.ReadString(), Euros(256)); }, nullptr},
    {"StringLoneSurrogateBecomesReplacement", {0xFF, 0xFE, 0xFF, 0x02, 0x00, 0xD8, 'x', 0},
     [](Reader& r) { EXPECT_EQ(r.ReadString(), Utf8(u8"\uFFFDx")); }, nullptr},
};

// GoogleTest builds test names from these strings, so row names must be unique and free of spaces
// and punctuation other than underscores.
INSTANTIATE_TEST_SUITE_P(Archive, PrimitiveTest, testing::ValuesIn(kValueCases),
                         [](const testing::TestParamInfo<ValueCase>& row) { return std::string(row.param.name); });

// C3 announces a second byte that the '(' is not, so it alone is replaced and the '(' survives. ED
// A0 80 would encode a surrogate, which UTF-8 forbids, and each of its three bytes is replaced
// separately. That makes six units in all.
TEST(ArchiveWriter, InvalidUtf8IsWrittenAsReplacementCharacters) {
  EXPECT_EQ(Write([](Writer& w) { w.WriteString("a\xC3(\xED\xA0\x80"); }),
            Bytes({0xFF, 0xFE, 0xFF, 0x06, 'a', 0, 0xFD, 0xFF, '(', 0, 0xFD, 0xFF, 0xFD, 0xFF, 0xFD, 0xFF}));
}

TEST(ArchiveWriter, AmountsRoundTripAtTheCent) {
  // At 2^50 cents the value in units is about 1.1e13, where neighbouring doubles lie roughly 0.002
  // apart. That is finer than half a cent, so rounding on the way back still finds the exact cent.
  for (const std::int64_t cents : {0LL, 1LL, -1LL, 29LL, 999LL, 123456789LL, -98765432101LL, 1LL << 50, -(1LL << 50),
                                   (1LL << 50) - 1}) {
    const Bytes bytes = Write([&](Writer& w) { w.WriteAmount(cents); });
    Reader reader(bytes);
    EXPECT_EQ(reader.ReadAmount(), cents);
  }
}

TEST(ArchiveReader, AmountsFromOtherWritersRoundHalfAwayFromZero) {
  struct Case {
    double units;
    std::int64_t cents;
  };
  // 0.004999... × 100 lies just below a half and must not be pushed over it by the rounding itself.
  for (const Case c : {Case{0.005, 1}, Case{-0.005, -1}, Case{0.015, 2}, Case{-0.025, -3}, Case{0.0049999999999999, 0},
                       Case{-0.0049999999999999, 0}, Case{0.004999999999999999, 0}, Case{1234.565, 123457},
                       Case{-1234.565, -123457}, Case{0.29, 29}, Case{11258999068426.23, 1125899906842623},
                       Case{-11258999068426.235, -1125899906842624}, Case{-0.0, 0}}) {
    // Written as a plain double because WriteAmount takes whole cents and could not produce these
    // in-between values.
    const Bytes bytes = Write([&](Writer& w) { w.WriteDouble(c.units); });
    Reader reader(bytes);
    EXPECT_EQ(reader.ReadAmount(), c.cents) << c.units;
    // AmountFrom must agree with the library's rounding, which takes halves away from zero: -0.025
    // is -2.5 cents and becomes -3. The large rows sit at the edge of 2^50 cents.
    EXPECT_EQ(reader.AmountFrom(c.units), std::llround(c.units * 100.0)) << c.units;
  }
}

// ---- failures ----

struct FailureCase {
  const char* name;
  Bytes bytes;
  Status expected;
};

// The leading control case proves that the read function can succeed at all; otherwise a callback
// that rejects everything would pass the table. The table must not be empty, since its first row
// is looked at unconditionally.
void ExpectFailures(const std::vector<FailureCase>& cases, const std::function<void(Reader&)>& read) {
  ASSERT_EQ(cases.front().expected, Status::Ok) << "a failure table starts with a control case";
  for (const FailureCase& c : cases) EXPECT_EQ(ReadAll(c.bytes, read), c.expected) << c.name;
}

// A string that promises more than is there counts as end of file, whether it lacks one unit, half
// a unit or billions of them. Two units need four bytes, so the three bytes in the third row are
// not enough.
TEST(ArchiveReaderFailures, Strings) {
  ExpectFailures(
      {
          {"control", {0xFF, 0xFE, 0xFF, 0x01, 'a', 0}, Status::Ok},
          {"one unit short", {0xFF, 0xFE, 0xFF, 0x02, 'a', 0}, Status::EndOfFile},
          {"odd byte left", {0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b'}, Status::EndOfFile},
          {"huge dword length", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}, Status::EndOfFile},
          {"8-bit huge dword length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, Status::EndOfFile},
      },
      [](Reader& r) { r.ReadString(); });
}

// The argument of ReadCount is the least number of bytes an element can take. Three ints need 12
// bytes and 8 remain, so the count itself is refused as a format error, before the loop reads a
// single element.
TEST(ArchiveReaderFailures, CountsLargerThanTheRestOfTheData) {
  ExpectFailures(
      {
          {"control: two ints", {0x02, 0x00, 1, 0, 0, 0, 2, 0, 0, 0}, Status::Ok},
          {"three ints announced, two present", {0x03, 0x00, 1, 0, 0, 0, 2, 0, 0, 0}, Status::FormatError},
          {"dword count of four billion", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}, Status::FormatError},
      },
      [](Reader& r) {
        for (std::uint32_t n = r.ReadCount(4); n > 0; --n) r.ReadInt();
      });
}

// The last row comes from the writer, which accepts -(2^51) cents without complaint, so the size
// limit is enforced on reading. Amounts of 2^50 are still accepted by the round-trip test.
TEST(ArchiveReaderFailures, AmountsThatAreNoNumberOfCents) {
  ExpectFailures(
      {
          {"control", {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, Status::Ok},
          {"NaN", {0, 0, 0, 0, 0, 0, 0xF8, 0x7F}, Status::FormatError},
          {"infinity", {0, 0, 0, 0, 0, 0, 0xF0, 0xFF}, Status::FormatError},
          {"1e300", {0x9C, 0x75, 0x88, 0x3C, 0xE4, 0x37, 0x7E, 0x7E}, Status::FormatError},
          {"2^51 cents", Write([](Writer& w) { w.WriteAmount(-(1LL << 51)); }), Status::FormatError},
      },
      [](Reader& r) { r.ReadAmount(); });
}

// The argument of ReadVersion is the newest version the caller understands. 1.4 itself passes, and
// 1.5 is reported as not supported rather than as damaged data.
TEST(ArchiveReaderFailures, NewerVersionsAreNotSupported) {
  ExpectFailures(
      {
          {"control: 1.4", {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0xF6, 0x3F}, Status::Ok},
          {"1.5", {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, Status::NotSupported},
      },
      [](Reader& r) { r.ReadVersion(1.4); });
  Bytes newer = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
  Reader reader(newer);
  // Caught by hand because the message text is checked too, which EXPECT_THROW cannot do.
  try {
    reader.ReadVersion(1.4);
    FAIL() << "a newer version must be refused";
  } catch (const Archive::Error& error) {
    EXPECT_STREQ(error.what(), "not supported");
  }
}

// After the first failure the reader refuses everything, even where bytes remain.
TEST(ArchiveReader, StaysFailedAfterTheFirstError) {
  // A count of five at four bytes each needs 20 bytes, and four remain. Those four would be enough
  // for the ReadBool below, so its failure comes from the kept status and not from a lack of data.
  const Bytes bytes = {0x05, 0x00, 0x01, 0x00, 0x00, 0x00};
  Reader reader(bytes);
  EXPECT_THROW(reader.ReadCount(4), Archive::Error);
  EXPECT_EQ(reader.status(), Status::FormatError);
  EXPECT_THROW(reader.ReadBool(), Archive::Error);
  EXPECT_THROW(reader.ReadObjectTag(), Archive::Error);
  EXPECT_EQ(reader.status(), Status::FormatError);
}

// ---- tagged objects ----

Bytes NewClassTag(const std::string& name) {
  // A new class is announced by FFFF, a schema of 1, the name's length as a word and the name
  // without a terminator. The high byte of the length is fixed at zero, so names here must stay
  // below 256 characters.
  return Join({{0xFF, 0xFF, 0x01, 0x00, static_cast<std::uint8_t>(name.size()), 0x00}, Bytes(name.begin(), name.end())});
}

struct TagExpectation {
  ObjectTag::Kind kind;
  std::string className;
  std::uint32_t index;
};

// Consumes exactly as many tags as are listed and leaves the reader after them. An absent object
// is expected with an empty class name and index 0.
void ExpectTags(Reader& reader, const std::vector<TagExpectation>& expected) {
  for (const TagExpectation& e : expected) {
    const ObjectTag tag = reader.ReadObjectTag();
    EXPECT_EQ(tag.kind, e.kind);
    EXPECT_EQ(tag.className, e.className);
    EXPECT_EQ(tag.index, e.index);
  }
}

// CItem takes index 1, its first object 2; CBank 3, its object 4; the next CItem object 5.
TEST(ArchiveObjects, ClassesAndObjectsShareOneCounter) {
  const Bytes bytes = Write([](Writer& w) {
    w.WriteObjectTag("CItem");
    w.WriteObjectTag("CBank");
    w.WriteNoObject();
    w.WriteObjectTag("CItem");
    w.WriteObjectTag("CBank");
  });
  // A known class is written as its index with the top bit of the word set: 0x8001 is class 1 and
  // 0x8003 is class 3. The absent object is a zero word and takes no index, so the next CItem
  // object gets 5.
  EXPECT_EQ(bytes, Join({NewClassTag("CItem"), NewClassTag("CBank"), {0x00, 0x00}, {0x01, 0x80}, {0x03, 0x80}}));

  Reader reader(bytes);
  ExpectTags(reader, {{ObjectTag::Kind::NewObject, "CItem", 2},
                      {ObjectTag::Kind::NewObject, "CBank", 4},
                      {ObjectTag::Kind::None, "", 0},
                      {ObjectTag::Kind::NewObject, "CItem", 5},
                      {ObjectTag::Kind::NewObject, "CBank", 6}});
}

TEST(ArchiveObjects, BackReferencesAreReturnedToTheCaller) {
  // Object 2 is referred to twice, first as a plain word and then through the escape 0x7FFF
  // followed by a dword. Both forms must lead to the same object, and neither uses up an index.
  const Bytes bytes = Join({NewClassTag("CNote"), {0x02, 0x00}, {0xFF, 0x7F, 0x02, 0x00, 0x00, 0x00}});
  Reader reader(bytes);
  ExpectTags(reader, {{ObjectTag::Kind::NewObject, "CNote", 2},
                      {ObjectTag::Kind::BackReference, "CNote", 2},
                      {ObjectTag::Kind::BackReference, "CNote", 2}});
}

// Past index 0x7FFE a class index no longer fits in a word beside the class bit.
TEST(ArchiveObjects, LargeIndexesUseTheEscape) {
  const Bytes bytes = Write([](Writer& w) {
    // The first pass takes two indexes, for the class and its object, and the others take one
    // each, which gives 0x7FFD + 1 = 0x7FFE.
    for (int i = 0; i < 0x7FFD; ++i) w.WriteObjectTag("CItem");  // indexes 1 to 0x7FFE
    w.WriteObjectTag("CNote");                                   // class 0x7FFF, object 0x8000
    w.WriteObjectTag("CNote");
  });
  // The final tag is the escape word 0x7FFF and then the dword 0x80007FFF: class index 0x7FFF with
  // the class bit moved to the top of the dword.
  const Bytes tail(bytes.end() - 6, bytes.end());
  EXPECT_EQ(tail, Bytes({0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x80}));

  Reader reader(bytes);
  for (int i = 0; i < 0x7FFD; ++i) reader.ReadObjectTag();
  ExpectTags(reader, {{ObjectTag::Kind::NewObject, "CNote", 0x8000}, {ObjectTag::Kind::NewObject, "CNote", 0x8001}});
  // The same escape with the top bit clear refers to an object, here 0x8001, the last one written.
  const Bytes backReference = {0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00};
  EXPECT_EQ(reader.Remaining(), 0u);
  Bytes withReference = bytes;
  withReference.insert(withReference.end(), backReference.begin(), backReference.end());
  // References resolve against what the same reader has met before, so a new reader has to go
  // through all 0x7FFF earlier tags first.
  Reader again(withReference);
  for (int i = 0; i < 0x7FFF; ++i) again.ReadObjectTag();
  ExpectTags(again, {{ObjectTag::Kind::BackReference, "CNote", 0x8001}});
}

TEST(ArchiveReaderFailures, ObjectTags) {
  const Bytes item = NewClassTag("CItem");  // class 1, object 2
  // Class and object indexes come from one sequence but are not interchangeable: after one CItem,
  // 0x8002 asks for a class at an object's index and a plain 1 asks for an object at a class's
  // index. Both are format errors, while a tag whose bytes run out is an end of file.
  ExpectFailures(
      {
          {"control", Join({item, {0x01, 0x80}, {0x02, 0x00}}), Status::Ok},
          {"schema 2", {0xFF, 0xFF, 0x02, 0x00, 0x01, 0x00, 'C'}, Status::FormatError},
          {"class name cut short", {0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00, 'C'}, Status::EndOfFile},
          {"class index never registered", Join({item, {0x05, 0x80}}), Status::FormatError},
          {"class tag naming an object", Join({item, {0x02, 0x80}}), Status::FormatError},
          {"class index 0", {0x00, 0x80}, Status::FormatError},
          {"back reference to an object not yet read", Join({item, {0x03, 0x00}}), Status::FormatError},
          {"back reference to a class", Join({item, {0x01, 0x00}}), Status::FormatError},
          {"escaped back reference to index 0", Join({item, {0xFF, 0x7F, 0, 0, 0, 0}}), Status::FormatError},
          {"escaped class index never registered", Join({item, {0xFF, 0x7F, 0x09, 0, 0, 0x80}}), Status::FormatError},
          {"escape cut short", Join({item, {0xFF, 0x7F, 0x01, 0x00}}), Status::EndOfFile},
      },
      [](Reader& r) {
        while (r.Remaining() > 0) r.ReadObjectTag();
      });
}

TEST(ArchiveReaderFailures, IndexLimit) {
  const Bytes bytes = Join({NewClassTag("CItem"), {0x01, 0x80}, {0x01, 0x80}});  // indexes 1 to 4
  // The limit is exclusive: the bytes use indexes up to 4, which passes with a limit of 5 and is
  // refused with a limit of 4.
  Reader atLimit(bytes, 5);
  EXPECT_NO_THROW(while (atLimit.Remaining() > 0) atLimit.ReadObjectTag());
  Reader pastLimit(bytes, 4);
  EXPECT_THROW(while (pastLimit.Remaining() > 0) pastLimit.ReadObjectTag(), Archive::Error);
  EXPECT_EQ(pastLimit.status(), Status::FormatError);
}

// ---- a failing sink ----

class FailingSink : public Archive::ByteSink {
 public:
  explicit FailingSink(std::size_t limit) : limit_(limit) {}
  // Takes a piece whole or not at all, so bytes holds accepted pieces only. It does not remember a
  // refusal and would take a smaller piece afterwards; stopping is left to the writer, and the
  // tests can notice if it carries on.
  bool Append(std::span<const std::uint8_t> data) override {
    if (bytes.size() + data.size() > limit_) return false;
    bytes.insert(bytes.end(), data.begin(), data.end());
    return true;
  }
  std::vector<std::uint8_t> bytes;

 private:
  std::size_t limit_;
};

TEST(ArchiveWriter, ASinkFailureAtAnyByteStopsTheWriter) {
  const auto write = [](Writer& w) {
    w.WriteString("Cashflow");
    w.WriteObjectTag("CItem");
    w.WriteAmount(29);
    w.WriteTime(-1);
  };
  const Bytes whole = Write(write);
  // Tries each amount of room short of the full output. What did arrive must be a prefix of the
  // complete bytes, which would not hold if the writer skipped a refused piece and went on.
  for (std::size_t limit = 0; limit < whole.size(); ++limit) {
    FailingSink sink(limit);
    Writer writer(sink);
    write(writer);
    EXPECT_FALSE(writer.ok()) << "failing at byte " << limit;
    EXPECT_LE(sink.bytes.size(), limit);
    EXPECT_TRUE(std::equal(sink.bytes.begin(), sink.bytes.end(), whole.begin())) << "failing at byte " << limit;
  }
  FailingSink roomy(whole.size());
  Writer writer(roomy);
  write(writer);
  EXPECT_TRUE(writer.ok());
}

// A run of values put into room taken at once is the bytes of the same values written one by one, at
// any distance from the buffer's end, and a stopped writer puts no run anywhere.
TEST(ArchiveWriter, ARunPutAtOnceIsItsValuesWrittenOneByOne) {
  const auto pad = [](Writer& w, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) w.WriteBool(i % 2 == 0);
  };
  const auto run = [](Writer& w) {
    // Twenty bytes are two 8-byte amounts and a 4-byte int. The Store functions advance no state
    // in the writer; StoreAmount returns the place after its value, and that is where the next one
    // goes.
    std::uint8_t* at = w.Room(20);
    at = Writer::StoreAmount(at, 123456);
    at = Writer::StoreAmount(at, -5);
    Writer::StoreInt(at, -7);
  };
  // With 20 bytes left the run exactly fills the buffer, with 19 it is one byte too long, and the
  // last two cases leave one byte and none.
  for (const std::size_t before : {std::size_t{0}, Writer::kBufferBytes - 20, Writer::kBufferBytes - 19,
                                   Writer::kBufferBytes - 1, Writer::kBufferBytes}) {
    SCOPED_TRACE(before);
    const Bytes oneByOne = Write([&](Writer& w) {
      pad(w, before);
      w.WriteAmount(123456);
      // Matches the second StoreAmount in run, since amounts and rates are both stored as
      // hundredths turned into a double. The word written afterwards shows that the writer's
      // position is right after a run.
      w.WriteRate(-5);
      w.WriteInt(-7);
      w.WriteWord(9);
    });
    EXPECT_EQ(Write([&](Writer& w) {
                pad(w, before);
                run(w);
                w.WriteWord(9);
              }),
              oneByOne);
  }
  // One byte less than a full buffer, so the first full buffer is refused and nothing arrives.
  FailingSink refusing(Writer::kBufferBytes - 1);
  Writer writer(refusing);
  pad(writer, Writer::kBufferBytes);
  // The runs store through the pointer from Room without checking the writer, so Room has to
  // provide 20 writable bytes even after a failure.
  for (int i = 0; i < 4000; ++i) run(writer);
  EXPECT_FALSE(writer.ok());
  EXPECT_TRUE(refusing.bytes.empty());
}

}  // namespace

// A sink that does not collect in memory gets the bytes a buffer at a time: the same bytes as a vector,
// across the buffer's edges and for a value larger than the buffer, and a refusal past the first
// buffer stops the writer there.
TEST(ArchiveWriter, ABufferedSinkGetsTheSameBytes) {
  // As UTF-16 the text takes two bytes per character, twice the size of the buffer.
  const std::string longText(Writer::kBufferBytes, 'x');
  const auto write = [&](Writer& w) {
    for (int i = 0; i < 40000; ++i) w.WriteInt(i);
    w.WriteString(longText);
    for (int i = 0; i < 1000; ++i) w.WriteAmount(i);
  };
  const Bytes whole = Write(write);
  // Guards the test itself: with less output, the values would not cross several buffer edges.
  ASSERT_GT(whole.size(), 3 * Writer::kBufferBytes);
  {
    FailingSink roomy(whole.size());
    Writer writer(roomy);
    write(writer);
    EXPECT_TRUE(writer.ok());
    EXPECT_EQ(roomy.bytes, whole);
  }
  // There is room for the first full buffer and ten bytes more. The next piece does not fit and is
  // refused whole, so the sink ends with exactly one buffer's worth.
  FailingSink refusing(Writer::kBufferBytes + 10);
  Writer writer(refusing);
  write(writer);
  EXPECT_FALSE(writer.ok());
  EXPECT_EQ(refusing.bytes, Bytes(whole.begin(), whole.begin() + Writer::kBufferBytes));
}
