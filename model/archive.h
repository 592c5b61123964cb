#pragma once
// The binary archive of workbook files: little-endian primitives and counted lists of tagged objects.
//
// Byte layout (every multi-byte value little-endian):
//
//   bool     1 byte; written 0 or 1, read as true when non-zero
//   int      4 bytes, signed two's complement
//   word     2 bytes unsigned;  dword 4 bytes unsigned;  int64 8 bytes signed
//   double   8 bytes, IEEE 754 binary64
//   amount   double of whole currency units: written cents × 0.01, read × 100 rounded to the nearest cent
//   rate     double of percent: written hundredths × 0.01, read × 100 rounded to the nearest integer
//   version  double (1.0 = 00 00 00 00 00 00 F0 3F, 1.1 = 9A 99 99 99 99 99 F1 3F, ...)
//   time     dword 0x8000000A, then int64 seconds since 1970-01-01 UTC (-1 = none); a plain dword other
//            than 0x8000000A is itself the time, sign-extended
//   count    word below 0xFFFF; otherwise word FFFF, then dword
//   string   FF, FE FF (the UTF-16 marker), length, then that many UTF-16LE code units, no terminator.
//            length: byte below 0xFF; else FF and a word below 0xFFFE; else FF, FF FF and a dword.
//            Without the marker the same length counts bytes of Windows-1252 text (accepted on read only;
//            after the marker a word of FE FF is a plain length).
//
//   tagged object, the first word deciding:
//     00 00                  no object
//     FF FF                  the first object of a class new to this file: word schema (always 1),
//                            word name length, the class name in ASCII, then the object's record
//     80 00 + i  (i < 7FFF)  an object of the class registered under index i; its record follows
//     FF 7F, dword           dword 80000000 + i: as above for class index i; any other dword: a back
//                            reference to the object already read under that index
//     any other word < 7FFF  a back reference to the object already read under that index
//
//   Indexes count from 1 in each file, in order of appearance, and classes and objects share the counter:
//   a new class takes the next index, then its first object the one after, and every later new object
//   one more. At most 0x3FFFFFFE indexes are allowed. Writers never write one object twice, so they never
//   write back references; a reader returns them to its caller, which decides what they mean.
//
// In memory every string is UTF-8.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/money.h"

namespace Archive {

inline constexpr std::uint32_t kIndexLimit = 0x3FFFFFFE;
inline constexpr std::uint16_t kSchema = 1;
// The largest amount (in cents, or hundredths of a percent) a file may hold.
inline constexpr double kMaxAmount = static_cast<double>(Database::kMaxAmount);

// A figure already scaled to cents and within kMaxAmount, rounded half away from zero as std::llround
// does, inline rather than through the library: the whole part is a truncation, and the fraction left
// over, exact for any such value, decides.
inline std::int64_t RoundedCents(double scaled) {
  const auto whole = static_cast<std::int64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);
  return whole + (fraction >= 0.5) - (fraction <= -0.5);
}

// Whether a stored figure scaled to cents lies within kMaxAmount; a figure that is not a number fails
// the comparison too.
inline bool WithinBound(double scaled) { return std::fabs(scaled) <= kMaxAmount; }

// The cents of a stored figure (units, as the file holds them), or nothing where they are not within
// the bound.
inline std::optional<std::int64_t> CentsWithinBound(double value) {
  const double scaled = value * 100.0;
  if (!WithinBound(scaled)) return std::nullopt;
  return RoundedCents(scaled);
}

// The cents of a figure that the engine computes and its next pass rebuilds: written like an entered
// amount, but one beyond kMaxAmount (a total of many large figures) or not a number reads as 0, so a
// file this program wrote always reads again.
std::int64_t ComputedAmountFrom(double value);

// Text from another program (an imported file) in memory's UTF-8: as it is when it is valid UTF-8,
// else read as Windows-1252, the 8-bit text of the files this format comes from.
std::string ExternalTextToUtf8(std::span<const std::uint8_t> bytes);

// Values decoded from bytes already taken (Reader::ReadBytes). On a little-endian processor the bytes
// are the value's own and are copied in one load; the compiler does not make one of the loop by itself.
template <class T>
T LittleEndian(const std::uint8_t* data) {
  if constexpr (std::endian::native == std::endian::little) {
    T value;
    std::memcpy(&value, data, sizeof(T));
    return value;
  } else {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<std::uint64_t>(data[i]) << (8 * i);
    return static_cast<T>(value);
  }
}
inline double DoubleAt(const std::uint8_t* data) { return std::bit_cast<double>(LittleEndian<std::uint64_t>(data)); }

enum class Status {
  Ok,
  EndOfFile,     // the data ends inside a value
  FormatError,   // bytes that no writer of the format produces (bad tag, class, schema, index, value)
  NotSupported,  // a record newer than this program reads
};

// Where a Reader takes its bytes from when they are not all in memory: each call fills the front of
// `into` and gives how many bytes it filled, 0 at the end of the data.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::size_t ReadSome(std::span<std::uint8_t> into) = 0;
};

// What a Reader throws at its first failure; the reader keeps the status afterwards.
class Error : public std::runtime_error {
 public:
  Error(Status status, const std::string& what) : std::runtime_error(what), status_(status) {}
  Status status() const { return status_; }

 private:
  Status status_;
};

// The first word of a tagged object, resolved.
struct ObjectTag {
  enum class Kind { None, NewObject, BackReference };
  Kind kind = Kind::None;
  std::string className;    // the object's class (empty for None)
  std::uint32_t index = 0;  // the object's index (0 for None)
};

// Reads a byte span. Every read either returns a whole value or throws Error; once failed, every later
// read throws again with the same status. No read looks past the end of the span, and no count or
// length taken from the data allocates more than the bytes that are left could hold.
class Reader {
 public:
  // indexLimit lowers the file's index limit, so that tests can reach it.
  explicit Reader(std::span<const std::uint8_t> bytes, std::uint32_t indexLimit = kIndexLimit);
  // Reads `size` bytes from the source a window at a time, so that a large file is never held whole;
  // a source that ends sooner gives an end of file.
  Reader(ByteSource& source, std::uint64_t size, std::uint32_t indexLimit = kIndexLimit);

  Status status() const { return status_; }
  std::uint64_t Size() const { return size_; }
  std::uint64_t Remaining() const { return size_ - windowStart_ - position_; }
  // How many bytes have been read.
  std::uint64_t Position() const { return windowStart_ + position_; }

  bool ReadBool() { return *Take(1) != 0; }
  std::int32_t ReadInt() { return LittleEndian<std::int32_t>(Take(4)); }
  std::uint16_t ReadWord() { return LittleEndian<std::uint16_t>(Take(2)); }
  std::uint32_t ReadDword() { return LittleEndian<std::uint32_t>(Take(4)); }
  std::int64_t ReadInt64() { return LittleEndian<std::int64_t>(Take(8)); }
  double ReadDouble() { return DoubleAt(Take(8)); }
  // The next count bytes at once, for a record of fixed layout that decodes them itself; they stay valid
  // until the next read.
  const std::uint8_t* ReadBytes(std::size_t count) { return Take(count); }
  // Cents; a value that is not a number or lies beyond kMaxAmount cents is a format error.
  std::int64_t ReadAmount() { return AmountFrom(ReadDouble()); }
  // The cents of an amount already read as a double, checked as ReadAmount checks them. Inline, since
  // most of a file's values come through here.
  std::int64_t AmountFrom(double value) {
    const double scaled = value * 100.0;
    if (!WithinBound(scaled)) Fail(Status::FormatError, "amount out of range");
    return RoundedCents(scaled);
  }
  // Hundredths of a percent, read like an amount.
  std::int64_t ReadRate() { return ReadAmount(); }
  // A record version; one above newest raises NotSupported with the text "not supported".
  double ReadVersion(double newest);
  std::int64_t ReadTime();
  // A count of elements that take at least bytesEach bytes each; more than the rest of the data could
  // hold is a format error.
  std::uint32_t ReadCount(std::size_t bytesEach);
  // Fails with a format error unless count elements of at least bytesEach bytes each fit in the rest.
  void CheckRoomFor(std::uint64_t count, std::size_t bytesEach);
  std::string ReadString();
  // A tag and, for a new class, its schema and name. A new object takes its index here, before its
  // record is read. Bad class indexes, back references to nothing or to a class, a schema other than 1
  // and an index past the limit are format errors.
  ObjectTag ReadObjectTag();

  // Fails the reader with this status; used by callers for errors of their records.
  [[noreturn]] void Fail(Status status, const std::string& what);

 private:
  // The next count bytes. Every value of a file is read through here, so that the bytes already in the
  // window are taken inline; the rest goes through the checks and the refill of TakeMore.
  const std::uint8_t* Take(std::size_t count) {
    if (status_ != Status::Ok || count > bytes_.size() - position_) return TakeMore(count);
    const std::uint8_t* data = bytes_.data() + position_;
    position_ += count;
    return data;
  }
  const std::uint8_t* TakeMore(std::size_t count);
  // Moves the window on so that it holds at least `count` unread bytes.
  void Refill(std::size_t count);
  std::size_t ReadStringLength(bool& unicode);
  std::uint32_t NewIndex();
  ObjectTag NewClass();
  ObjectTag ObjectOfClass(std::uint32_t classIndex);
  ObjectTag BackReference(std::uint32_t index);

  // Per index: the slot of its class in classNames_, and whether the index names the class itself.
  struct Entry {
    std::uint32_t classSlot;
    bool isClass;
  };

  std::span<const std::uint8_t> bytes_;  // the bytes at hand: all of them, or the source's window
  std::size_t position_ = 0;             // in bytes_
  std::uint64_t size_;
  ByteSource* source_ = nullptr;
  std::uint64_t windowStart_ = 0;  // the offset of bytes_ in the whole data
  std::vector<std::uint8_t> window_;
  Status status_ = Status::Ok;
  std::uint32_t indexLimit_;
  std::vector<Entry> entries_{Entry{0, false}};  // index 0 is "no object"
  std::vector<std::string> classNames_;
};

// Where a Writer puts its bytes. Append returns false when the bytes could not be taken.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual bool Append(std::span<const std::uint8_t> bytes) = 0;
};

class VectorSink : public ByteSink {
 public:
  VectorSink() = default;
  // Room for `expected` bytes from the start, so that a write as large as the last one never moves them.
  explicit VectorSink(std::size_t expected);
  bool Append(std::span<const std::uint8_t> bytes) override;
  std::vector<std::uint8_t> bytes;
};

// Writes the current form of every value. After the sink first refuses bytes (or the index limit is
// passed) the writer writes nothing more and ok() stays false. Values are gathered in a buffer, which
// goes to the sink whenever it is full and at Flush, ok() or the writer's end: one call of the sink
// per kBufferBytes rather than one per value.
class Writer {
 public:
  static constexpr std::size_t kBufferBytes = 64 * 1024;

  explicit Writer(ByteSink& sink);
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Hands the bytes written so far to the sink; false when it refused them, or any before.
  bool Flush();
  bool ok() { return Flush(); }
  // How many bytes the writer has written so far, handed to the sink or not.
  std::uint64_t Position() const { return handed_ + static_cast<std::uint64_t>(at_ - buffer_.get()); }

  void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
  void WriteInt(std::int32_t value) { WriteDword(static_cast<std::uint32_t>(value)); }
  void WriteWord(std::uint16_t value) { PutLittleEndian(value); }
  void WriteDword(std::uint32_t value) { PutLittleEndian(value); }
  void WriteInt64(std::int64_t value) { PutLittleEndian(static_cast<std::uint64_t>(value)); }
  void WriteDouble(double value) { PutLittleEndian(std::bit_cast<std::uint64_t>(value)); }
  void WriteAmount(std::int64_t cents) { StoreAmount(Room(8), cents); }
  void WriteRate(std::int64_t hundredths) { WriteAmount(hundredths); }
  void WriteVersion(double version) { WriteDouble(version); }
  void WriteTime(std::int64_t seconds);
  void WriteCount(std::size_t count);
  // Always the UTF-16 form; invalid UTF-8 is written as U+FFFD.
  void WriteString(std::string_view utf8);
  void WriteNoObject() { WriteWord(0); }
  // The tag of a new object of the class (with the class itself the first time it appears); the
  // caller writes the object's record next.
  void WriteObjectTag(std::string_view className);

  // Room for the next `size` bytes (at most kBufferBytes), which the caller fills with the Store
  // functions below: a run of values for one check of the buffer. Once the writer has stopped, the room
  // is scratch that nothing reads.
  std::uint8_t* Room(std::size_t size) {
    if (static_cast<std::size_t>(end_ - at_) < size) return MakeRoom(size);
    return std::exchange(at_, at_ + size);
  }
  // Each stores a value at `at` as the Write functions above do, and gives the byte after it.
  template <class T>
  static std::uint8_t* Store(std::uint8_t* at, T value) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(at, &value, sizeof(T));
    } else {
      for (std::size_t i = 0; i < sizeof(T); ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return at + sizeof(T);
  }
  static std::uint8_t* StoreInt(std::uint8_t* at, std::int32_t value) { return Store(at, static_cast<std::uint32_t>(value)); }
  static std::uint8_t* StoreDouble(std::uint8_t* at, double value) { return Store(at, std::bit_cast<std::uint64_t>(value)); }
  static std::uint8_t* StoreAmount(std::uint8_t* at, std::int64_t cents) {
    return StoreDouble(at, static_cast<double>(cents) * 0.01);
  }

 private:
  // Every value goes through here: one copy while it fits in the buffer.
  void Put(const std::uint8_t* data, std::size_t size) {
    if (static_cast<std::size_t>(end_ - at_) < size) return PutMore(data, size);
    std::memcpy(at_, data, size);
    at_ += size;
  }
  template <class T>
  void PutLittleEndian(T value) {
    Store(Room(sizeof(T)), value);
  }
  void PutMore(const std::uint8_t* data, std::size_t size);
  std::uint8_t* MakeRoom(std::size_t size);
  void WriteByte(std::uint8_t value) { Put(&value, 1); }
  std::uint32_t NewIndex();
  void Stop();

  ByteSink& sink_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::uint8_t* at_;   // where the next byte goes in buffer_
  std::uint8_t* end_;  // the end of buffer_, or at_ once the writer has stopped
  bool ok_ = true;
  std::uint64_t handed_ = 0;  // bytes handed to the sink
  std::uint32_t nextIndex_ = 1;
  std::vector<std::pair<std::string, std::uint32_t>> classIndexes_;
};

}  // namespace Archive
