// The records of the workbook tree down to the company: base, root, view, scenario, company and the
// company's ledger matchings.
#include "model/errors.h"
#include "model/note.h"
#include "model/pert.h"
#include "model/serialize.h"

namespace Database::Serialize {

namespace {

using Archive::Reader;
using Archive::Writer;

// Each record writes its version here before its fields, and its reader refuses a newer one. Only
// the base and root records have gates for older layouts in their readers. The others check the
// version and drop it, so a new field in one of them needs a raised version and a gate.
constexpr double kBaseVersion = 1.1;
constexpr double kRootVersion = 1.4;
constexpr double kViewVersion = 1.0;
constexpr double kScenarioVersion = 1.0;
constexpr double kCompanyVersion = 1.0;
constexpr double kMatchingsVersion = 1.0;

// An entry takes at least its two empty 8-bit strings and three ints.
constexpr std::size_t kMatchingEntryBytes = 1 + 1 + 3 * 4;

// Replaces the whole list. The count is a plain signed int, so zero or a negative number reads as
// an empty list. A positive count is checked against the room first, at 14 bytes an entry: 3
// entries need at least 42 bytes.
void ReadMatchings(Reader& reader, CMatchingList& matchings) {
  reader.ReadVersion(kMatchingsVersion);
  matchings.DeleteAll();
  const std::int32_t count = reader.ReadInt();
  if (count > 0) reader.CheckRoomFor(static_cast<std::uint32_t>(count), kMatchingEntryBytes);
  for (std::int32_t i = 0; i < count; ++i) {
    CMatchingList::Entry entry;
    entry.account = reader.ReadString();
    entry.accountName = reader.ReadString();
    entry.lineType = reader.ReadInt();
    entry.linePosition = reader.ReadInt();
    entry.value = reader.ReadInt();
    matchings.entries.push_back(std::move(entry));
  }
}

void WriteMatchings(Writer& writer, const CMatchingList& matchings) {
  writer.WriteVersion(kMatchingsVersion);
  writer.WriteInt(static_cast<std::int32_t>(matchings.entries.size()));
  for (const CMatchingList::Entry& entry : matchings.entries) {
    writer.WriteString(entry.account);
    writer.WriteString(entry.accountName);
    writer.WriteInt(entry.lineType);
    writer.WriteInt(entry.linePosition);
    writer.WriteInt(entry.value);
  }
}

// Nothing in the file names the fields, so their order here must stay the same as in WriteCompany.
void ReadCompany(Reader& reader, CCompany& company, RecordIndex* index) {
  ReadBase(reader, company);
  reader.ReadVersion(kCompanyVersion);
  company.consolidationFactor = reader.ReadDouble();
  ReadObjectList(reader, company.taxTypes, ReadTaxSetup);
  // ReadObjectList hands its callback only the reader and the object, so the index travels in the
  // capture. A null index is passed down the same way.
  ReadObjectList(reader, company.years,
                 [index](Reader& yearReader, CYear& year) { ReadYear(yearReader, year, index); });
  company.ledgerPath = reader.ReadString();
  company.ledgerSource = reader.ReadString();
  company.ledgerFlag = reader.ReadBool();
  ReadMatchings(reader, company.matchings);
}

void WriteCompany(Writer& writer, const CCompany& company, RecordIndex* index) {
  WriteBase(writer, company);
  writer.WriteVersion(kCompanyVersion);
  writer.WriteDouble(company.consolidationFactor);
  WriteObjectList(writer, company.taxTypes, WriteTaxSetup);
  WriteObjectList(writer, company.years,
                  [index](Writer& yearWriter, const CYear& year) { WriteYear(yearWriter, year, index); });
  writer.WriteString(company.ledgerPath);
  writer.WriteString(company.ledgerSource);
  writer.WriteBool(company.ledgerFlag);
  WriteMatchings(writer, company.matchings);
}

void ReadScenario(Reader& reader, CScenario& scenario, RecordIndex* index) {
  ReadBase(reader, scenario);
  reader.ReadVersion(kScenarioVersion);
  scenario.weight = reader.ReadInt();
  // The order in the file is the order in memory: the first company read takes position 0, which
  // is the consolidated company, index -1.
  ReadObjectList(reader, scenario.companies,
                 [index](Reader& companyReader, CCompany& company) { ReadCompany(companyReader, company, index); });
}

void WriteScenario(Writer& writer, const CScenario& scenario, RecordIndex* index) {
  WriteBase(writer, scenario);
  writer.WriteVersion(kScenarioVersion);
  writer.WriteInt(scenario.weight);
  WriteObjectList(writer, scenario.companies,
                  [index](Writer& companyWriter, const CCompany& company) {
                    WriteCompany(companyWriter, company, index);
                  });
}

void ReadView(Reader& reader, CTabView& view, RecordIndex* index) {
  ReadBase(reader, view);
  reader.ReadVersion(kViewVersion);
  // The view record has no field for this, so each view read from it starts at 1. The older layout
  // keeps the value at the root, where ReadOlderRoot takes it.
  view.taxExclusive = 1;
  ReadObjectList(reader, view.scenarios,
                 [index](Reader& scenarioReader, CScenario& scenario) {
                   ReadScenario(scenarioReader, scenario, index);
                 });
}

void WriteView(Writer& writer, const CTabView& view, RecordIndex* index) {
  WriteBase(writer, view);
  writer.WriteVersion(kViewVersion);
  WriteObjectList(writer, view.scenarios, [index](Writer& scenarioWriter, const CScenario& scenario) {
    WriteScenario(scenarioWriter, scenario, index);
  });
}

// The objects under a company: what copying its structure creates at most.
std::size_t ObjectCount(const CCompany& company) {
  // Starts with the company itself and its tax types. One tax type with 4 rates of one dated entry
  // each gives 1 + 1 + 4 * (1 + 1) = 10 before any year is counted.
  std::size_t count = 1 + company.taxTypes.size();
  for (const auto& taxType : company.taxTypes) {
    for (const auto& rate : taxType->rates) count += 1 + rate->history.size();
  }
  for (const auto& year : company.years) {
    count += 1 + year->graphs.size();
    for (const auto& list : year->lines) count += list.size();
    // The cast relies on the kNote list holding CNote objects only. A note's references are
    // objects inside the note, so the line count above leaves them out.
    for (const auto& note : year->lines[kNote]) count += static_cast<const Item::CNote&>(*note).references.size();
  }
  return count;
}

std::size_t ObjectCount(const CScenario& scenario) {
  std::size_t count = 0;
  for (const auto& company : scenario.companies) count += ObjectCount(*company);
  return count;
}

// What the completed view holds at most: what was stored and, in every scenario, a copy of the first
// real scenario with its consolidated company completed from its first company.
std::size_t CompletedSize(const CTabView& view, const CScenario& first) {
  // Position 1 is the first real company. With fewer than two companies there is none to measure,
  // and the lookup in CompleteOlderView deals with its absence.
  const std::size_t firstCompany = first.companies.size() < 2 ? 0 : ObjectCount(*first.companies[1]);
  const std::size_t copy = ObjectCount(first) + firstCompany;
  std::size_t total = 0;
  // With a first scenario of 100 objects, 60 of them in its first real company, a copy counts 160.
  // Beside a weighted scenario of 5 objects the total is (5 + 160) + (100 + 160) = 425, which
  // needs a file of at least 3400 bytes.
  for (const auto& scenario : view.scenarios) total += ObjectCount(*scenario) + copy;
  return total;
}

// Files of the older single-view layout hold the scenarios of one view; the first real scenario's first
// company gives its structure to the other companies and scenarios, filling in what they lack. Every
// object of a file takes well over kBytesPerObject bytes of it; a file whose empty scenarios would
// multiply a full one into more objects than that is refused rather than let a small file fill the memory.
void CompleteOlderView(Reader& reader, CTabView& view) {
  constexpr std::size_t kBytesPerObject = 8;
  // Gathers the results of all the copies, so that one check after the try block covers them and a
  // ModelError alike.
  int failed = 0;
  try {
    CScenario& first = view.GetScenario(0);
    // The size is checked before the first copy, while the view still holds only what the file
    // stored.
    if (CompletedSize(view, first) > reader.Size() / kBytesPerObject) {
      reader.Fail(Archive::Status::FormatError, "older view too large to complete");
    }
    // This must come first: the scenario copies below take their structure from this scenario, so
    // its consolidated company has to be complete by then.
    failed |= first.GetCompany(-1).CopyFrom(first.GetCompany(0), kCopyNoFigures, false, false);
    failed |= view.GetScenario(-1).CopyFrom(first, kCopyNoFigures, false, false);
    // Starts at 1 because scenario 0 is the source itself; the weighted scenario, index -1, was
    // filled just above.
    for (int j = 1; j < view.ScenarioCount(); ++j) failed |= view.GetScenario(j).CopyFrom(first, kCopyNoFigures, false, false);
  } catch (const ModelError&) {
    failed = 1;
  }
  if (failed) reader.Fail(Archive::Status::FormatError, "older view without the structure to complete");
}

void ReadOlderRoot(Reader& reader, CPERT& root, double version) {
  auto view = std::make_unique<CTabView>();
  // The older layout has no view record, so the name and the hidden state are set here instead of
  // read.
  view->name = "Default";
  view->hidden = true;
  view->taxExclusive = reader.ReadInt();
  root.brackets = reader.ReadInt();
  root.cents = reader.ReadInt();
  root.percentageColumn = reader.ReadInt();
  // Passes no index, so nothing is noted for an older file; objects that completion adds have no
  // record of their own in it.
  ReadObjectList(reader, view->scenarios, [](Reader& scenarioReader, CScenario& scenario) {
    ReadScenario(scenarioReader, scenario, nullptr);
  });
  CompleteOlderView(reader, *view);
  // The view joins the root only after it has been completed.
  root.views.push_back(std::move(view));
  // A 1.0 root has no margins, and the root keeps those it already had.
  if (version >= 1.1) {
    root.marginTop = reader.ReadInt();
    root.marginLeft = reader.ReadInt();
    root.marginBottom = reader.ReadInt();
    root.marginRight = reader.ReadInt();
  }
}

}  // namespace

void ExpectObject(Reader& reader, std::string_view className) {
  const Archive::ObjectTag tag = reader.ReadObjectTag();
  // The caller has already created the object, so a matching name means the bytes that follow have
  // the layout its record reader expects.
  if (tag.kind != Archive::ObjectTag::Kind::NewObject || tag.className != className) {
    reader.Fail(Archive::Status::FormatError, "expected an object of class " + std::string(className));
  }
}

// A field the record's version lacks keeps the object's present value: below 1.0 that is all
// three, at 1.0 only the mark.
void ReadBase(Reader& reader, CBase& object) {
  const double version = reader.ReadVersion(kBaseVersion);
  if (version >= 1.0) {
    object.name = reader.ReadString();
    object.hidden = reader.ReadBool();
  }
  if (version >= 1.1) object.mark = reader.ReadInt();
}

void WriteBase(Writer& writer, const CBase& object) {
  writer.WriteVersion(kBaseVersion);
  writer.WriteString(object.name);
  writer.WriteBool(object.hidden);
  writer.WriteInt(object.mark);
}

void ReadRoot(Reader& reader, CPERT& root, RecordIndex* index) {
  ReadBase(reader, root);
  const double version = reader.ReadVersion(kRootVersion);
  root.views.clear();
  // From 1.3 the root holds a list of views, with the margins after it; below that, the scenarios
  // of a single view stand directly in the root.
  if (version >= 1.3) {
    root.brackets = reader.ReadInt();
    root.cents = reader.ReadInt();
    root.percentageColumn = reader.ReadInt();
    ReadObjectList(reader, root.views,
                   [index](Reader& viewReader, CTabView& view) { ReadView(viewReader, view, index); });
    root.marginTop = reader.ReadInt();
    root.marginLeft = reader.ReadInt();
    root.marginBottom = reader.ReadInt();
    root.marginRight = reader.ReadInt();
  } else {
    ReadOlderRoot(reader, root, version);
  }
  // Records before 1.4 end without this field, so nothing may be read for them and 2 is used.
  root.printSelection = version >= 1.4 ? reader.ReadInt() : 2;
}

// Writes the newest layout only, so a workbook read from an older file is stored as a list of
// views. The order must match the 1.3 branch of ReadRoot, with the print selection last.
void WriteRoot(Writer& writer, const CPERT& root, RecordIndex* index) {
  WriteBase(writer, root);
  writer.WriteVersion(kRootVersion);
  writer.WriteInt(root.brackets);
  writer.WriteInt(root.cents);
  writer.WriteInt(root.percentageColumn);
  WriteObjectList(writer, root.views,
                  [index](Writer& viewWriter, const CTabView& view) { WriteView(viewWriter, view, index); });
  writer.WriteInt(root.marginTop);
  writer.WriteInt(root.marginLeft);
  writer.WriteInt(root.marginBottom);
  writer.WriteInt(root.marginRight);
  writer.WriteInt(root.printSelection);
}

}  // namespace Database::Serialize
