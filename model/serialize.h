#pragma once
// The records of the workbook file, one reader and one writer per model class (used by
// workbook_file.cpp). Each record starts, after its base part, with the version this program writes;
// a newer one is refused with "not supported", older ones are read through their version gates.
#include <memory>
#include <string_view>
#include <vector>

#include "model/archive.h"

namespace Item {
class CBaseItem;
}  // namespace Item

namespace Database {

class CBase;
class CDisplaySettings;
class CPERT;
class RecordIndex;
class CTaxSetup;
class CYear;

namespace Serialize {

// The fewest bytes an object of a list takes: its tag.
inline constexpr std::size_t kTagBytes = 2;

void ReadBase(Archive::Reader& reader, CBase& object);
void WriteBase(Archive::Writer& writer, const CBase& object);

// With an index, each notes where the objects it indexes begin (record_index.h).
void ReadRoot(Archive::Reader& reader, CPERT& root, RecordIndex* index = nullptr);
void WriteRoot(Archive::Writer& writer, const CPERT& root, RecordIndex* index = nullptr);
void ReadTaxSetup(Archive::Reader& reader, CTaxSetup& taxSetup);
void WriteTaxSetup(Archive::Writer& writer, const CTaxSetup& taxSetup);
void ReadYear(Archive::Reader& reader, CYear& year, RecordIndex* index = nullptr);
void WriteYear(Archive::Writer& writer, const CYear& year, RecordIndex* index = nullptr);
void ReadDisplaySettings(Archive::Reader& reader, CDisplaySettings& settings);
void WriteDisplaySettings(Archive::Writer& writer, const CDisplaySettings& settings);
// Reads the list of one line type; each object must be of the class that line type holds.
void ReadLineList(Archive::Reader& reader, std::vector<std::unique_ptr<Item::CBaseItem>>& lines, int lineType,
                  RecordIndex* index = nullptr);
void WriteLine(Archive::Writer& writer, const Item::CBaseItem& line);
// One line's record after its tag, as a line of the list of lineType.
std::unique_ptr<Item::CBaseItem> ReadLineRecord(Archive::Reader& reader, int lineType);

// Reads the tag of a list's next object, which must be a new object of the class. No object, a back
// reference (an object owned twice) and any other class are format errors.
void ExpectObject(Archive::Reader& reader, std::string_view className);

// Replaces the list with the objects read; create makes an empty object of the class the list holds.
template <class T, class Create, class ReadRecord>
void ReadObjectList(Archive::Reader& reader, std::vector<std::unique_ptr<T>>& list, Create create,
                    ReadRecord readRecord) {
  list.clear();
  // The count is bounded by the bytes left, each object taking at least its tag.
  const std::uint32_t count = reader.ReadCount(kTagBytes);
  list.reserve(count);
  for (std::uint32_t n = count; n > 0; --n) {
    std::unique_ptr<T> object = create();
    ExpectObject(reader, object->ClassName());
    readRecord(reader, *object);
    list.push_back(std::move(object));
  }
}

template <class T, class ReadRecord>
void ReadObjectList(Archive::Reader& reader, std::vector<std::unique_ptr<T>>& list, ReadRecord readRecord) {
  ReadObjectList(reader, list, [] { return std::make_unique<T>(); }, readRecord);
}

template <class T, class WriteRecord>
void WriteObjectList(Archive::Writer& writer, const std::vector<std::unique_ptr<T>>& list, WriteRecord writeRecord) {
  writer.WriteCount(list.size());
  for (const auto& object : list) {
    writer.WriteObjectTag(object->ClassName());
    writeRecord(writer, *object);
  }
}

}  // namespace Serialize
}  // namespace Database
