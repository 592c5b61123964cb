// The records of the forecast lines. Every line writes its CBaseItem part first, then its own version
// and fields. Entered figures are stored, and the computed figures that are written like them (the
// total lines' figures, the expected figures of percentage months); the engine rebuilds everything else.
#include <cstring>

#include "model/bank.h"
#include "model/item.h"
#include "model/line_factory.h"
#include "model/line_types.h"
#include "model/loan.h"
#include "model/note.h"
#include "model/record_index.h"
#include "model/record_io.h"
#include "model/serialize.h"
#include "model/stored_months.h"
#include "model/tax_sum.h"

namespace Database::Serialize {

namespace {

using Archive::Reader;
using Archive::Writer;
using Item::CBank;
using Item::CBaseItem;
using Item::CItem;
using Item::CLoan;
using Item::CNote;
using Item::CNoteItem;
using Item::CTaxSum;

constexpr double kBaseItemVersion = 1.1;
constexpr double kItemVersion = 1.1;
constexpr double kNoteVersion = 1.0;
constexpr double kNoteItemVersion = 1.0;

// Figures the engine computes are written like entered ones: every figure of a total line and the
// expected figure of a month taken as a percentage. The next pass rebuilds them, so they are read
// leniently (archive.h); every other figure must lie within the bound of entered amounts.
std::int64_t FigureFrom(Reader& reader, double value, bool computed) {
  return computed ? Archive::ComputedAmountFrom(value) : reader.AmountFrom(value);
}

// A figure that a switch of the tax mode converted is stored to a fraction of a cent; every reader
// takes its cents rounded, and this one also keeps the exact value for the switch back.
void KeepExactFigures(CItem& item, const Archive::StoredMonths& expected, const Archive::StoredMonths& actual) {
  Months<double> expectedCents;
  Months<double> actualCents;
  for (int m = 0; m < 12; ++m) {
    expectedCents[m] = expected[m] * 100.0;
    actualCents[m] = actual[m] * 100.0;
  }
  item.KeepExactFigures(expectedCents, actualCents);
}

void ReadItem(Reader& reader, CItem& item, bool totalLine) {
  const double version = reader.ReadVersion(kItemVersion);
  item.direction = reader.ReadInt();
  if (version >= 1.1) {
    // The twelve months are taken at once, and each of their figures converted as one.
    constexpr std::size_t kMonthBytes = 8 + 8 + 8 + 4;  // expected, actual, percentage, mode
    constexpr unsigned kEveryMonth = 0xFFF;
    const std::uint8_t* months = reader.ReadBytes(12 * kMonthBytes);
    Archive::StoredMonths expected;
    Archive::StoredMonths actual;
    Archive::StoredMonths percentage;
    unsigned computed = totalLine ? kEveryMonth : 0;  // the months whose expected figure is computed
    for (int m = 0; m < 12; ++m, months += kMonthBytes) {
      expected[m] = Archive::DoubleAt(months);
      actual[m] = Archive::DoubleAt(months + 8);
      percentage[m] = Archive::DoubleAt(months + 16);
      item.mode[m] = Archive::LittleEndian<std::int32_t>(months + 24);
      if (item.mode[m] != Item::kModeEntered) computed |= 1u << m;
    }
    if (!Archive::CentsFromStored(percentage, 0, item.percentage) ||
        !Archive::CentsFromStored(expected, computed, item.expected) ||
        !Archive::CentsFromStored(actual, totalLine ? kEveryMonth : 0, item.actual))
      reader.Fail(Archive::Status::FormatError, "amount out of range");
    if (!totalLine) KeepExactFigures(item, expected, actual);
  } else {
    // The first layout had one percentage switch for the whole line.
    const std::int32_t mode = reader.ReadInt() != 0 ? Item::kModeOfIncome : Item::kModeEntered;
    for (int m = 0; m < 12; ++m) {
      item.expected[m] = FigureFrom(reader, reader.ReadDouble(), totalLine || mode != Item::kModeEntered);
      item.actual[m] = FigureFrom(reader, reader.ReadDouble(), totalLine);
      item.percentage[m] = reader.ReadRate();
      item.mode[m] = mode;
    }
  }
  item.taxChoices.resize(reader.ReadCount(4));
  for (std::int32_t& choice : item.taxChoices) choice = reader.ReadInt();
}

void ReadEnteredItem(Reader& reader, CItem& item) { ReadItem(reader, item, false); }

void WriteItem(Writer& writer, const CItem& item) {
  writer.WriteVersion(kItemVersion);
  writer.WriteInt(item.direction);
  std::uint8_t* at = writer.Room(12 * (3 * 8 + 4));
  for (int m = 0; m < 12; ++m) {
    at = Writer::StoreDouble(at, item.ExactExpected(m) * 0.01);
    at = Writer::StoreDouble(at, item.ExactActual(m) * 0.01);
    at = Writer::StoreAmount(at, item.percentage[m]);
    at = Writer::StoreInt(at, item.mode[m]);
  }
  writer.WriteCount(item.taxChoices.size());
  for (const std::int32_t choice : item.taxChoices) writer.WriteInt(choice);
}

// The records of the lines that the engine completes: only their entered fields are stored. Each
// serves both directions (record_io.h); Line is the line's class, const for writing.
struct TaxSumRecord {
  static constexpr double kVersion = 1.2;
  template <class Record, class Line>
  void operator()(Record& record, Line& tax) const {
    for (int m = 0; m < 12; ++m) {
      record.Amounts(tax.actualAdjustments[m], tax.expectedAdjustments[m]);
      if (record.Since(1.1)) record.Bool(tax.useActuals[m]);
    }
    if (record.Since(1.2)) record.Int(tax.displaySetting);
  }
};

struct BankRecord {
  static constexpr double kVersion = 1.2;
  template <class Record, class Line>
  void operator()(Record& record, Line& bank) const {
    record.Bools(bank.creditInterestOff, bank.odInterestOff, bank.thirdFlag);
    record.Amounts(bank.actualOpeningBalance, bank.expectedOpeningBalance);
    for (int m = 0; m < 12; ++m) {
      record.Amounts(bank.actualAdjustments[m], bank.actualOdLimit[m], bank.expectedAdjustments[m], bank.odLimit[m]);
      record.Rates(bank.odRate[m], bank.excessOdRate[m], bank.creditRate[m]);
      if (record.Since(1.1)) record.Amounts(bank.actualCreditInterest[m], bank.actualOdInterest[m]);
      if (record.Since(1.2)) record.Bool(bank.resetToActual[m]);
    }
  }
};

struct LoanRecord {
  static constexpr double kVersion = 1.3;
  template <class Record, class Line>
  void operator()(Record& record, Line& loan) const {
    record.Int(loan.direction);
    record.Amounts(loan.expectedOpeningBalance, loan.actualOpeningBalance);
    for (int m = 0; m < 12; ++m) {
      record.Amount(loan.expectedAdvances[m]);
      record.Rate(loan.interestRate[m]);
      record.Amounts(loan.expectedPayments[m], loan.actualAdvances[m], loan.actualInterest[m], loan.actualPayments[m]);
      if (record.Since(1.1)) record.Amounts(loan.expectedAdjustments[m], loan.actualAdjustments[m]);
      if (record.Since(1.2)) record.Bool(loan.resetToActual[m]);
    }
    if (record.Since(1.3)) record.Int(loan.displaySetting);
  }
};

// A note reference is tagged like any object but has no base part.
void ReadNote(Reader& reader, CNote& note) {
  reader.ReadVersion(kNoteVersion);
  note.text = reader.ReadString();
  note.references.clear();
  for (std::uint32_t n = reader.ReadCount(kTagBytes); n > 0; --n) {
    CNoteItem reference;
    ExpectObject(reader, reference.ClassName());
    reader.ReadVersion(kNoteItemVersion);
    reference.lineType = reader.ReadInt();
    reference.linePosition = reader.ReadInt();
    note.references.push_back(reference);
  }
}

void WriteNote(Writer& writer, const CNote& note) {
  writer.WriteVersion(kNoteVersion);
  writer.WriteString(note.text);
  writer.WriteCount(note.references.size());
  for (const CNoteItem& reference : note.references) {
    writer.WriteObjectTag(reference.ClassName());
    writer.WriteVersion(kNoteItemVersion);
    writer.WriteInt(reference.lineType);
    writer.WriteInt(reference.linePosition);
  }
}

// The record of each line class, found by the line's run-time class name.
struct LineRecord {
  const char* className;
  void (*read)(Reader&, CBaseItem&);
  void (*write)(Writer&, const CBaseItem&);
};

template <class Line, class TwoWayRecord>
constexpr LineRecord TwoWayRecordOf(const char* className) {
  return {className,
          [](Reader& reader, CBaseItem& line) {
            RecordReader record(reader, TwoWayRecord::kVersion);
            TwoWayRecord{}(record, static_cast<Line&>(line));
          },
          [](Writer& writer, const CBaseItem& line) {
            RecordWriter record(writer, TwoWayRecord::kVersion);
            TwoWayRecord{}(record, static_cast<const Line&>(line));
          }};
}

template <class Line, void (*Read)(Reader&, Line&), void (*Write)(Writer&, const Line&)>
constexpr LineRecord RecordOf(const char* className) {
  return {className, [](Reader& reader, CBaseItem& line) { Read(reader, static_cast<Line&>(line)); },
          [](Writer& writer, const CBaseItem& line) { Write(writer, static_cast<const Line&>(line)); }};
}

constexpr LineRecord kLineRecords[] = {
    RecordOf<CItem, ReadEnteredItem, WriteItem>("CItem"),
    TwoWayRecordOf<CTaxSum, TaxSumRecord>("CTaxSum"),
    TwoWayRecordOf<CBank, BankRecord>("CBank"),
    TwoWayRecordOf<CLoan, LoanRecord>("CLoan"),
    RecordOf<CNote, ReadNote, WriteNote>("CNote"),
};

const LineRecord& RecordFor(const CBaseItem& line) {
  for (const LineRecord& record : kLineRecords) {
    if (std::strcmp(record.className, line.ClassName()) == 0) return record;
  }
  throw std::logic_error(std::string("no file record for line class ") + line.ClassName());
}

void ReadLineBase(Reader& reader, CBaseItem& line) {
  ReadBase(reader, line);
  const double version = reader.ReadVersion(kBaseItemVersion);
  if (version >= 1.1) line.noteCount = reader.ReadInt();
}

void ReadLine(Reader& reader, CBaseItem& line) {
  ReadLineBase(reader, line);
  RecordFor(line).read(reader, line);
}

// A total line's list holds ordinary lines only (the tag is checked against the class created).
void ReadTotalLine(Reader& reader, CBaseItem& line) {
  ReadLineBase(reader, line);
  ReadItem(reader, static_cast<CItem&>(line), true);
}

}  // namespace

void ReadLineList(Reader& reader, std::vector<std::unique_ptr<CBaseItem>>& lines, int lineType, RecordIndex* index) {
  ReadObjectList(reader, lines, [lineType] { return Item::CreateLine(lineType); },
                 [index, read = lineType == kTotal ? ReadTotalLine : ReadLine](Reader& lineReader, CBaseItem& line) {
                   if (index) index->AddLine(lineReader.Position());
                   read(lineReader, line);
                 });
}

std::unique_ptr<CBaseItem> ReadLineRecord(Reader& reader, int lineType) {
  std::unique_ptr<CBaseItem> line = Item::CreateLine(lineType);
  (lineType == kTotal ? ReadTotalLine : ReadLine)(reader, *line);
  return line;
}

void WriteLine(Writer& writer, const CBaseItem& line) {
  WriteBase(writer, line);
  writer.WriteVersion(kBaseItemVersion);
  writer.WriteInt(line.noteCount);
  RecordFor(line).write(writer, line);
}

}  // namespace Database::Serialize
