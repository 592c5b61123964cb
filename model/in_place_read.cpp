#include "model/in_place_read.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "model/pert.h"
#include "model/record_index.h"
#include "model/serialize.h"
#include "model/workbook_file.h"

namespace Database {

namespace {

// One object that the patches change: its bytes as the workbook serialises it now, patched, then the
// object they read as.
struct Touched {
  std::uint64_t begin;
  CYear* year;
  std::unique_ptr<Item::CBaseItem>* slot;  // null: the year's display settings
  int lineType;
  std::vector<std::uint8_t> bytes;
  std::unique_ptr<Item::CBaseItem> line;
  CDisplaySettings settings;
};

// The years in the order the record holds them.
std::vector<CYear*> YearsInRecordOrder(const CPERT& workbook) {
  std::vector<CYear*> years;
  for (const auto& view : workbook.views)
    for (const auto& scenario : view->scenarios)
      for (const auto& company : scenario->companies)
        for (const auto& year : company->years) years.push_back(year.get());
  return years;
}

std::size_t LineCount(const CYear& year) {
  std::size_t count = 0;
  for (const LineList& list : year.lines) count += list.size();
  return count;
}

// Whether the index holds the workbook's years and lines as they stand.
bool Matches(const RecordIndex& index, const std::vector<CYear*>& years) {
  if (index.YearCount() != years.size()) return false;
  for (std::size_t y = 0; y < years.size(); ++y)
    if (index.LineCount(y) != LineCount(*years[y])) return false;
  return true;
}

template <class Write>
std::vector<std::uint8_t> Serialised(Write write) {
  Archive::VectorSink sink;
  {
    Archive::Writer writer(sink);
    write(writer);
  }
  return std::move(sink.bytes);
}

std::vector<std::uint8_t> LineBytes(const Item::CBaseItem& line) {
  return Serialised([&](Archive::Writer& writer) { Serialize::WriteLine(writer, line); });
}

std::vector<std::uint8_t> SettingsBytes(const CDisplaySettings& settings) {
  return Serialised([&](Archive::Writer& writer) { Serialize::WriteDisplaySettings(writer, settings); });
}

// The object as the workbook holds it now; line counts over the year's lists in order.
Touched Find(const RecordIndex::Object& object, CYear& year) {
  Touched touched{object.begin, &year, nullptr, 0, {}, nullptr, {}};
  if (object.line < 0) {
    touched.bytes = SettingsBytes(year.displaySettings);
    return touched;
  }
  // Within the year's lines, which Matches has counted.
  std::size_t line = static_cast<std::size_t>(object.line);
  while (line >= year.lines[touched.lineType].size()) line -= year.lines[touched.lineType++].size();
  touched.slot = &year.lines[touched.lineType][line];
  touched.bytes = LineBytes(**touched.slot);
  return touched;
}

// Puts the patches' new bytes into the objects that hold them. False where a changed byte lies outside
// every object, or an object's bytes there are not the patch's old ones.
bool Patch(std::span<const BytePatch> patches, const RecordIndex& index, const std::vector<CYear*>& years,
           std::vector<Touched>& touched) {
  for (const BytePatch& patch : patches) {
    if (patch.was.size() != patch.becomes.size()) return false;
    std::size_t at = 0;
    while (at < patch.was.size()) {
      if (patch.was[at] == patch.becomes[at]) {
        ++at;
        continue;
      }
      const std::optional<RecordIndex::Object> object = index.ObjectAt(patch.at + at);
      if (!object) return false;
      if (touched.empty() || touched.back().begin < object->begin) {
        touched.push_back(Find(*object, *years[object->year]));
      } else if (touched.back().begin != object->begin) {
        return false;  // the patches are not in order
      }
      Touched& into = touched.back();
      const std::uint64_t offset = patch.at + at - into.begin;
      if (offset >= into.bytes.size()) return false;
      const std::size_t count = std::min<std::size_t>(patch.was.size() - at, into.bytes.size() - offset);
      const auto bytes = into.bytes.begin() + static_cast<std::ptrdiff_t>(offset);
      const auto was = patch.was.begin() + static_cast<std::ptrdiff_t>(at);
      if (!std::equal(was, was + static_cast<std::ptrdiff_t>(count), bytes)) return false;
      std::copy_n(patch.becomes.begin() + static_cast<std::ptrdiff_t>(at), count, bytes);
      at += count;
    }
  }
  return true;
}

// Reads the object's patched bytes, which must be all of it and write again as the same bytes.
bool ReadBack(Touched& touched) {
  try {
    Archive::Reader reader(touched.bytes);
    if (touched.slot)
      touched.line = Serialize::ReadLineRecord(reader, touched.lineType);
    else
      Serialize::ReadDisplaySettings(reader, touched.settings);
    if (reader.Remaining() != 0) return false;
  } catch (const std::exception&) {
    return false;
  }
  return (touched.slot ? LineBytes(*touched.line) : SettingsBytes(touched.settings)) == touched.bytes;
}

}  // namespace

bool ReadInPlace(CPERT& workbook, const RecordIndex& index, std::span<const BytePatch> patches) {
  const std::vector<CYear*> years = YearsInRecordOrder(workbook);
  if (!Matches(index, years)) return false;
  std::vector<Touched> touched;
  if (!Patch(patches, index, years, touched)) return false;
  for (Touched& object : touched)
    if (!ReadBack(object)) return false;
  for (Touched& object : touched) {
    if (object.slot)
      *object.slot = std::move(object.line);
    else
      object.year->displaySettings = object.settings;
  }
  RestoreTaxModes(workbook);
  return true;
}

}  // namespace Database
