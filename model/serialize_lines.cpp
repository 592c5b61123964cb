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
#include "model/serialize.h"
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
constexpr double kTaxSumVersion = 1.2;
constexpr double kBankVersion = 1.2;
constexpr double kLoanVersion = 1.3;
constexpr double kNoteVersion = 1.0;
constexpr double kNoteItemVersion = 1.0;

// Figures the engine computes are written like entered ones: every figure of a total line and the
// expected figure of a month taken as a percentage. The next pass rebuilds them, so they are read
// leniently (archive.h); every other figure must lie within the bound of entered amounts.
std::int64_t FigureFrom(Reader& reader, double value, bool computed) {
  return computed ? Archive::ComputedAmountFrom(value) : reader.AmountFrom(value);
}

void ReadItem(Reader& reader, CItem& item, bool totalLine) {
  const double version = reader.ReadVersion(kItemVersion);
  item.direction = reader.ReadInt();
  if (version >= 1.1) {
    for (int m = 0; m < 12; ++m) {
      const double expected = reader.ReadDouble();
      const double actual = reader.ReadDouble();
      item.percentage[m] = reader.ReadRate();
      item.mode[m] = reader.ReadInt();
      item.expected[m] = FigureFrom(reader, expected, totalLine || item.mode[m] != Item::kModeEntered);
      item.actual[m] = FigureFrom(reader, actual, totalLine);
    }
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
  for (int m = 0; m < 12; ++m) {
    writer.WriteAmount(item.expected[m]);
    writer.WriteAmount(item.actual[m]);
    writer.WriteRate(item.percentage[m]);
    writer.WriteInt(item.mode[m]);
  }
  writer.WriteCount(item.taxChoices.size());
  for (const std::int32_t choice : item.taxChoices) writer.WriteInt(choice);
}

void ReadTaxSum(Reader& reader, CTaxSum& tax) {
  const double version = reader.ReadVersion(kTaxSumVersion);
  for (int m = 0; m < 12; ++m) {
    tax.actualAdjustments[m] = reader.ReadAmount();
    tax.expectedAdjustments[m] = reader.ReadAmount();
    if (version >= 1.1) tax.useActuals[m] = reader.ReadBool();
  }
  if (version >= 1.2) tax.displaySetting = reader.ReadInt();
}

void WriteTaxSum(Writer& writer, const CTaxSum& tax) {
  writer.WriteVersion(kTaxSumVersion);
  for (int m = 0; m < 12; ++m) {
    writer.WriteAmount(tax.actualAdjustments[m]);
    writer.WriteAmount(tax.expectedAdjustments[m]);
    writer.WriteBool(tax.useActuals[m]);
  }
  writer.WriteInt(tax.displaySetting);
}

void ReadBank(Reader& reader, CBank& bank) {
  const double version = reader.ReadVersion(kBankVersion);
  bank.creditInterestOff = reader.ReadBool();
  bank.odInterestOff = reader.ReadBool();
  bank.thirdFlag = reader.ReadBool();
  bank.actualOpeningBalance = reader.ReadAmount();
  bank.expectedOpeningBalance = reader.ReadAmount();
  for (int m = 0; m < 12; ++m) {
    bank.actualAdjustments[m] = reader.ReadAmount();
    bank.actualOdLimit[m] = reader.ReadAmount();
    bank.expectedAdjustments[m] = reader.ReadAmount();
    bank.odLimit[m] = reader.ReadAmount();
    bank.odRate[m] = reader.ReadRate();
    bank.excessOdRate[m] = reader.ReadRate();
    bank.creditRate[m] = reader.ReadRate();
    if (version >= 1.1) {
      bank.actualCreditInterest[m] = reader.ReadAmount();
      bank.actualOdInterest[m] = reader.ReadAmount();
    }
    if (version >= 1.2) bank.resetToActual[m] = reader.ReadBool();
  }
}

void WriteBank(Writer& writer, const CBank& bank) {
  writer.WriteVersion(kBankVersion);
  writer.WriteBool(bank.creditInterestOff);
  writer.WriteBool(bank.odInterestOff);
  writer.WriteBool(bank.thirdFlag);
  writer.WriteAmount(bank.actualOpeningBalance);
  writer.WriteAmount(bank.expectedOpeningBalance);
  for (int m = 0; m < 12; ++m) {
    writer.WriteAmount(bank.actualAdjustments[m]);
    writer.WriteAmount(bank.actualOdLimit[m]);
    writer.WriteAmount(bank.expectedAdjustments[m]);
    writer.WriteAmount(bank.odLimit[m]);
    writer.WriteRate(bank.odRate[m]);
    writer.WriteRate(bank.excessOdRate[m]);
    writer.WriteRate(bank.creditRate[m]);
    writer.WriteAmount(bank.actualCreditInterest[m]);
    writer.WriteAmount(bank.actualOdInterest[m]);
    writer.WriteBool(bank.resetToActual[m]);
  }
}

void ReadLoan(Reader& reader, CLoan& loan) {
  const double version = reader.ReadVersion(kLoanVersion);
  loan.direction = reader.ReadInt();
  loan.expectedOpeningBalance = reader.ReadAmount();
  loan.actualOpeningBalance = reader.ReadAmount();
  for (int m = 0; m < 12; ++m) {
    loan.expectedAdvances[m] = reader.ReadAmount();
    loan.interestRate[m] = reader.ReadRate();
    loan.expectedPayments[m] = reader.ReadAmount();
    loan.actualAdvances[m] = reader.ReadAmount();
    loan.actualInterest[m] = reader.ReadAmount();
    loan.actualPayments[m] = reader.ReadAmount();
    if (version >= 1.1) {
      loan.expectedAdjustments[m] = reader.ReadAmount();
      loan.actualAdjustments[m] = reader.ReadAmount();
    }
    if (version >= 1.2) loan.resetToActual[m] = reader.ReadBool();
  }
  if (version >= 1.3) loan.displaySetting = reader.ReadInt();
}

void WriteLoan(Writer& writer, const CLoan& loan) {
  writer.WriteVersion(kLoanVersion);
  writer.WriteInt(loan.direction);
  writer.WriteAmount(loan.expectedOpeningBalance);
  writer.WriteAmount(loan.actualOpeningBalance);
  for (int m = 0; m < 12; ++m) {
    writer.WriteAmount(loan.expectedAdvances[m]);
    writer.WriteRate(loan.interestRate[m]);
    writer.WriteAmount(loan.expectedPayments[m]);
    writer.WriteAmount(loan.actualAdvances[m]);
    writer.WriteAmount(loan.actualInterest[m]);
    writer.WriteAmount(loan.actualPayments[m]);
    writer.WriteAmount(loan.expectedAdjustments[m]);
    writer.WriteAmount(loan.actualAdjustments[m]);
    writer.WriteBool(loan.resetToActual[m]);
  }
  writer.WriteInt(loan.displaySetting);
}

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

template <class Line, void (*Read)(Reader&, Line&), void (*Write)(Writer&, const Line&)>
constexpr LineRecord RecordOf(const char* className) {
  return {className, [](Reader& reader, CBaseItem& line) { Read(reader, static_cast<Line&>(line)); },
          [](Writer& writer, const CBaseItem& line) { Write(writer, static_cast<const Line&>(line)); }};
}

constexpr LineRecord kLineRecords[] = {
    RecordOf<CItem, ReadEnteredItem, WriteItem>("CItem"),   RecordOf<CTaxSum, ReadTaxSum, WriteTaxSum>("CTaxSum"),
    RecordOf<CBank, ReadBank, WriteBank>("CBank"),   RecordOf<CLoan, ReadLoan, WriteLoan>("CLoan"),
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

void ReadLineList(Reader& reader, std::vector<std::unique_ptr<CBaseItem>>& lines, int lineType) {
  ReadObjectList(reader, lines, [lineType] { return Item::CreateLine(lineType); },
                 lineType == kTotal ? ReadTotalLine : ReadLine);
}

void WriteLine(Writer& writer, const CBaseItem& line) {
  WriteBase(writer, line);
  writer.WriteVersion(kBaseItemVersion);
  writer.WriteInt(line.noteCount);
  RecordFor(line).write(writer, line);
}

}  // namespace Database::Serialize
