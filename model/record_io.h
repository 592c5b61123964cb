#pragma once
// One function per record both reads and writes it, so that the reader and the writer cannot drift
// apart: the function names each field once, in file order, through a RecordReader or a RecordWriter.
// A field that came with a later version stands behind Since(version); the writer always writes it.
#include <cstdint>

#include "model/archive.h"

namespace Database::Serialize {

class RecordReader {
 public:
  // Reads the record's version; a newer one than this program writes is refused.
  RecordReader(Archive::Reader& reader, double newest) : reader_(reader), version_(reader.ReadVersion(newest)) {}

  bool Since(double version) const { return version_ >= version; }
  void Bool(bool& value) { value = reader_.ReadBool(); }
  void Int(std::int32_t& value) { value = reader_.ReadInt(); }
  void Amount(std::int64_t& value) { value = reader_.ReadAmount(); }
  void Rate(std::int64_t& value) { value = reader_.ReadRate(); }
  // Several fields of a kind that follow each other, taken from the file at once.
  template <class... T>
  void Amounts(T&... values) {
    const std::uint8_t* bytes = reader_.ReadBytes(8 * sizeof...(T));
    ((values = reader_.AmountFrom(Archive::DoubleAt(bytes)), bytes += 8), ...);
  }
  template <class... T>
  void Rates(T&... values) {
    Amounts(values...);
  }
  template <class... T>
  void Bools(T&... values) {
    (Bool(values), ...);
  }

 private:
  Archive::Reader& reader_;
  double version_;
};

class RecordWriter {
 public:
  // Writes the version this program writes.
  RecordWriter(Archive::Writer& writer, double newest) : writer_(writer) { writer.WriteVersion(newest); }

  bool Since(double) const { return true; }
  void Bool(bool value) { writer_.WriteBool(value); }
  void Int(std::int32_t value) { writer_.WriteInt(value); }
  void Amount(std::int64_t value) { writer_.WriteAmount(value); }
  void Rate(std::int64_t value) { writer_.WriteRate(value); }
  template <class... T>
  void Amounts(const T&... values) {
    std::uint8_t* at = writer_.Room(8 * sizeof...(T));
    ((at = Archive::Writer::StoreAmount(at, values)), ...);
  }
  template <class... T>
  void Rates(const T&... values) {
    Amounts(values...);
  }
  template <class... T>
  void Bools(const T&... values) {
    (Bool(values), ...);
  }

 private:
  Archive::Writer& writer_;
};

}  // namespace Database::Serialize
