/*
 * Checks the reading and writing of workbook files from the outside, mostly as bytes in memory.
 * Files come from stored samples, from WriteWorkbook applied to a small workbook, or from the Put
 * functions, which write records field by field at a chosen version. Load passes the bytes to
 * ReadWorkbook, and the tests then compare the status, single fields or the bytes of a second
 * write. In composed files the nesting is root, view, scenario, company, year and line lists, and
 * one Writer has to write a whole file because object tags depend on the classes written before.
 * Damaged files are made by changing one thing in a file whose unchanged form is read as a
 * control.
 */
#include "model/workbook_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "model/bank.h"
#include "model/item.h"
#include "model/line_factory.h"
#include "model/loan.h"
#include "model/note.h"
#include "model/pert.h"
#include "model/serialize.h"
#include "model/tax_sum.h"

namespace {

using namespace Database;
using Archive::VectorSink;
using Archive::Writer;
using Bytes = std::vector<std::uint8_t>;

// Binary mode keeps line ending bytes as they are, and the stream buffer iterator does not skip
// whitespace, so the result is the file byte for byte. A file that can't be opened fails the test
// here and gives an empty vector.
Bytes ReadSample(const std::string& name) {
  std::ifstream in(std::string(VANTRELL_TEST_DATA) + "/samples/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// ---- files composed record by record, the way a writer of each version lays them out ----

void PutBase(Writer& w, const std::string& name = " ", double version = 1.1) {
  // A record starts with this base part, which has its own version, separate from that of the part
  // that follows. Base version 1.0 ends after the bool, and 1.1 adds an int.
  w.WriteVersion(version);
  w.WriteString(name);
  w.WriteBool(false);
  if (version >= 1.1) w.WriteInt(0);
}

// Apart from the header, the settings written are the defaults of DocumentSettings. The flags and
// colours of the sixteen graph series go out in pairs, flag and then colour, not as two separate
// arrays.
void PutDocumentStart(Writer& w, const std::string& header = "Cashflow file v2.0") {
  const DocumentSettings settings;
  w.WriteString(header);
  w.WriteString(settings.fontName);
  w.WriteInt(settings.fontSize);
  w.WriteInt(settings.zoom);
  w.WriteTime(settings.lastModified);
  for (int i = 0; i < 16; ++i) {
    w.WriteBool(settings.graphSeriesFlags[i]);
    w.WriteDword(settings.graphSeriesColours[i]);
  }
  w.WriteInt(settings.offsetYear);
}

// These settings carry a version of their own. The first bool is the one that matters to the
// tests: the reader takes the tax mode of the view from it.
void PutDisplaySettings(Writer& w, bool taxExclusive) {
  w.WriteVersion(1.0);
  w.WriteBool(taxExclusive);
  for (int i = 0; i < 3; ++i) w.WriteBool(true);                  // brackets, cents, all months
  for (int i = 0; i < 8; ++i) w.WriteBool(i < 6);                 // switches 1 to 8
  for (int i = 0; i < 36; ++i) w.WriteBool(true);                 // the month flags
}

using ListWriter = std::function<void(Writer&, int lineType)>;

// The line type is ignored but stays in the signature, so that the function can serve as a
// ListWriter.
void PutEmptyList(Writer& w, int) { w.WriteCount(0); }

// A year record of the version: its line lists come from `lists`; the fourteen flags are written as 7.
void PutYear(Writer& w, double version, const ListWriter& lists, bool taxExclusive = true, int startMonth = 3,
             int monthCount = 12) {
  // Three versions meet here: the base's, the year's own and, further down, that of the display
  // settings. Only the year's own one decides which of the blocks below are written, and their
  // order is fixed because the format has no field names.
  PutBase(w);
  w.WriteVersion(version);
  w.WriteInt(2011);
  w.WriteInt(startMonth);
  w.WriteInt(monthCount);
  PutDisplaySettings(w, taxExclusive);
  w.WriteCount(0);  // graph settings
  // Before version 1.1 the loop stops ahead of kNote, so the file has no note list at all, not
  // even a count of 0. Version 1.2 then adds the flags and 1.4 the six labels.
  for (int t = 0; t < (version >= 1.1 ? kLineTypeCount : kNote); ++t) lists(w, t);
  if (version >= 1.2) {
    for (int i = 0; i < 14; ++i) w.WriteInt(7);
  }
  if (version >= 1.4) {
    for (int i = 0; i < 6; ++i) {
      w.WriteString("LABEL");
      w.WriteInt(i);
      w.WriteBool(false);
    }
  }
}

// The company has no tax types and its consolidation factor is 1. The year list sits in the middle
// of the record, so a reader that takes too much or too little of it misreads the ledger fields
// that follow.
void PutCompany(Writer& w, const std::string& name, const std::function<void(Writer&)>& yearList) {
  PutBase(w, name);
  w.WriteVersion(1.0);
  w.WriteDouble(1.0);
  w.WriteCount(0);  // tax types
  yearList(w);
  w.WriteString("");
  w.WriteString("QuickBooks");
  w.WriteBool(false);
  w.WriteVersion(1.0);  // ledger matchings
  w.WriteInt(0);
}

// A file of one view, its weighted scenario and that scenario's consolidated company, whose year list
// `yearList` writes. The margins are 10, 20, 30 and 40; the print selection, where written, 5.
Bytes FileWithYearList(const std::function<void(Writer&)>& yearList, double rootVersion = 1.4) {
  // The writer of the year list receives the same Writer as everything around it. That matters for
  // the tags: the first object of a class brings the class name and later ones refer to it by
  // index, so a list composed with a Writer of its own would carry wrong indexes.
  VectorSink sink;
  Writer w(sink);
  PutDocumentStart(w);
  PutBase(w);
  w.WriteVersion(rootVersion);
  for (int i = 0; i < 3; ++i) w.WriteInt(1);
  w.WriteCount(1);
  w.WriteObjectTag("CTabView");
  PutBase(w, "Default");
  w.WriteVersion(1.0);
  w.WriteCount(1);
  w.WriteObjectTag("CScenario");
  PutBase(w, "Consolidated");
  w.WriteVersion(1.0);
  w.WriteInt(0);
  w.WriteCount(1);
  w.WriteObjectTag("CCompany");
  PutCompany(w, "Consolidated", yearList);
  // The second, third and fourth margin are read as left, bottom and right. The print selection
  // follows them from version 1.4 on, so an older root simply ends after the margins.
  for (const int margin : {10, 20, 30, 40}) w.WriteInt(margin);
  if (rootVersion >= 1.4) w.WriteInt(5);
  // The bytes are taken from the sink only after the flush, since the Writer may still hold some
  // of them back.
  w.Flush();
  return sink.bytes;
}

Bytes FileWithYear(double version, const ListWriter& lists, bool taxExclusive = true) {
  return FileWithYearList([&](Writer& w) {
    w.WriteCount(1);
    w.WriteObjectTag("CYear");
    PutYear(w, version, lists, taxExclusive);
  });
}

// A file whose one year holds one line of the class in the list of the line type.
Bytes FileWithLine(int lineType, const char* className, const std::function<void(Writer&)>& record) {
  // The year is of the current version and its other lists are empty, so a wrong result points to
  // the one line record. The class name is written as given and need not suit the list, which the
  // failure cases use.
  return FileWithYear(1.4, [&](Writer& w, int t) {
    if (t != lineType) return PutEmptyList(w, t);
    w.WriteCount(1);
    w.WriteObjectTag(className);
    record(w);
  });
}

Bytes EmptyYearFile() { return FileWithYear(1.4, PutEmptyList); }

// The line part every line record starts with, at the given versions.
void PutLineStart(Writer& w, double baseItemVersion, double version, const std::string& name = "Line") {
  // A line record has three version numbers in a row: the base's, the one of the part shared by
  // lines and the one of the line class. The note count belongs to the shared part and exists from
  // its version 1.1 on, where 2 is written so that it differs from the default 0.
  PutBase(w, name);
  w.WriteVersion(baseItemVersion);
  if (baseItemVersion >= 1.1) w.WriteInt(2);  // note count
  w.WriteVersion(version);
}

// Index -1 is the weighted scenario or the consolidated company, which stand apart from the real
// ones counted from 0. FileWithYearList and SmallWorkbook put their one company there.
const CYear& OnlyYear(const CPERT& workbook) { return workbook.GetView(0).GetScenario(-1).GetCompany(-1).GetYear(0); }

struct Loaded {
  ReadResult result;
  DocumentSettings settings;
  CPERT workbook;
};

// The result, the settings and the workbook are returned together even when reading fails, so the
// caller checks the status before it looks at the workbook.
Loaded Load(const Bytes& bytes) {
  Loaded loaded;
  loaded.result = ReadWorkbook(bytes, loaded.settings, loaded.workbook);
  return loaded;
}

// ---- a small workbook holding a record of every class ----

std::unique_ptr<CYear> SmallYear() {
  // Many of the values are picked to differ from what a new object holds: a flag is 0 where the
  // default is 1, a display setting is 0 where it is 1, and useActuals is true where it is false.
  // A field lost on the way would fall back to its default and show.
  auto year = std::make_unique<CYear>();
  year->yearNumber = 2011;
  year->startMonth = 6;
  year->monthCount = 9;
  year->displaySettings.taxExclusiveRecord = false;
  year->displaySettings.expectedFlags[5] = false;
  year->flags[3] = 0;
  year->totalLabels[1].text = "SURPLUS";

  auto graph = std::make_unique<CGraphSettings>();
  graph->name = "Sales graph";
  graph->monthFlags[3][1][11] = false;
  graph->kindFlags[17][2] = true;
  graph->kindValues[17][2] = -5;
  year->graphs.push_back(std::move(graph));

  auto sales = std::make_unique<Item::CItem>();
  // 255 is the largest number a single byte can hold, so this name puts the length of a string at
  // an edge.
  sales->name = std::string(255, 'S');
  sales->noteCount = 1;
  sales->expected[3] = 29;
  sales->actual[3] = -31;
  sales->percentage[4] = 1250;
  sales->mode[4] = Item::kModeOfIncome;
  // The choice points at the first rate of the company's first tax type, which SmallWorkbook
  // creates along with the year.
  sales->taxChoices = {0};
  year->lines[kIncome].push_back(std::move(sales));

  auto tax = std::make_unique<Item::CTaxSum>();
  tax->name = "GST";
  tax->expectedAdjustments[2] = 100;
  tax->actualAdjustments[2] = -100;
  tax->useActuals[2] = true;
  tax->displaySetting = 0;
  year->lines[kTax].push_back(std::move(tax));

  auto bank = std::make_unique<Item::CBank>();
  bank->creditInterestOff = true;
  bank->thirdFlag = true;
  bank->expectedOpeningBalance = 123456;
  bank->odRate[7] = 1075;
  bank->actualOdInterest[1] = 12;
  bank->resetToActual[6] = true;
  year->lines[kBankAccount].push_back(std::move(bank));

  auto deposit = std::make_unique<Item::CLoan>();
  deposit->name = "Term deposit";
  deposit->expectedOpeningBalance = -5;
  deposit->interestRate[0] = 450;
  deposit->actualAdjustments[11] = 77;
  deposit->resetToActual[0] = true;
  deposit->displaySetting = 0;
  year->lines[kInvestment].push_back(std::move(deposit));

  auto total = std::make_unique<Item::CItem>();
  total->name = "Income";
  total->expected[3] = 29;
  // The total is stored like an entered line. The tests that use this workbook write it without
  // recalculating, so this figure is kept as it stands and is not rebuilt.
  year->lines[kTotal].push_back(std::move(total));

  auto note = std::make_unique<Item::CNote>();
  note->name = "1";
  note->text = "Check the April figure";
  // The second reference keeps its default, a line type of -1, so a note with an unused reference
  // is written and read as well.
  note->references.resize(2);
  note->references[0].lineType = kIncome;
  note->references[0].linePosition = 0;
  year->lines[kNote].push_back(std::move(note));
  return year;
}

CPERT SmallWorkbook() {
  // The tree is built from the inside out. Each std::move hands the object to its owner and leaves
  // the local pointer null, so all fields have to be set before the move.
  auto company = std::make_unique<CCompany>();
  company->name = "Consolidated";
  company->consolidationFactor = 0.5;
  company->ledgerPath = "C:\\Ledger\\Shop.qbw";
  company->ledgerFlag = true;
  company->matchings.entries.push_back({"4000", "Sales", kIncome, 0, 7});
  auto tax = std::make_unique<CTaxSetup>();
  tax->name = "GST";
  tax->periodStart = 3;
  tax->periodLength = 2;
  tax->paymentDelay = 1;
  tax->compound = true;
  auto rate = std::make_unique<CTaxRate>();
  rate->code = "S";
  rate->AddDatedPercentage(1986, 9, 1250);
  tax->rates.push_back(std::move(rate));
  company->taxTypes.push_back(std::move(tax));
  company->years.push_back(SmallYear());

  auto scenario = std::make_unique<CScenario>();
  scenario->name = "Consolidated";
  scenario->weight = 3;
  scenario->companies.push_back(std::move(company));
  auto view = std::make_unique<CTabView>();
  view->name = "Default";
  view->hidden = true;
  view->scenarios.push_back(std::move(scenario));

  CPERT workbook;
  workbook.brackets = 0;
  workbook.marginLeft = 15;
  workbook.printSelection = 1;
  workbook.views.push_back(std::move(view));
  return workbook;
}

DocumentSettings SomeSettings() {
  DocumentSettings settings;
  settings.fontName = "Liberation Serif";
  settings.fontSize = 120;
  settings.zoom = 75;
  settings.lastModified = 1339924047;
  settings.graphSeriesFlags[15] = true;
  settings.graphSeriesColours[0] = 0x123456;
  settings.offsetYear = 1;
  return settings;
}

// ---- the samples ----

class SampleTest : public testing::TestWithParam<const char*> {};

// The samples were saved after a recalculation: reading, recalculating and writing gives them back.
TEST_P(SampleTest, ReadRecalculateWriteGivesTheSameBytes) {
  // Equal bytes prove two things at once: reading loses nothing that writing needs, and
  // Recalculate arrives at the very figures stored in the sample. The status is asserted first,
  // because a failed read has nothing worth comparing.
  const Bytes bytes = ReadSample(GetParam());
  Loaded loaded = Load(bytes);
  ASSERT_EQ(loaded.result.status, ReadStatus::Ok);
  EXPECT_FALSE(loaded.result.isRecovery);
  loaded.workbook.Recalculate();
  EXPECT_EQ(WriteWorkbook(loaded.settings, loaded.workbook), bytes);
}

// Hands the bytes out in pieces of uneven sizes, as a file read a piece at a time may give them, and
// ends after `end` bytes.
class PieceSource : public Archive::ByteSource {
 public:
  // Only a reference to the bytes is kept, so they have to outlive the source. An end below the
  // size of the bytes imitates a file that shrank after its size was taken.
  PieceSource(const Bytes& bytes, std::size_t end) : bytes_(bytes), end_(end) {}
  std::size_t ReadSome(std::span<std::uint8_t> into) override {
    constexpr std::size_t kPieces[] = {1, 4093, 70000, 17};
    // A call gives the smallest of what is asked for, what is left and the next piece size, and
    // gives 0 at the end. The sizes repeat every four calls and start with 1, so even the first
    // field longer than a byte has to be put together from several calls.
    const std::size_t piece = std::min({into.size(), end_ - at_, kPieces[calls_++ % std::size(kPieces)]});
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), piece, into.begin());
    at_ += piece;
    return piece;
  }

 private:
  const Bytes& bytes_;
  std::size_t end_;
  std::size_t at_ = 0;
  std::size_t calls_ = 0;
};

// A reader that holds only a window of the file reads exactly what one over the whole file reads.
TEST_P(SampleTest, ReadingPieceByPieceGivesTheSameBytes) {
  const Bytes bytes = ReadSample(GetParam());
  PieceSource source(bytes, bytes.size());
  DocumentSettings settings;
  CPERT workbook;
  // The size is passed separately from the source. Here the two agree; the truncation test passes
  // a size larger than what the source delivers.
  ASSERT_EQ(ReadWorkbook(source, bytes.size(), settings, workbook).status, ReadStatus::Ok);
  workbook.Recalculate();
  EXPECT_EQ(WriteWorkbook(settings, workbook), bytes);
}

INSTANTIATE_TEST_SUITE_P(WorkbookFile, SampleTest,
                         testing::Values("sample-1.cfb", "sample-2.cfb", "sample-3.cfb", "sample-4.cfb"),
                         [](const testing::TestParamInfo<const char*>& row) {
                           return "Sample" + std::to_string(row.index + 1);
                         });

TEST(WorkbookFileSamples, OlderVersionsAreRecalculatedAndWrittenInTheCurrentFormat) {
  // The second sample is the expected result: the same workbook in the current format with
  // recalculated figures. A change to the calculation can therefore fail this test as well as a
  // change to the file format.
  Loaded loaded = Load(ReadSample("older-versions.cfb"));
  ASSERT_EQ(loaded.result.status, ReadStatus::Ok);
  loaded.workbook.Recalculate();
  EXPECT_EQ(WriteWorkbook(loaded.settings, loaded.workbook), ReadSample("older-versions.converted.cfb"));
}

TEST(WorkbookFileSamples, OlderRootBecomesOneHiddenDefaultView) {
  Loaded loaded = Load(ReadSample("older-versions.cfb"));
  ASSERT_EQ(loaded.result.status, ReadStatus::Ok);
  const CPERT& workbook = loaded.workbook;
  ASSERT_EQ(workbook.ViewCount(), 1);
  EXPECT_EQ(workbook.GetView(0).name, "Default");
  EXPECT_TRUE(workbook.GetView(0).hidden);
  EXPECT_EQ(workbook.GetView(0).taxExclusive, 0);
  EXPECT_EQ(workbook.brackets, 0);
  // A root older than version 1.4 stores no print selection, and 2 is what the reader supplies for
  // it.
  EXPECT_EQ(workbook.printSelection, 2);
  EXPECT_EQ(loaded.settings.fontName, "Arial");
  EXPECT_EQ(loaded.settings.zoom, 150);
  // A rate of the first layout holds one percentage dated from 1950.
  const CTaxRate& rate = *workbook.GetView(0).GetScenario(0).GetCompany(0).taxTypes[0]->rates[2];
  EXPECT_EQ(rate.code, "G&P");
  ASSERT_EQ(rate.history.size(), 1u);
  EXPECT_EQ(rate.history[0]->fromYear, 1950);
  EXPECT_EQ(rate.history[0]->fromMonth, 0);
  EXPECT_EQ(rate.history[0]->percentage, 1670);
}

TEST(WorkbookFileSamples, TheTaxModeIsTakenFromTheYears) {
  CPERT workbook;
  DocumentSettings settings;
  // Both samples are read into the same workbook. The second read has to replace the mode 1 left
  // by the first, so a mode that is only ever set and not reset would fail.
  ASSERT_EQ(ReadWorkbook(ReadSample("sample-1.cfb"), settings, workbook).status, ReadStatus::Ok);
  EXPECT_EQ(workbook.GetView(0).taxExclusive, 1);
  ASSERT_EQ(ReadWorkbook(ReadSample("sample-2.cfb"), settings, workbook).status, ReadStatus::Ok);
  EXPECT_EQ(workbook.GetView(0).taxExclusive, 0);
}

// ---- writing and reading back ----

TEST(WorkbookFile, EveryFieldSurvivesWritingAndReading) {
  // The byte comparison catches a field that is written but lost in reading. It can't catch one
  // that is skipped on both sides, since both files would lack it, so some fields are compared
  // with their original values below.
  const Bytes bytes = WriteWorkbook(SomeSettings(), SmallWorkbook());
  Loaded loaded = Load(bytes);
  ASSERT_EQ(loaded.result.status, ReadStatus::Ok);
  EXPECT_EQ(WriteWorkbook(loaded.settings, loaded.workbook), bytes);

  EXPECT_EQ(loaded.settings.fontName, "Liberation Serif");
  EXPECT_EQ(loaded.settings.lastModified, 1339924047);
  EXPECT_EQ(loaded.settings.graphSeriesColours[0], 0x123456u);
  EXPECT_EQ(loaded.settings.offsetYear, 1);
  const CYear& year = OnlyYear(loaded.workbook);
  const auto& sales = static_cast<const Item::CItem&>(year.GetLine(kIncome, 0));
  EXPECT_EQ(sales.name, std::string(255, 'S'));
  EXPECT_EQ(sales.expected[3], 29);
  EXPECT_EQ(sales.actual[3], -31);
  EXPECT_EQ(sales.mode[4], Item::kModeOfIncome);
  EXPECT_EQ(sales.taxChoices, Item::TaxChoices{0});
  EXPECT_EQ(static_cast<const Item::CBank&>(year.GetLine(kBankAccount, 0)).odRate[7], 1075);
  EXPECT_EQ(static_cast<const Item::CNote&>(year.GetLine(kNote, 0)).references[1].lineType, -1);
  EXPECT_EQ(year.graphs[0]->kindValues[17][2], -5);
  EXPECT_EQ(year.flags[3], 0);
  // The year records inclusive figures, so the view reads back in inclusive mode.
  EXPECT_EQ(loaded.workbook.GetView(0).taxExclusive, 0);
}

// The first object of a class brings the class (FFFF, schema 1, name); later ones name its index.
TEST(WorkbookFile, ObjectsAreTaggedWithTheirClass) {
  CPERT workbook = SmallWorkbook();
  // The added view is empty. It is there so that the class CTabView occurs a second time and gets
  // the short form of the tag.
  workbook.views.push_back(std::make_unique<CTabView>());
  const Bytes bytes = WriteWorkbook(DocumentSettings(), workbook);
  const Bytes firstView = {0x02, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00, 'C', 'T', 'a', 'b', 'V', 'i', 'e', 'w'};
  const Bytes secondView = {0x01, 0x80, 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xF1, 0x3F};  // class 1, then its base
  // The whole file is searched, because the position of a tag depends on the settings and names in
  // front of it.
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), firstView.begin(), firstView.end()), bytes.end());
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), secondView.begin(), secondView.end()), bytes.end());
}

// A change serialises the root once; the front of a workbook or a recovery file before it makes the
// very file that a whole write makes, and the root alone reads back to the same workbook.
TEST(WorkbookFile, TheFrontAndTheRootRecordMakeTheWholeFile) {
  const CPERT workbook = SmallWorkbook();
  const Bytes root = WriteRootRecord(workbook, 0);
  // The front is taken by value, so the root can be appended to it without touching what the
  // caller holds. Both joins below use the same root bytes, which works because the record does
  // not depend on what precedes it.
  const auto joined = [&root](Bytes front) {
    front.insert(front.end(), root.begin(), root.end());
    return front;
  };
  EXPECT_EQ(joined(WriteFileFront(SomeSettings(), nullptr)), WriteWorkbook(SomeSettings(), workbook));
  const std::string source = "/home/ann/Budget.cfb";
  EXPECT_EQ(joined(WriteFileFront(SomeSettings(), &source)), WriteRecoveryFile(source, SomeSettings(), workbook));
  // The second argument has no effect on the bytes: 0 and the exact size of the record give the
  // same result.
  EXPECT_EQ(WriteRootRecord(workbook, root.size()), root);
  CPERT read;
  ASSERT_EQ(ReadRootRecord(root, read).status, ReadStatus::Ok);
  EXPECT_EQ(WriteRootRecord(read, 0), root);
  // One byte less at the end already makes the root unreadable; the last field is not filled in
  // from a default.
  EXPECT_EQ(ReadRootRecord(Bytes(root.begin(), root.end() - 1), read).status, ReadStatus::FormatError);
}

TEST(WorkbookFile, ARecoveryFileReadsAsAWorkbookWithItsSourcePath) {
  const CPERT workbook = SmallWorkbook();
  const Bytes recovery = WriteRecoveryFile("/home/ann/Budget.cfb", SomeSettings(), workbook);
  const Bytes plain = WriteWorkbook(SomeSettings(), workbook);
  // This has to be an ASSERT. The next check steps back from the end of the recovery file by the
  // size of the plain one, which would leave the vector if the recovery file were shorter.
  ASSERT_GT(recovery.size(), plain.size());
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), recovery.end() - static_cast<std::ptrdiff_t>(plain.size())));

  Loaded loaded = Load(recovery);
  EXPECT_EQ(loaded.result.status, ReadStatus::Ok);
  EXPECT_TRUE(loaded.result.isRecovery);
  EXPECT_EQ(loaded.result.sourcePath, "/home/ann/Budget.cfb");
  // The source path is part of the result and not of the settings, so writing what was read gives
  // the plain file without the recovery front.
  EXPECT_EQ(WriteWorkbook(loaded.settings, loaded.workbook), plain);
}

TEST(WorkbookFile, ReadingReplacesWhatTheWorkbookHeld) {
  Loaded loaded;
  // The workbook starts with brackets 0 and a left margin of 15, while the file holds 1 and 20.
  // Values that survived from the old content would therefore show, as would a second view added
  // beside the old one.
  loaded.workbook = SmallWorkbook();
  loaded.result = ReadWorkbook(EmptyYearFile(), loaded.settings, loaded.workbook);
  ASSERT_EQ(loaded.result.status, ReadStatus::Ok);
  EXPECT_EQ(loaded.workbook.ViewCount(), 1);
  EXPECT_EQ(loaded.workbook.brackets, 1);
  EXPECT_EQ(loaded.workbook.marginLeft, 20);
}

class FailingSink : public Archive::ByteSink {
 public:
  explicit FailingSink(std::size_t limit) : limit_(limit) {}
  bool Append(std::span<const std::uint8_t> data) override {
    // A piece that does not fit is refused whole and is not counted, so a later, smaller piece may
    // still be accepted. With a limit of 10 and 8 bytes written, 4 more are refused but 2 after
    // that would pass. The writer has to remember the first failure for the final result to be
    // false.
    if (written_ + data.size() > limit_) return false;
    written_ += data.size();
    return true;
  }

 private:
  std::size_t limit_;
  std::size_t written_ = 0;
};

TEST(WorkbookFile, AWriteFailsWhenTheSinkFailsAtAnyByte) {
  const CPERT workbook = SmallWorkbook();
  const std::size_t size = WriteRecoveryFile("/tmp/a.cfb", DocumentSettings(), workbook).size();
  // The limit runs from 0 to one byte short of the file, so each run lacks at least one byte and
  // has to report failure, even when only the last flush hits the limit. The sink after the loop
  // has exactly enough room and must succeed.
  for (std::size_t limit = 0; limit < size; ++limit) {
    FailingSink sink(limit);
    EXPECT_FALSE(WriteRecoveryFile(sink, "/tmp/a.cfb", DocumentSettings(), workbook)) << "failing at byte " << limit;
  }
  FailingSink roomy(size);
  EXPECT_TRUE(WriteRecoveryFile(roomy, "/tmp/a.cfb", DocumentSettings(), workbook));
}

// Entered figures within the money field's bound add up to totals beyond the bound of entered
// figures. The file holding them reads again: the totals are rebuilt by the next pass. An entered
// figure beyond the bound is still refused.
TEST(WorkbookFile, TotalsBeyondTheBoundOfEnteredFiguresReadAgain) {
  Loaded loaded = Load(ReadSample("sample-1.cfb"));
  ASSERT_EQ(loaded.result.status, ReadStatus::Ok);
  CYear& year = loaded.workbook.GetView(0).GetScenario(0).GetCompany(0).GetYear(0);
  const auto& first = static_cast<const Item::CItem&>(year.GetLine(kIncome, 0));
  // The lines go into one company directly, without the workbook's own operations, so their tax
  // choices are copied from an existing line to have one entry per tax type. Expected figures are
  // at the positive bound and actual ones at the negative bound, which pushes the total past the
  // limit at both ends.
  for (int i = 0; i < 1200; ++i) {
    auto line = Item::CreateLine(kIncome);
    auto& item = static_cast<Item::CItem&>(*line);
    item.expected.fill(kMaxEnteredAmount);
    item.actual.fill(-kMaxEnteredAmount);
    item.taxChoices = first.taxChoices;
    year.lines[kIncome].push_back(std::move(line));
  }
  auto& percentage = static_cast<Item::CItem&>(year.GetLine(kExpense, 0));
  // The expense line takes 200 % of the income total in all months, so its computed figure lies
  // beyond the bound too. It covers a figure that sits in an ordinary line but was not entered.
  percentage.mode.fill(Item::kModeOfIncome);
  percentage.percentage.fill(20000);  // 200 % of the income total
  loaded.workbook.Recalculate();
  const auto& incomeTotal = static_cast<const Item::CItem&>(year.GetLine(kTotal, kTotalIncome));
  // These two conditions make sure that the totals really pass the bound; without them the test
  // could succeed on harmless figures.
  ASSERT_GT(static_cast<double>(incomeTotal.expected[year.startMonth]), Archive::kMaxAmount);
  ASSERT_LT(static_cast<double>(incomeTotal.actual[year.startMonth]), -Archive::kMaxAmount);

  const Bytes written = WriteWorkbook(loaded.settings, loaded.workbook);
  Loaded again = Load(written);
  ASSERT_EQ(again.result.status, ReadStatus::Ok);
  again.workbook.Recalculate();
  EXPECT_EQ(WriteWorkbook(again.settings, again.workbook), written);

  // No recalculation follows, so this figure is written as it is. WriteWorkbook accepts it, and
  // the refusal comes from reading.
  static_cast<Item::CItem&>(year.GetLine(kIncome, 0)).expected[0] = static_cast<Money>(Archive::kMaxAmount) + 1;
  EXPECT_EQ(Load(WriteWorkbook(loaded.settings, loaded.workbook)).result.status, ReadStatus::FormatError);
}

// ---- older records ----

TEST(WorkbookFileOlderRecords, ARootOfVersion1_3ReadsPrintSelection2) {
  // The same year is used for both roots, so the root version is the only difference. The 1.4 file
  // stores 5 as its print selection, and the 1.3 file has no such field and reads 2. The margins
  // come out alike in both.
  const auto oneYear = [](Writer& w) {
    w.WriteCount(1);
    w.WriteObjectTag("CYear");
    PutYear(w, 1.4, PutEmptyList);
  };
  Loaded current = Load(FileWithYearList(oneYear, 1.4));
  ASSERT_EQ(current.result.status, ReadStatus::Ok);
  EXPECT_EQ(current.workbook.printSelection, 5);
  Loaded older = Load(FileWithYearList(oneYear, 1.3));
  ASSERT_EQ(older.result.status, ReadStatus::Ok);
  EXPECT_EQ(older.workbook.printSelection, 2);
  EXPECT_EQ(older.workbook.marginBottom, 30);
}

// A year before the fourteen flags numbers its notes and counts them on the lines they name.
TEST(WorkbookFileOlderRecords, AYearOfVersion1_1ReadsItsNotesAndKeepsTheFlagsAt1) {
  const auto lists = [](Writer& w, int t) {
    if (t == kIncome) {
      w.WriteCount(1);
      w.WriteObjectTag("CItem");
      Serialize::WriteLine(w, Item::CItem());  // its note count is 0
    } else if (t == kNote) {
      w.WriteCount(2);
      for (const auto& [lineType, position] : {std::pair<int, int>{kIncome, 0}, std::pair<int, int>{-1, -1}}) {
        Item::CNote note;
        note.name = "x";
        note.references.resize(2);
        note.references[0].lineType = lineType;
        note.references[0].linePosition = position;
        note.references[1].lineType = kIncome;
        note.references[1].linePosition = 5;  // names no line
        w.WriteObjectTag("CNote");
        Serialize::WriteLine(w, note);
      }
    } else {
      PutEmptyList(w, t);
    }
  };
  Loaded loaded = Load(FileWithYear(1.1, lists));
  ASSERT_EQ(loaded.result.status, ReadStatus::Ok);
  const CYear& year = OnlyYear(loaded.workbook);
  ASSERT_EQ(year.LineCount(kNote), 2);
  EXPECT_EQ(year.GetLine(kNote, 0).name, "1");
  EXPECT_EQ(year.GetLine(kNote, 1).name, "2");
  EXPECT_EQ(year.GetLine(kIncome, 0).noteCount, 1);
  for (const std::int32_t flag : year.flags) EXPECT_EQ(flag, 1);
  EXPECT_EQ(year.totalLabels[0].text, "GROSS SURPLUS");

  // The same lists in a version 1.2 year are taken as stored: the name stays "x" and the count
  // stays 0. The step that numbers and counts thus depends on the year's version and not on the
  // content of the lists.
  Loaded later = Load(FileWithYear(1.2, lists));
  ASSERT_EQ(later.result.status, ReadStatus::Ok);
  EXPECT_EQ(OnlyYear(later.workbook).GetLine(kNote, 0).name, "x");
  EXPECT_EQ(OnlyYear(later.workbook).GetLine(kIncome, 0).noteCount, 0);
  EXPECT_EQ(OnlyYear(later.workbook).flags[13], 7);
}

TEST(WorkbookFileOlderRecords, AYearOfVersion1_0HasNoNoteList) {
  // The file holds nothing after the last list before the notes, not even an empty count. A reader
  // that expected a note list here would take its count from the company fields that follow.
  Loaded loaded = Load(FileWithYear(1.0, PutEmptyList));
  ASSERT_EQ(loaded.result.status, ReadStatus::Ok);
  EXPECT_EQ(OnlyYear(loaded.workbook).LineCount(kNote), 0);
}

// A row pairs a function that writes a line record with one that checks the line read from it. The
// check receives the common base type and casts it without a test, so className and the cast have
// to name the same class.
struct LineCase {
  const char* name;
  int lineType;
  const char* className;
  std::function<void(Writer&)> record;
  std::function<void(const Item::CBaseItem&)> check;
};

// The months form the outer loop: all fields of January, then all fields of February, and so on.
// Reading one field too many or too few per month shifts every later month.
void PutMonths(Writer& w, int fieldsPerMonth, const std::function<void(Writer&, int m, int field)>& put) {
  for (int m = 0; m < 12; ++m) {
    for (int f = 0; f < fieldsPerMonth; ++f) put(w, m, f);
  }
}

// Amount f of month m, written as (m + 1) × 100 + f cents, so that a field read from the wrong place shows.
void PutAmount(Writer& w, int m, int f) { w.WriteAmount((m + 1) * 100 + f); }
// This mirrors PutAmount. Field 2 of month 11 is 1202; with fewer than a hundred fields per month
// no two places share a value.
std::int64_t AmountAt(int m, int f) { return (m + 1) * 100 + f; }

// The checks mostly look at month 11, because a wrong field count adds up until then. With three
// fields per month its first amount is value 33, counted from 0; a reader taking four would look
// for it at 44.
const LineCase kOlderLines[] = {
    {"ItemOfVersion1_0WithPercentages", kExpense, "CItem",
     [](Writer& w) {
       PutLineStart(w, 1.0, 1.0);
       w.WriteInt(-1);  // direction
       // Version 1.0 stores one mode for the whole line, while the current record has one per
       // month. The reader has to spread this 1 over all twelve months as kModeOfIncome; the next
       // case does the same with 0 and kModeEntered.
       w.WriteInt(1);   // every month in percentage mode
       PutMonths(w, 3, PutAmount);
       w.WriteCount(1);
       w.WriteInt(2);
     },
     [](const Item::CBaseItem& line) {
       const auto& item = static_cast<const Item::CItem&>(line);
       EXPECT_EQ(item.noteCount, 0);
       EXPECT_EQ(item.direction, -1);
       EXPECT_EQ(item.expected[11], AmountAt(11, 0));
       EXPECT_EQ(item.actual[11], AmountAt(11, 1));
       EXPECT_EQ(item.percentage[11], AmountAt(11, 2));
       for (const std::int32_t mode : item.mode) EXPECT_EQ(mode, Item::kModeOfIncome);
       EXPECT_EQ(item.taxChoices, Item::TaxChoices{2});
     }},
    {"ItemOfVersion1_0Entered", kIncome, "CItem",
     [](Writer& w) {
       PutLineStart(w, 1.1, 1.0);
       w.WriteInt(1);
       w.WriteInt(0);
       PutMonths(w, 3, PutAmount);
       w.WriteCount(0);
     },
     [](const Item::CBaseItem& line) {
       const auto& item = static_cast<const Item::CItem&>(line);
       EXPECT_EQ(item.noteCount, 2);
       for (const std::int32_t mode : item.mode) EXPECT_EQ(mode, Item::kModeEntered);
       EXPECT_TRUE(item.taxChoices.empty());
     }},
    {"TaxSummaryOfVersion1_0", kTax, "CTaxSum",
     [](Writer& w) {
       PutLineStart(w, 1.1, 1.0);
       PutMonths(w, 2, PutAmount);
     },
     [](const Item::CBaseItem& line) {
       const auto& tax = static_cast<const Item::CTaxSum&>(line);
       // In a tax summary record the actual adjustment comes before the expected one, the reverse
       // of an item's amounts. Distinct values for fields 0 and 1 make a swap visible.
       EXPECT_EQ(tax.actualAdjustments[5], AmountAt(5, 0));
       EXPECT_EQ(tax.expectedAdjustments[5], AmountAt(5, 1));
       EXPECT_FALSE(tax.useActuals[5]);
       EXPECT_EQ(tax.displaySetting, 1);
     }},
    {"TaxSummaryOfVersion1_1", kTax, "CTaxSum",
     [](Writer& w) {
       PutLineStart(w, 1.1, 1.1);
       // The third field is a bool and true in month 4 only. Checking months 4 and 5 then shows
       // both a shift and a flag copied to all months.
       PutMonths(w, 3, [](Writer& wr, int m, int f) { f < 2 ? PutAmount(wr, m, f) : wr.WriteBool(m == 4); });
     },
     [](const Item::CBaseItem& line) {
       const auto& tax = static_cast<const Item::CTaxSum&>(line);
       EXPECT_EQ(tax.expectedAdjustments[11], AmountAt(11, 1));
       EXPECT_TRUE(tax.useActuals[4]);
       EXPECT_FALSE(tax.useActuals[5]);
       EXPECT_EQ(tax.displaySetting, 1);
     }},
    {"BankOfVersion1_0", kBankAccount, "CBank",
     [](Writer& w) {
       PutLineStart(w, 1.1, 1.0);
       // Only the middle flag is true, which pins down odInterestOff as the second of the three.
       // The two opening balances after the flags are stored as actual and then expected, so -700
       // belongs to the actual side.
       for (const bool flag : {false, true, false}) w.WriteBool(flag);
       w.WriteAmount(-700);
       w.WriteAmount(800);
       PutMonths(w, 7, PutAmount);
     },
     [](const Item::CBaseItem& line) {
       const auto& bank = static_cast<const Item::CBank&>(line);
       EXPECT_TRUE(bank.odInterestOff);
       EXPECT_EQ(bank.actualOpeningBalance, -700);
       EXPECT_EQ(bank.expectedOpeningBalance, 800);
       EXPECT_EQ(bank.actualAdjustments[11], AmountAt(11, 0));
       EXPECT_EQ(bank.actualOdLimit[11], AmountAt(11, 1));
       EXPECT_EQ(bank.expectedAdjustments[11], AmountAt(11, 2));
       EXPECT_EQ(bank.odLimit[11], AmountAt(11, 3));
       EXPECT_EQ(bank.odRate[11], AmountAt(11, 4));
       EXPECT_EQ(bank.excessOdRate[11], AmountAt(11, 5));
       EXPECT_EQ(bank.creditRate[11], AmountAt(11, 6));
       // Fields that came with later versions are not in this record and keep their initial 0 or
       // false. The cases for the newer versions check that they are read where they exist.
       EXPECT_EQ(bank.actualCreditInterest[11], 0);
       EXPECT_FALSE(bank.resetToActual[11]);
     }},
    {"BankOfVersion1_1", kBankAccount, "CBank",
     [](Writer& w) {
       PutLineStart(w, 1.1, 1.1);
       for (int i = 0; i < 3; ++i) w.WriteBool(false);
       w.WriteAmount(0);
       w.WriteAmount(0);
       // Version 1.1 puts the two actual interest amounts after the seven older fields, as fields
       // 7 and 8. The earlier fields keep their places.
       PutMonths(w, 9, PutAmount);
     },
     [](const Item::CBaseItem& line) {
       const auto& bank = static_cast<const Item::CBank&>(line);
       EXPECT_EQ(bank.creditRate[11], AmountAt(11, 6));
       EXPECT_EQ(bank.actualCreditInterest[11], AmountAt(11, 7));
       EXPECT_EQ(bank.actualOdInterest[11], AmountAt(11, 8));
       EXPECT_FALSE(bank.resetToActual[11]);
     }},
    {"LoanOfVersion1_0", kLoan, "CLoan",
     [](Writer& w) {
       PutLineStart(w, 1.1, 1.0);
       w.WriteInt(-1);
       // A loan stores the expected opening balance first and the actual one second, the reverse
       // of a bank line.
       w.WriteAmount(900);
       w.WriteAmount(901);
       PutMonths(w, 6, PutAmount);
     },
     [](const Item::CBaseItem& line) {
       const auto& loan = static_cast<const Item::CLoan&>(line);
       EXPECT_EQ(loan.direction, -1);
       EXPECT_EQ(loan.expectedOpeningBalance, 900);
       EXPECT_EQ(loan.actualOpeningBalance, 901);
       EXPECT_EQ(loan.expectedAdvances[11], AmountAt(11, 0));
       EXPECT_EQ(loan.interestRate[11], AmountAt(11, 1));
       EXPECT_EQ(loan.expectedPayments[11], AmountAt(11, 2));
       EXPECT_EQ(loan.actualAdvances[11], AmountAt(11, 3));
       EXPECT_EQ(loan.actualInterest[11], AmountAt(11, 4));
       EXPECT_EQ(loan.actualPayments[11], AmountAt(11, 5));
       EXPECT_EQ(loan.expectedAdjustments[11], 0);
       EXPECT_EQ(loan.displaySetting, 1);
     }},
    {"LoanOfVersion1_1", kInvestment, "CLoan",
     [](Writer& w) {
       PutLineStart(w, 1.1, 1.1);
       w.WriteInt(1);
       w.WriteAmount(0);
       w.WriteAmount(0);
       PutMonths(w, 8, PutAmount);
     },
     [](const Item::CBaseItem& line) {
       const auto& loan = static_cast<const Item::CLoan&>(line);
       EXPECT_EQ(loan.expectedAdjustments[11], AmountAt(11, 6));
       EXPECT_EQ(loan.actualAdjustments[11], AmountAt(11, 7));
       EXPECT_FALSE(loan.resetToActual[11]);
       EXPECT_EQ(loan.displaySetting, 1);
     }},
    {"LoanOfVersion1_2", kLoan, "CLoan",
     [](Writer& w) {
       PutLineStart(w, 1.1, 1.2);
       w.WriteInt(-1);
       w.WriteAmount(0);
       w.WriteAmount(0);
       // The ninth field is a bool that is true in the last month alone, so it comes out right
       // only if all twelve months were read with nine fields each.
       PutMonths(w, 9, [](Writer& wr, int m, int f) { f < 8 ? PutAmount(wr, m, f) : wr.WriteBool(m == 11); });
     },
     [](const Item::CBaseItem& line) {
       const auto& loan = static_cast<const Item::CLoan&>(line);
       EXPECT_EQ(loan.actualAdjustments[11], AmountAt(11, 7));
       EXPECT_TRUE(loan.resetToActual[11]);
       EXPECT_EQ(loan.displaySetting, 1);
     }},
};

// GoogleTest finds this function by its signature and uses it to show the parameter of a failing
// case. Without it the output would be a dump of the struct's bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class OlderLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(OlderLineTest, ReadsThroughItsVersionGates) {
  const LineCase& c = GetParam();
  // The file around the line is in the current format, so only the version gates of the line
  // record are under test. A record read too short or too long usually damages what follows, and
  // the status is asserted before the line is used.
  Loaded loaded = Load(FileWithLine(c.lineType, c.className, c.record));
  ASSERT_EQ(loaded.result.status, ReadStatus::Ok);
  c.check(OnlyYear(loaded.workbook).GetLine(c.lineType, 0));
}

// The names become part of the test names, so they have to be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(WorkbookFile, OlderLineTest, testing::ValuesIn(kOlderLines),
                         [](const testing::TestParamInfo<LineCase>& row) { return std::string(row.param.name); });

// An older single-view root (version 1.2) of the weighted scenario, "Scenario 1" and empty further
// scenarios. Only Scenario 1's "Company 1" has a year: a bank line and `salesLines` Income lines, the
// first expecting 500 cents in April; the year records exclusive figures.
Bytes OlderRootFile(int salesLines, int emptyScenarios) {
  const auto emptyYears = [](Writer& w) { w.WriteCount(0); };
  const auto fullYear = [salesLines](Writer& w) {
    w.WriteCount(1);
    w.WriteObjectTag("CYear");
    const auto lists = [salesLines](Writer& wr, int t) {
      if (t == kBankAccount) {
        wr.WriteCount(1);
        wr.WriteObjectTag("CBank");
        Serialize::WriteLine(wr, Item::CBank());
      } else if (t == kIncome) {
        wr.WriteCount(static_cast<std::size_t>(salesLines));
        for (int i = 0; i < salesLines; ++i) {
          Item::CItem sales;
          sales.name = "Sales";
          sales.expected[3] = i == 0 ? 500 : 0;
          wr.WriteObjectTag("CItem");
          Serialize::WriteLine(wr, sales);
        }
      } else {
        PutEmptyList(wr, t);
      }
    };
    // The false is the year's tax exclusive flag, the opposite of the 1 stored in the root below.
    // The two differ on purpose: the view must follow the year.
    PutYear(w, 1.4, lists, false);
  };
  const auto company = [](Writer& w, const std::string& name, const std::function<void(Writer&)>& years) {
    w.WriteObjectTag("CCompany");
    PutCompany(w, name, years);
  };
  // The caller writes the companies itself and has to write exactly as many as the count given
  // here. The base part is of version 1.0, so it lacks the trailing int.
  const auto scenario = [](Writer& w, const std::string& name, int companies) {
    w.WriteObjectTag("CScenario");
    PutBase(w, name, 1.0);
    w.WriteVersion(1.0);
    w.WriteInt(1);
    w.WriteCount(static_cast<std::size_t>(companies));
  };
  VectorSink sink;
  Writer w(sink);
  PutDocumentStart(w);
  PutBase(w, " ", 1.0);
  w.WriteVersion(1.2);
  for (const int field : {1, 0, 1, 1}) w.WriteInt(field);  // tax exclusive, brackets, cents, percentage column
  w.WriteCount(static_cast<std::size_t>(2 + emptyScenarios));
  // Order gives the entries their role: the first scenario is the weighted one and the first
  // company of a scenario the consolidated one. Reading makes them index -1, and the real ones
  // start at 0.
  scenario(w, "Consolidated", 1);
  company(w, "Consolidated", emptyYears);
  scenario(w, "Scenario 1", 2);
  company(w, "Consolidated", emptyYears);
  company(w, "Company 1", fullYear);
  for (int s = 0; s < emptyScenarios; ++s) {
    scenario(w, "Scenario " + std::to_string(s + 2), 1);
    company(w, "Consolidated", emptyYears);
  }
  // A root of version 1.2 ends with the margins, as the print selection came later.
  for (const int margin : {1, 2, 3, 4}) w.WriteInt(margin);
  w.Flush();
  return sink.bytes;
}

// The older single-view root stores the first real company in full; every other company and
// scenario takes its structure (without its figures).
TEST(WorkbookFileOlderRecords, AnOlderRootIsCompletedByStructuralCopies) {
  // The file holds three scenarios, and just one of its four companies has a year. After reading,
  // each scenario has a consolidated and a real company with one year each, so "Scenario 2" has
  // gained a company that the file did not contain.
  Loaded loaded = Load(OlderRootFile(1, 1));
  ASSERT_EQ(loaded.result.status, ReadStatus::Ok);
  const CTabView& view = loaded.workbook.GetView(0);
  EXPECT_EQ(view.name, "Default");
  EXPECT_TRUE(view.hidden);
  EXPECT_EQ(view.taxExclusive, 0);  // what the years record wins over the older flag
  EXPECT_EQ(loaded.workbook.brackets, 0);
  EXPECT_EQ(loaded.workbook.marginRight, 4);
  EXPECT_EQ(loaded.workbook.printSelection, 2);
  ASSERT_EQ(view.ScenarioCount(), 2);
  // The loops cover six companies, the weighted scenario and the consolidated companies included.
  // All have the two lines, but the 500 cents of April may appear only in scenario 0, company 0;
  // anywhere else they would count twice in the sums.
  for (int s = -1; s < 2; ++s) {
    ASSERT_EQ(view.GetScenario(s).CompanyCount(), 1) << "scenario " << s;
    for (int c = -1; c < 1; ++c) {
      const CCompany& copy = view.GetScenario(s).GetCompany(c);
      ASSERT_EQ(copy.YearCount(), 1) << "scenario " << s << " company " << c;
      EXPECT_EQ(copy.GetYear(0).LineCount(kIncome), 1);
      EXPECT_EQ(copy.GetYear(0).LineCount(kBankAccount), 1);
      const auto& sales = static_cast<const Item::CItem&>(copy.GetYear(0).GetLine(kIncome, 0));
      EXPECT_EQ(sales.expected[3], s == 0 && c == 0 ? 500 : 0);
    }
  }
}

// ---- bad files ----

struct BadFileCase {
  // The last field defaults to None, so a row names it only when the expected status is
  // NotSupported.
  const char* name;
  Bytes bytes;
  ReadStatus status;
  UnsupportedFormat unsupported = UnsupportedFormat::None;
};

void ExpectReadResults(const std::vector<BadFileCase>& cases) {
  // If the control does not read, the other rows prove nothing, because they would fail for the
  // same reason. The function stops here in that case.
  ASSERT_EQ(cases.front().status, ReadStatus::Ok) << "a failure table starts with a control case";
  for (const BadFileCase& c : cases) {
    const Loaded loaded = Load(c.bytes);
    EXPECT_EQ(loaded.result.status, c.status) << c.name;
    EXPECT_EQ(loaded.result.unsupported, c.unsupported) << c.name;
  }
}

Bytes StringBytes(const std::string& text) {
  VectorSink sink;
  Writer w(sink);
  w.WriteString(text);
  w.Flush();
  return sink.bytes;
}

// The length goes into one byte, so the cast would cut a longer text: 256 characters would be
// written as length 0. The headers used here are far shorter.
Bytes EightBitString(const std::string& text) {
  Bytes bytes(text.begin(), text.end());
  bytes.insert(bytes.begin(), static_cast<std::uint8_t>(text.size()));
  return bytes;
}

// A file with other leading strings in place of its header "Cashflow file v2.0".
Bytes WithHeader(std::initializer_list<Bytes> strings) {
  const Bytes file = EmptyYearFile();
  // The size of the old header is measured by writing it with the same Writer, so this function
  // need not know how strings are encoded. Everything after those bytes is kept, which makes the
  // leading strings the only difference from a good file.
  const std::size_t headerSize = StringBytes("Cashflow file v2.0").size();
  Bytes bytes;
  for (const Bytes& string : strings) bytes.insert(bytes.end(), string.begin(), string.end());
  bytes.insert(bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(headerSize), file.end());
  return bytes;
}

Bytes WithHeader(const std::string& header) { return WithHeader({StringBytes(header)}); }

Bytes RecoveryAround(const std::string& header) {
  return WithHeader({StringBytes("Cashflow auto recovery file"), StringBytes("/data/Shop.cfb"), StringBytes(header)});
}

TEST(WorkbookFileFailures, Headers) {
  // The number after the prefix is compared as a number and not as text: "2" is accepted as 2.0,
  // 2.01 is newer and 1.9 is older. A number that can't be read counts as 0 and therefore as
  // older, while a wrong or incomplete prefix is a format error.
  ExpectReadResults({
      {"control", WithHeader("Cashflow file v2.0"), ReadStatus::Ok},
      {"number without decimals", WithHeader("Cashflow file v2"), ReadStatus::Ok},
      {"8-bit header", WithHeader({EightBitString("Cashflow file v2.0")}), ReadStatus::Ok},
      {"empty file", {}, ReadStatus::FormatError},
      {"another program's file", WithHeader("Cashflow data v2.0"), ReadStatus::FormatError},
      {"prefix cut short", WithHeader("Cashflow file"), ReadStatus::FormatError},
      {"newer format", WithHeader("Cashflow file v3.0"), ReadStatus::NotSupported, UnsupportedFormat::Newer},
      {"slightly newer format", WithHeader("Cashflow file v2.01"), ReadStatus::NotSupported, UnsupportedFormat::Newer},
      {"older format", WithHeader("Cashflow file v1.9"), ReadStatus::NotSupported, UnsupportedFormat::Older},
      {"unreadable number is 0", WithHeader("Cashflow file vX"), ReadStatus::NotSupported, UnsupportedFormat::Older},
      {"recovery file", RecoveryAround("Cashflow file v2.0"), ReadStatus::Ok},
      {"recovery file of a newer format", RecoveryAround("Cashflow file v3.0"), ReadStatus::NotSupported,
       UnsupportedFormat::Newer},
      {"recovery file around another file", RecoveryAround("Cashflow auto recovery file"), ReadStatus::FormatError},
  });
}

// The count is independent of the objects written, so a case can announce more than the file
// contains.
Bytes YearList(const std::function<void(Writer&)>& objects, std::size_t count = 1) {
  return FileWithYearList([&](Writer& w) {
    w.WriteCount(count);
    objects(w);
  });
}

void PutCurrentItem(Writer& w, double version = 1.1, double amount = 0.0) {
  PutLineStart(w, 1.1, version);
  w.WriteInt(1);
  for (int m = 0; m < 12; ++m) {
    // The amount is written as a raw double, so that a value such as NaN, which no integer amount
    // can express, gets into the file.
    w.WriteDouble(amount);
    w.WriteAmount(0);
    w.WriteRate(0);
    w.WriteInt(0);
  }
  w.WriteCount(0);
}

TEST(WorkbookFileFailures, Records) {
  const auto year = [](Writer& w) {
    w.WriteObjectTag("CYear");
    PutYear(w, 1.4, PutEmptyList);
  };
  const auto yearSpanning = [](int startMonth, int monthCount) {
    // The capture is by value because the returned function runs after yearSpanning has ended;
    // references to its parameters would dangle by then.
    return [=](Writer& w) {
      w.WriteObjectTag("CYear");
      PutYear(w, 1.4, PutEmptyList, true, startMonth, monthCount);
    };
  };
  // CTabView 1, the view 2, CScenario 3, the scenario 4, CCompany 5, the company 6, CYear 7, the year 8.
  ExpectReadResults({
      {"control", YearList(year), ReadStatus::Ok},
      {"newer root", FileWithYearList([&](Writer& w) { w.WriteCount(0); }, 1.5), ReadStatus::NotSupported,
       UnsupportedFormat::Newer},
      {"newer year", FileWithYear(1.5, PutEmptyList), ReadStatus::NotSupported, UnsupportedFormat::Newer},
      {"newer line", FileWithLine(kIncome, "CItem", [](Writer& w) { PutCurrentItem(w, 1.2); }),
       ReadStatus::NotSupported, UnsupportedFormat::Newer},
      {"newer base", FileWithLine(kIncome, "CItem", [](Writer& w) { PutBase(w, "x", 1.2); }),
       ReadStatus::NotSupported, UnsupportedFormat::Newer},
      {"control line", FileWithLine(kIncome, "CItem", [](Writer& w) { PutCurrentItem(w); }), ReadStatus::Ok},
      {"unknown class", FileWithLine(kIncome, "CWidget", [](Writer& w) { PutCurrentItem(w); }),
       ReadStatus::FormatError},
      {"class of another list", FileWithLine(kExpense, "CTaxSum", [](Writer& w) { PutCurrentItem(w); }),
       ReadStatus::FormatError},
      {"no object in a list", YearList([](Writer& w) { w.WriteNoObject(); }), ReadStatus::FormatError},
      {"wrong schema", YearList([](Writer& w) {
         // A new class is announced with schema 2 where 1 is expected. No class name follows, as
         // the schema alone has to stop the reader.
         for (const std::uint16_t word : {0xFFFF, 0x0002, 0x0005}) w.WriteWord(word);
       }),
       ReadStatus::FormatError},
      {"class index never registered", YearList([](Writer& w) { w.WriteWord(0x8063); }), ReadStatus::FormatError},
      {"back reference to the view", YearList([&](Writer& w) {
         // A word without the high bit refers to an object already read. This one names the view,
         // which is no year, so accepting it would treat an object of the wrong class as a list
         // entry.
         year(w);
         w.WriteWord(0x0002);
       }, 2),
       ReadStatus::FormatError},
      {"back reference to the year", YearList([&](Writer& w) {
         // Here the class is right, but the object is already in the list. Lists own their objects
         // through unique pointers, so the same year can't be entered twice.
         year(w);
         w.WriteWord(0x0008);
       }, 2),
       ReadStatus::FormatError},
      {"count larger than the data", YearList([](Writer&) {}, 0x10000), ReadStatus::FormatError},
      {"start month before January", YearList(yearSpanning(-1, 12)), ReadStatus::FormatError},
      {"start month after December", YearList(yearSpanning(12, 12)), ReadStatus::FormatError},
      {"no months", YearList(yearSpanning(0, 0)), ReadStatus::FormatError},
      {"more than twelve months", YearList(yearSpanning(0, 13)), ReadStatus::FormatError},
      {"control span", YearList(yearSpanning(11, 1)), ReadStatus::Ok},
      {"amount that is not a number", FileWithLine(kIncome, "CItem", [](Writer& w) {
         PutCurrentItem(w, 1.1, std::numeric_limits<double>::quiet_NaN());
       }),
       ReadStatus::FormatError},
      {"tax choices beyond the data", FileWithLine(kIncome, "CItem", [](Writer& w) {
         PutLineStart(w, 1.1, 1.1);
         w.WriteInt(1);
         PutMonths(w, 4, [](Writer& wr, int, int f) { f < 3 ? wr.WriteAmount(0) : wr.WriteInt(0); });
         // The count is far beyond what the rest of the file can hold and no choices follow. The
         // reader has to find this out before or while reading them, not trust the number.
         w.WriteCount(60000);
       }),
       ReadStatus::FormatError},
  });
}

// An older root's view needs a real scenario and company to complete the structure from.
TEST(WorkbookFileFailures, AnOlderRootWithoutARealScenario) {
  VectorSink sink;
  Writer w(sink);
  PutDocumentStart(w);
  PutBase(w, " ", 1.0);
  w.WriteVersion(1.0);
  for (int i = 0; i < 4; ++i) w.WriteInt(1);
  // The file has only the weighted scenario, and that one is without companies, so there is no
  // structure to copy from. The record itself is complete, and the error comes from that lack and
  // not from a short file.
  w.WriteCount(1);
  w.WriteObjectTag("CScenario");
  PutBase(w, "Consolidated", 1.0);
  w.WriteVersion(1.0);
  w.WriteInt(0);
  w.WriteCount(0);
  w.Flush();
  EXPECT_EQ(Load(sink.bytes).result.status, ReadStatus::FormatError);
}

// Empty scenarios cost a few bytes each but would each take a copy of the full one.
TEST(WorkbookFileFailures, AnOlderRootThatWouldMultiplyFarBeyondItsSize) {
  // With 3 empty scenarios the result has 5 scenarios of 2 companies, or 500 income lines for 50
  // stored ones, which is accepted. With 100 it would be 102 × 2 × 50 = 10200 lines from a file
  // that is only a little longer, and reading refuses it.
  EXPECT_EQ(Load(OlderRootFile(50, 3)).result.status, ReadStatus::Ok);
  EXPECT_EQ(Load(OlderRootFile(50, 100)).result.status, ReadStatus::FormatError);
}

// Cut anywhere, a file is a format error: never a crash, a read past its end or a success. A file read
// a piece at a time that ends before the size it had when opened (it shrank meanwhile) is one too.
TEST(WorkbookFileFailures, EveryTruncationIsAFormatError) {
  // A recovery file is used because it also contains the marker and the source path, so the cuts
  // fall into those strings as well as into each record of the small workbook.
  const Bytes bytes = WriteRecoveryFile("/data/Shop.cfb", SomeSettings(), SmallWorkbook());
  ASSERT_EQ(Load(bytes).result.status, ReadStatus::Ok);
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(Load(part).result.status, ReadStatus::FormatError) << "cut at " << size;
    // Unlike the vector above, this source is announced with the full size and then runs dry after
    // `size` bytes. The reader can't notice this from the size and has to handle a source that
    // returns 0 too early.
    PieceSource shrunk(bytes, size);
    DocumentSettings settings;
    CPERT workbook;
    EXPECT_EQ(ReadWorkbook(shrunk, bytes.size(), settings, workbook).status, ReadStatus::FormatError)
        << "source ends at " << size;
  }
}

}  // namespace
