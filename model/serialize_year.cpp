// The records of a year: the year itself, its display settings and its graph settings.
#include "model/note.h"
#include "model/record_index.h"
#include "model/serialize.h"
#include "model/year.h"

namespace Database::Serialize {

namespace {

using Archive::Reader;
using Archive::Writer;

// WriteYear stores this number and ReadYear branches on it, so a new field needs a higher value
// and a branch of its own. The lists from kNote on came with 1.1, the flags with 1.2 and the total
// labels with 1.4.
constexpr double kYearVersion = 1.4;
constexpr double kDisplaySettingsVersion = 1.0;
constexpr double kGraphSettingsVersion = 1.1;

// The graph record is the one that puts its version before its base part.
void ReadGraphSettings(Reader& reader, CGraphSettings& graph) {
  const double version = reader.ReadVersion(kGraphSettingsVersion);
  // From 1.1 on the record has a full base part; up to 1.0 it has the name alone.
  if (version >= 1.1) {
    ReadBase(reader, graph);
  } else if (version <= 1.0) {
    graph.name = reader.ReadString();
  }
  // A record below 1.0 ends after the name, so reading on would take bytes of whatever follows it.
  // The graph's flags and values stay as they were.
  if (version < 1.0) return;
  // The file runs month by month with the kinds inside, while the array is indexed kind first.
  // With K kinds, the flag of month 2 and kind 1 is number 2 * K + 1 of its series, counting from
  // 0. Swapping the loops here or in WriteGraphSettings would misplace the flags without any
  // error.
  for (int s = 0; s < CGraphSettings::kSeries; ++s) {
    for (int m = 0; m < 12; ++m) {
      for (int k = 0; k < CGraphSettings::kKinds; ++k) graph.monthFlags[s][k][m] = reader.ReadBool();
    }
    for (int k = 0; k < CGraphSettings::kKinds; ++k) {
      graph.kindFlags[s][k] = reader.ReadBool();
      graph.kindValues[s][k] = reader.ReadInt();
    }
  }
}

void WriteGraphSettings(Writer& writer, const CGraphSettings& graph) {
  writer.WriteVersion(kGraphSettingsVersion);
  WriteBase(writer, graph);
  for (int s = 0; s < CGraphSettings::kSeries; ++s) {
    for (int m = 0; m < 12; ++m) {
      for (int k = 0; k < CGraphSettings::kKinds; ++k) writer.WriteBool(graph.monthFlags[s][k][m]);
    }
    for (int k = 0; k < CGraphSettings::kKinds; ++k) {
      writer.WriteBool(graph.kindFlags[s][k]);
      writer.WriteInt(graph.kindValues[s][k]);
    }
  }
}

// Years before the fourteen flags kept no note numbers or note counts: the notes are numbered by
// position and every line a note refers to counts it. References naming no line are passed over.
void NumberOlderNotes(CYear& year) {
  // FindLine searches the year's own lists, so this runs only once all of them are read. The first
  // note becomes "1", and a line that two references name gains 2.
  int number = 0;
  for (const auto& line : year.lines[kNote]) {
    auto& note = static_cast<Item::CNote&>(*line);
    note.name = std::to_string(++number);
    for (const Item::CNoteItem& reference : note.references) {
      if (Item::CBaseItem* target = year.FindLine(reference.lineType, reference.linePosition)) ++target->noteCount;
    }
  }
}

}  // namespace

void ReadDisplaySettings(Reader& reader, CDisplaySettings& settings) {
  // The version is read to move past it; the fields below are the same for every version.
  reader.ReadVersion(kDisplaySettingsVersion);
  settings.taxExclusiveRecord = reader.ReadBool();
  settings.brackets = reader.ReadBool();
  settings.cents = reader.ReadBool();
  settings.allMonths = reader.ReadBool();
  for (bool& flag : settings.switches) flag = reader.ReadBool();
  for (int m = 0; m < 12; ++m) {
    settings.actualFlags[m] = reader.ReadBool();
    settings.expectedFlags[m] = reader.ReadBool();
    settings.thirdFlags[m] = reader.ReadBool();
  }
}

void WriteDisplaySettings(Writer& writer, const CDisplaySettings& settings) {
  writer.WriteVersion(kDisplaySettingsVersion);
  writer.WriteBool(settings.taxExclusiveRecord);
  writer.WriteBool(settings.brackets);
  writer.WriteBool(settings.cents);
  writer.WriteBool(settings.allMonths);
  for (const bool flag : settings.switches) writer.WriteBool(flag);
  // The three flags of a month lie together, month after month, not as three runs of twelve.
  for (int m = 0; m < 12; ++m) {
    writer.WriteBool(settings.actualFlags[m]);
    writer.WriteBool(settings.expectedFlags[m]);
    writer.WriteBool(settings.thirdFlags[m]);
  }
}

void ReadYear(Reader& reader, CYear& year, RecordIndex* index) {
  ReadBase(reader, year);
  const double version = reader.ReadVersion(kYearVersion);
  year.yearNumber = reader.ReadInt();
  year.startMonth = reader.ReadInt();
  year.monthCount = reader.ReadInt();
  // WriteYear notes its position at this same point, after the span and before the display
  // settings, so an index built on reading matches one built on saving.
  if (index) index->AddYear(reader.Position());
  ReadDisplaySettings(reader, year.displaySettings);
  ReadObjectList(reader, year.graphs, ReadGraphSettings);
  // Every list is emptied, since a file below 1.1 fills only those before kNote and the others
  // would keep earlier lines.
  for (auto& list : year.lines) list.clear();
  const int listCount = version >= 1.1 ? kLineTypeCount : kNote;
  for (int lineType = 0; lineType < listCount; ++lineType) ReadLineList(reader, year.lines[lineType], lineType, index);
  if (version >= 1.2) {
    for (std::int32_t& flag : year.flags) flag = reader.ReadInt();
  } else {
    // Below 1.1 the note list is empty here and this does nothing.
    NumberOlderNotes(year);
  }
  if (version >= 1.4) {
    for (TotalLabel& label : year.totalLabels) {
      label.text = reader.ReadString();
      label.value = reader.ReadInt();
      label.appendTaxName = reader.ReadBool();
    }
  }
  // The engine and the statement index the calendar months by the span.
  if (year.startMonth < 0 || year.startMonth > 11 || year.monthCount < 1 || year.monthCount > 12)
    reader.Fail(Archive::Status::FormatError, "year with a span outside the calendar");
}

// Always writes the newest layout, so each field must keep the order in which ReadYear takes it at
// kYearVersion.
void WriteYear(Writer& writer, const CYear& year, RecordIndex* index) {
  WriteBase(writer, year);
  writer.WriteVersion(kYearVersion);
  writer.WriteInt(year.yearNumber);
  writer.WriteInt(year.startMonth);
  writer.WriteInt(year.monthCount);
  if (index) index->AddYear(writer.Position());
  WriteDisplaySettings(writer, year.displaySettings);
  WriteObjectList(writer, year.graphs, WriteGraphSettings);
  for (const auto& list : year.lines) {
    WriteObjectList(writer, list, [index](Writer& lineWriter, const Item::CBaseItem& line) {
      // Noted before WriteLine, so the entry marks where the line's own data begins.
      if (index) index->AddLine(lineWriter.Position());
      WriteLine(lineWriter, line);
    });
  }
  for (const std::int32_t flag : year.flags) writer.WriteInt(flag);
  for (const TotalLabel& label : year.totalLabels) {
    writer.WriteString(label.text);
    writer.WriteInt(label.value);
    writer.WriteBool(label.appendTaxName);
  }
}

}  // namespace Database::Serialize
