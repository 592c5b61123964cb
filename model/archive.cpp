/*
 * Converts between values in memory and the tagged binary format of workbook files, along with the
 * text encodings this involves. Reads go through Take, whose slow path TakeMore checks the size
 * and lets Refill slide a window over a ByteSource; a reader over a span never refills. Writes
 * collect in one buffer that Flush hands to the sink. Reader and Writer each number classes and
 * objects with one shared counter and must count alike, or class tags would point at the wrong
 * entries. A failed Reader throws from then on, while a stopped Writer quietly drops what follows.
 */
#include "model/archive.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "model/large_buffer.h"

namespace Archive {

namespace {

// These tag values overlap and are told apart by the order of the tests in ReadObjectTag: 0xFFFF
// also has the 0x8000 bit set, and 0x7FFF would otherwise pass for a back reference.
constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000;
constexpr std::uint32_t kTimeMarker = 0x8000000A;
constexpr std::uint16_t kUnicodeMarker = 0xFFFE;
constexpr std::uint32_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F; the five the code page leaves undefined map to the C1 controls.
constexpr std::uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes the UTF-8 of a code point at `at`, at most four bytes; gives the end of what it wrote.
char* PutUtf8(char* at, std::uint32_t cp) {
  // 0x20AC takes the third branch and becomes E2 82 AC. Surrogates are not tested for here, so
  // callers replace them first.
  if (cp < 0x80) {
    *at++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *at++ = static_cast<char>(0xC0 | (cp >> 6));
    *at++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *at++ = static_cast<char>(0xE0 | (cp >> 12));
    *at++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *at++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *at++ = static_cast<char>(0xF0 | (cp >> 18));
    *at++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *at++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *at++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return at;
}

// Text is converted into room for the longest it could become: a character of either kind of text
// gives at most three bytes, and a pair of UTF-16 units four. Most texts are short names, converted on
// the stack and copied once into a string that holds them in itself.
constexpr std::size_t kMostBytesEach = 3;

template <class Convert>
std::string Converted(std::size_t room, Convert convert) {
  // Up to 85 characters at three bytes each (255) fit here. Beyond that the string is allocated at
  // full room and cut back to the end pointer that convert returns, which must lie in the buffer
  // it was given.
  char local[256];
  if (room <= sizeof(local)) return std::string(local, convert(local));
  std::string out(room, '\0');
  out.resize(static_cast<std::size_t>(convert(out.data()) - out.data()));
  return out;
}

std::string Cp1252ToUtf8(const std::uint8_t* data, std::size_t size) {
  return Converted(kMostBytesEach * size, [&](char* at) {
    for (std::size_t i = 0; i < size; ++i) {
      const std::uint8_t byte = data[i];
      // Bytes below 0x80 and from 0xA0 up equal their code points; just the 32 between need the
      // table.
      at = PutUtf8(at, byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte);
    }
    return at;
  });
}

// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(const std::uint8_t* data, std::size_t units) {
  // Put together from single bytes, so the data needs no alignment and the processor's byte order
  // does not matter.
  auto unit = [data](std::size_t i) { return static_cast<std::uint32_t>(data[2 * i] | (data[2 * i + 1] << 8)); };
  return Converted(kMostBytesEach * units, [&](char* at) {
    for (std::size_t i = 0; i < units; ++i) {
      const std::uint32_t u = unit(i);
      // A high surrogate as the last unit fails the i + 1 test and is replaced. The pair D83D DE00
      // gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      if (u >= 0xD800 && u < 0xDC00 && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
        at = PutUtf8(at, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
        ++i;
      } else {
        at = PutUtf8(at, u >= 0xD800 && u < 0xE000 ? kReplacement : u);
      }
    }
    return at;
  });
}

// The length of the UTF-8 sequence a lead byte starts, or 0 for a byte that cannot start one.
std::size_t SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms, and bytes from 0xF5 up only code points past
  // 0x10FFFF. 0x80 to 0xBF are continuation bytes, so they cannot lead either.
  if (lead >= 0xC2 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF5) return 4;
  return 0;
}

// The code point of the sequence at text[i], or U+FFFD for a malformed one; advances i past what it took
// (one byte of a malformed sequence, so that the rest is decoded afresh).
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::size_t length = SequenceLength(byte(i));
  // A sequence cut off by the end of the text counts as malformed, and is caught before a byte
  // past the end is read.
  if (length == 0 || i + length > text.size()) {
    ++i;
    return kReplacement;
  }
  // The shift leaves the lead byte's payload: for E2 82 AC the mask is 0x0F, giving 2, then 0x82,
  // then 0x20AC.
  std::uint32_t cp = length == 1 ? byte(i) : byte(i) & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Indexed by length: the smallest code point that needs that many bytes. E0 80 80 decodes to 0,
  // below 0x800, and is refused as overlong.
  constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kShortest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
    ++i;
    return kReplacement;
  }
  i += length;
  return cp;
}

std::vector<std::uint16_t> Utf8ToUtf16(std::string_view text) {
  std::vector<std::uint16_t> units;
  // No sequence gives more units than it has bytes (four bytes become two units), so the vector
  // does not grow again.
  units.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::uint32_t cp = NextCodePoint(text, i);
    if (cp >= 0x10000) {
      // 0x1F600 less 0x10000 is 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten,
      // 0x200, give DE00.
      units.push_back(static_cast<std::uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<std::uint16_t>(cp));
    }
  }
  return units;
}

}  // namespace

std::string ExternalTextToUtf8(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // One malformed sequence anywhere sends the whole text through Windows-1252, not just the bytes
  // concerned.
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    // A malformed sequence gives U+FFFD for one byte; the character itself takes three.
    if (NextCodePoint(text, i) == kReplacement && i - at != 3) return Cp1252ToUtf8(bytes.data(), bytes.size());
  }
  return std::string(text);
}

// ---- Reader ----

Reader::Reader(std::span<const std::uint8_t> bytes, std::uint32_t indexLimit)
    : bytes_(bytes), size_(bytes.size()), indexLimit_(indexLimit) {}

Reader::Reader(ByteSource& source, std::uint64_t size, std::uint32_t indexLimit)
    : size_(size), source_(&source), indexLimit_(indexLimit) {}

void Reader::Fail(Status status, const std::string& what) {
  // The first failure's status is kept, and it is the one thrown even if a caller fails the reader
  // again with another.
  if (status_ == Status::Ok) status_ = status;
  throw Error(status_, what);
}

const std::uint8_t* Reader::TakeMore(std::size_t count) {
  // Take also comes here for a failed reader, so it throws even when the bytes are at hand. For a
  // reader over a span the next test catches whatever lies beyond it, so Refill, which needs a
  // source, is not reached.
  if (status_ != Status::Ok) throw Error(status_, "read after a failed read");
  if (count > Remaining()) Fail(Status::EndOfFile, "unexpected end of file");
  if (count > bytes_.size() - position_) Refill(count);
  const std::uint8_t* data = bytes_.data() + position_;
  position_ += count;
  return data;
}

void Reader::Refill(std::size_t count) {
  // Large enough that the refills cost nothing beside the parsing, small beside any large workbook.
  constexpr std::size_t kWindowBytes = 64 * 1024;
  const std::size_t unread = bytes_.size() - position_;
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(std::max(kWindowBytes, count), Remaining()));
  // The unread tail moves to the front before the resize, because bytes_ points into window_,
  // whose storage a resize may replace. With 6 bytes unread, a read of 8 finds those 6 first and
  // the rest after them.
  if (unread > 0) std::memmove(window_.data(), bytes_.data() + position_, unread);
  // Taken in before position_ goes back to 0, so that Position() and Remaining() come out the same
  // after the move.
  windowStart_ += position_;
  if (window_.size() < wanted) window_.resize(wanted);
  std::size_t filled = unread;
  while (filled < wanted) {
    const std::size_t got = source_->ReadSome({window_.data() + filled, wanted - filled});
    // A source may give less than asked, so the loop goes on until it gives 0. A window that falls
    // short of wanted is still accepted if it covers this read.
    if (got == 0) break;
    filled += got;
  }
  bytes_ = {window_.data(), filled};
  position_ = 0;
  if (filled < count) Fail(Status::EndOfFile, "unexpected end of file");
}

std::int64_t ComputedAmountFrom(double value) { return CentsWithinBound(value).value_or(0); }

double Reader::ReadVersion(double newest) {
  const double version = ReadDouble();
  if (version > newest) Fail(Status::NotSupported, "not supported");
  return version;
}

std::int64_t Reader::ReadTime() {
  const std::uint32_t first = ReadDword();
  // The sign extension makes a plain dword of 0xFFFFFFFF read as -1, the value for no time.
  return first == kTimeMarker ? ReadInt64() : static_cast<std::int32_t>(first);
}

std::uint32_t Reader::ReadCount(std::size_t bytesEach) {
  const std::uint16_t word = ReadWord();
  const std::uint32_t count = word != 0xFFFF ? word : ReadDword();
  CheckRoomFor(count, bytesEach);
  return count;
}

void Reader::CheckRoomFor(std::uint64_t count, std::size_t bytesEach) {
  // Tested before the caller allocates: a count of 1,000,000 elements of 8 bytes needs 8,000,000
  // bytes left, so a damaged count fails here rather than reserving memory.
  if (count * bytesEach > Remaining()) Fail(Status::FormatError, "count larger than the data left");
}

// The result counts bytes, or UTF-16 units when unicode is set. FF 2C 01 means 300 bytes of
// Windows-1252; FF FE FF 05 means five units.
std::size_t Reader::ReadStringLength(bool& unicode) {
  unicode = false;
  std::uint8_t byteLength = *Take(1);
  if (byteLength < 0xFF) return byteLength;
  std::uint16_t wordLength = ReadWord();
  if (wordLength == kUnicodeMarker) {
    unicode = true;
    byteLength = *Take(1);
    if (byteLength < 0xFF) return byteLength;
    wordLength = ReadWord();
  }
  if (wordLength < 0xFFFF) return wordLength;
  return ReadDword();
}

std::string Reader::ReadString() {
  bool unicode = false;
  const std::size_t length = ReadStringLength(unicode);
  if (!unicode) return Cp1252ToUtf8(Take(length), length);
  // Halving what is left, rather than doubling the length, keeps a huge length from overflowing
  // where size_t has 32 bits.
  if (length > Remaining() / 2) Fail(Status::EndOfFile, "unexpected end of file");
  return Utf16ToUtf8(Take(2 * length), length);
}

std::uint32_t Reader::NewIndex() {
  // Entry 0 is a placeholder, so the size of entries_ is itself the next free index.
  if (entries_.size() >= indexLimit_) Fail(Status::FormatError, "too many objects");
  return static_cast<std::uint32_t>(entries_.size());
}

ObjectTag Reader::ReadObjectTag() {
  const std::uint16_t word = ReadWord();
  if (word == kNullTag) return {};
  if (word == kNewClassTag) return NewClass();
  if (word == kBigObjectTag) {
    const std::uint32_t dword = ReadDword();
    return (dword & kBigClassTag) ? ObjectOfClass(dword & ~kBigClassTag) : BackReference(dword);
  }
  return (word & kClassTag) ? ObjectOfClass(word & ~kClassTag) : BackReference(word);
}

ObjectTag Reader::NewClass() {
  if (ReadWord() != kSchema) Fail(Status::FormatError, "wrong schema");
  const std::uint16_t length = ReadWord();
  const std::uint8_t* name = Take(length);
  const std::uint32_t classIndex = NewIndex();
  // The slot is read before the name is appended, so it points at the new name. The class is
  // registered before its object: in a fresh file the class takes index 1 and the object 2.
  entries_.push_back({static_cast<std::uint32_t>(classNames_.size()), true});
  classNames_.emplace_back(reinterpret_cast<const char*>(name), length);
  return ObjectOfClass(classIndex);
}

ObjectTag Reader::ObjectOfClass(std::uint32_t classIndex) {
  if (classIndex >= entries_.size() || !entries_[classIndex].isClass) Fail(Status::FormatError, "bad class index");
  const std::uint32_t slot = entries_[classIndex].classSlot;
  const std::uint32_t index = NewIndex();
  entries_.push_back({slot, false});
  return {ObjectTag::Kind::NewObject, classNames_[slot], index};
}

ObjectTag Reader::BackReference(std::uint32_t index) {
  // Index 0 needs its own test, because its placeholder entry is not marked as a class.
  if (index == 0 || index >= entries_.size() || entries_[index].isClass) Fail(Status::FormatError, "bad object index");
  return {ObjectTag::Kind::BackReference, classNames_[entries_[index].classSlot], index};
}

// ---- Writer ----

VectorSink::VectorSink(std::size_t expected) { ReserveLarge(bytes, expected); }

bool VectorSink::Append(std::span<const std::uint8_t> data) {
  bytes.insert(bytes.end(), data.begin(), data.end());
  return true;
}

// The buffer is not cleared first: only what is written into it is ever read.
Writer::Writer(ByteSink& sink)
    : sink_(sink), buffer_(new std::uint8_t[kBufferBytes]), at_(buffer_.get()), end_(buffer_.get() + kBufferBytes) {}

// The sink must outlive the writer. A refusal at this point reaches nobody, so callers that need
// the outcome ask Flush or ok() before.
Writer::~Writer() { Flush(); }

bool Writer::Flush() {
  if (ok_ && at_ != buffer_.get()) {
    const auto size = static_cast<std::size_t>(at_ - buffer_.get());
    ok_ = sink_.Append({buffer_.get(), size});
    handed_ += size;
    at_ = buffer_.get();
  }
  if (!ok_) Stop();
  return ok_;
}

void Writer::Stop() {
  ok_ = false;
  // With both pointers equal there is no room left, so later values leave the inline path for
  // PutMore or MakeRoom, where Flush returns false.
  at_ = end_ = buffer_.get();
}

// A full buffer goes to the sink; a value larger than the buffer goes straight after it.
void Writer::PutMore(const std::uint8_t* data, std::size_t size) {
  // Flushing first keeps the bytes in order, also for a large value that bypasses the buffer.
  if (!Flush()) return;
  if (size > kBufferBytes) {
    if (!sink_.Append({data, size})) Stop();
    handed_ += size;
    return;
  }
  std::memcpy(at_, data, size);
  at_ += size;
}

// A full buffer goes to the sink first; a writer that has stopped writes over its buffer's start.
std::uint8_t* Writer::MakeRoom(std::size_t size) {
  // Callers store into the result without testing it, so a stopped writer still gives them a valid
  // place. After a successful flush the whole buffer is free, which is why size may not exceed
  // kBufferBytes.
  if (!Flush()) return buffer_.get();
  return std::exchange(at_, at_ + size);
}

void Writer::WriteTime(std::int64_t seconds) {
  WriteDword(kTimeMarker);
  WriteInt64(seconds);
}

void Writer::WriteCount(std::size_t count) {
  // 0xFFFF itself takes the long form, since that word is what tells the reader that a dword
  // follows.
  if (count < 0xFFFF) {
    WriteWord(static_cast<std::uint16_t>(count));
  } else {
    WriteWord(0xFFFF);
    WriteDword(static_cast<std::uint32_t>(count));
  }
}

void Writer::WriteString(std::string_view utf8) {
  // Converted before anything is written, because the length counts UTF-16 units, not bytes or
  // characters. "AB" becomes FF FE FF 02 41 00 42 00.
  const std::vector<std::uint16_t> units = Utf8ToUtf16(utf8);
  WriteByte(0xFF);
  WriteWord(kUnicodeMarker);
  const std::size_t length = units.size();
  if (length < 0xFF) {
    WriteByte(static_cast<std::uint8_t>(length));
  } else if (length < 0xFFFE) {
    WriteByte(0xFF);
    WriteWord(static_cast<std::uint16_t>(length));
  } else {
    WriteByte(0xFF);
    WriteWord(0xFFFF);
    WriteDword(static_cast<std::uint32_t>(length));
  }
  for (const std::uint16_t unit : units) WriteWord(unit);
}

std::uint32_t Writer::NewIndex() {
  if (nextIndex_ >= kIndexLimit) {
    // Flushed before stopping, since Stop discards what the buffer still holds.
    Flush();
    Stop();
  }
  return nextIndex_++;
}

void Writer::WriteObjectTag(std::string_view className) {
  const auto known = std::find_if(classIndexes_.begin(), classIndexes_.end(),
                                  [&](const auto& entry) { return entry.first == className; });
  if (known == classIndexes_.end()) {
    WriteWord(kNewClassTag);
    WriteWord(kSchema);
    WriteWord(static_cast<std::uint16_t>(className.size()));
    Put(reinterpret_cast<const std::uint8_t*>(className.data()), className.size());
    classIndexes_.emplace_back(className, NewIndex());
  } else if (known->second < kBigObjectTag) {
    WriteWord(static_cast<std::uint16_t>(kClassTag | known->second));
  } else {
    WriteWord(kBigObjectTag);
    WriteDword(kBigClassTag | known->second);
  }
  // The object takes an index too, though its value is not needed here; without this step later
  // class indexes would differ from the reader's.
  NewIndex();
}

}  // namespace Archive
