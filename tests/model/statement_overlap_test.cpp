// Overlapping bank statements, in one format or two, add each transaction once: the figures after
// importing both are those of importing their union.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/bank_statement_import.h"
#include "model/imported_rows.h"
#include "model/line_types.h"
#include "model/workbook_file.h"
#include "tests/support/statement_files.h"
#include "tests/support/workbook_builder.h"

namespace {

using Database::kExpense;
using Database::kIncome;
using Import::ImportStatus;
using TestSupport::Transaction;

// Two equal City Power rows of the 12th lie in both halves, a third only in the second: two
// transactions recorded, one new.
const std::vector<Transaction> kFirstHalf = {
    {"20240103", "ACME SALES", "1000.00", "T1"}, {"20240105", "City Power", "-120.50", "T2"},
    {"20240110", "Rent", "-800.00", "T3"},       {"20240112", "City Power", "-10.00", "T4"},
    {"20240112", "City Power", "-10.00", "T5"},  {"20240112", "Coffee", "-4.50", "T6"},
};
const std::vector<Transaction> kSecondHalf = {
    {"20240112", "City Power", "-10.00", "T4"},  {"20240112", "City Power", "-10.00", "T5"},
    {"20240112", "Coffee", "-4.50", "T6"},       {"20240112", "City Power", "-10.00", "T10"},
    {"20240115", "ACME SALES", "250.25", "T7"},  {"20240201", "Rent", "-800.00", "T8"},
    {"20250105", "ACME SALES", "5.00", "T9"},
};

std::vector<Transaction> Union() {
  std::vector<Transaction> all(kFirstHalf);
  all.insert(all.end(), kSecondHalf.begin() + 3, kSecondHalf.end());
  return all;
}

using Writer = std::function<std::string(const std::vector<Transaction>&)>;
const Writer kCsv = [](const auto& t) { return TestSupport::CsvOf(t); };
const Writer kOfx = [](const auto& t) { return TestSupport::OfxOf(t); };
const Writer kOfx2 = [](const auto& t) { return TestSupport::Ofx2Of(t); };
const Writer kQif = [](const auto& t) { return TestSupport::QifOf(t); };
const Writer kCamt = [](const auto& t) { return TestSupport::CamtOf(t); };

// 2024 with Income "Sales" and Expenses "Power" and "Rent", matched; Coffee is asked and skipped.
Database::CPERT Shop() {
  Database::CPERT workbook = TestSupport::NewWorkbook(2024, 0, 12);
  workbook.AddLine("Sales", kIncome);
  workbook.AddLine("Power", kExpense);
  workbook.AddLine("Rent", kExpense);
  workbook.GetView(0).GetScenario(0).GetCompany(0).matchings.entries = {
      {"ACME SALES", "", kIncome, 0, 0}, {"City Power", "", kExpense, 0, 0}, {"Rent", "", kExpense, 1, 0}};
  return workbook;
}

// The QIF files' dates of January up to the 12th read either way: the user chooses month first, as
// they are written.
Import::ImportOutcome ImportInto(Database::CPERT& workbook, const std::string& text) {
  Import::ImportSettings settings;
  if (Import::DetectFormat(TestSupport::BytesOf(text)) == Import::StatementFormat::kQif)
    settings.dateFormat = Import::DateFormat::kMonthDayYear;
  return Import::ImportBankStatement(workbook, 0, TestSupport::BytesOf(text), settings,
                                     [](const std::string&) { return Import::MatchAnswer::Skip(); });
}

std::vector<Database::Money> Actuals(const Database::CPERT& workbook) {
  std::vector<Database::Money> figures;
  for (auto [type, position] : {std::pair{kIncome, 0}, {kExpense, 0}, {kExpense, 1}})
    for (Database::Money figure : TestSupport::LineOf(workbook, 0, type, position).actual) figures.push_back(figure);
  return figures;
}

// The workbook as a file holds it, so that the records are the ones read back.
Database::CPERT Reloaded(const Database::CPERT& workbook) {
  Database::CPERT reloaded;
  Database::DocumentSettings document;
  EXPECT_EQ(Database::ReadWorkbook(Database::WriteWorkbook(document, workbook), document, reloaded).status,
            Database::ReadStatus::Ok);
  return reloaded;
}

TEST(OverlappingStatements, CountEachTransactionOnceInOneFormatOrTwo) {
  Database::CPERT reference = Shop();
  const Import::ImportOutcome whole = ImportInto(reference, TestSupport::CsvOf(Union()));
  ASSERT_EQ(whole.status, ImportStatus::kImported) << whole.message;
  ASSERT_EQ(whole.imported.size(), 8u);
  EXPECT_EQ(whole.skipped.size(), 1u);       // Coffee
  EXPECT_EQ(whole.outsideYears.size(), 1u);  // 2025
  EXPECT_EQ(TestSupport::LineOf(reference, 0, kExpense, 0).actual[0], 12050 + 3 * 1000);

  const struct {
    const char* name;
    Writer first, second;
  } cases[] = {
      {"CSV, CSV", kCsv, kCsv},     {"OFX, OFX", kOfx, kOfx},   {"OFX 2, OFX 2", kOfx2, kOfx2},
      {"QIF, QIF", kQif, kQif},     {"CAMT, CAMT", kCamt, kCamt}, {"OFX, CSV", kOfx, kCsv},
      {"CSV, OFX", kCsv, kOfx},     {"QIF, OFX 2", kQif, kOfx2}, {"CAMT, QIF", kCamt, kQif},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Database::CPERT workbook = Shop();
    ASSERT_EQ(ImportInto(workbook, c.first(kFirstHalf)).status, ImportStatus::kImported);
    workbook = Reloaded(workbook);
    const Import::ImportOutcome second = ImportInto(workbook, c.second(kSecondHalf));
    ASSERT_EQ(second.status, ImportStatus::kImported) << second.message;
    EXPECT_EQ(second.alreadyImported.size(), 2u);  // the two City Power rows; Coffee was skipped, not imported
    EXPECT_EQ(second.imported.size(), 3u);
    EXPECT_EQ(Actuals(workbook), Actuals(reference));
  }
}

TEST(OverlappingStatements, TheSameTransactionsGiveTheSameFiguresInEveryFormat) {
  Database::CPERT reference = Shop();
  ASSERT_EQ(ImportInto(reference, TestSupport::CsvOf(Union())).status, ImportStatus::kImported);
  for (const Writer& writer : {kOfx, kOfx2, kQif, kCamt}) {
    Database::CPERT workbook = Shop();
    const std::string text = writer(Union());
    ASSERT_EQ(ImportInto(workbook, text).status, ImportStatus::kImported) << text.substr(0, 40);
    EXPECT_EQ(Actuals(workbook), Actuals(reference)) << text.substr(0, 40);
  }
}

TEST(OverlappingStatements, AStatementOfNothingNewOrNothingAtAllChangesNothing) {
  Database::CPERT workbook = Shop();
  ASSERT_EQ(ImportInto(workbook, TestSupport::OfxOf(kFirstHalf)).status, ImportStatus::kImported);
  const auto before = Database::WriteWorkbook({}, workbook);

  // The same transactions in another file are all left out: refused as a file imported before.
  const Import::ImportOutcome again = ImportInto(workbook, TestSupport::CsvOf({kFirstHalf[0], kFirstHalf[1]}));
  EXPECT_EQ(again.status, ImportStatus::kAlreadyImported);
  EXPECT_EQ(again.alreadyImported.size(), 2u);

  const struct {
    const char* name;
    std::string text;
  } empty[] = {
      {"titles only, CR line ends", "Date,Description,Amount\r"},
      {"an empty file", ""},
      {"an OFX without transactions", TestSupport::OfxOf({})},
      {"a CAMT.053 without entries", TestSupport::CamtOf({})},
  };
  for (const auto& c : empty) {
    const Import::ImportOutcome outcome = ImportInto(workbook, c.text);
    EXPECT_EQ(outcome.status, ImportStatus::kFailed) << c.name;
    EXPECT_EQ(outcome.message, "the file holds no transactions") << c.name;
  }
  EXPECT_EQ(Database::WriteWorkbook({}, workbook), before);
}

// A workbook of earlier imports holds records of whole files only: those files stay refused, and
// their rows, never recorded one by one, are not left out of another file.
TEST(OverlappingStatements, RecordsOfWholeFilesStillRefuseTheirFiles) {
  Database::CPERT workbook = Shop();
  const std::string old = TestSupport::CsvOf(kFirstHalf);
  ASSERT_EQ(ImportInto(workbook, old).status, ImportStatus::kImported);
  auto& entries = workbook.GetView(0).GetScenario(0).GetCompany(0).matchings.entries;
  std::erase_if(entries, [](const auto& entry) { return entry.account == Import::kImportedRowTag; });
  workbook = Reloaded(workbook);
  EXPECT_EQ(ImportInto(workbook, old).status, ImportStatus::kAlreadyImported);
  EXPECT_EQ(ImportInto(workbook, TestSupport::CsvOf(kSecondHalf)).imported.size(), 5u);
}

}  // namespace
