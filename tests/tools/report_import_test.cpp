/*
 * Runs the bank statement import command inside the test process, through the same entry function
 * a command line would reach, and judges it by its exit code, its two output streams and the
 * workbook file it leaves on disk. The fixture writes a fresh workbook and statement into a
 * directory of the test's own before each test and deletes that directory afterwards. Successful
 * imports are checked by loading the saved workbook again, refused ones by comparing its bytes
 * with a copy taken earlier. Runs within one test build on each other, since each finds the
 * workbook as the last one left it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "model/bank_statement_import.h"
#include "tests/support/statement_files.h"
#include "model/workbook_file.h"
#include "tests/support/workbook_builder.h"
#include "tools/report/commands.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Database::kExpense;
using Database::kIncome;

// Binary mode keeps the bytes exact, which the before-and-after comparisons rest on. A file that
// cannot be opened gives an empty vector, not an error.
Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Binary mode keeps line ends as given, which the CR and LF cases depend on. An existing file is
// replaced, and the temporary stream closes it at the end of the statement, so the command can
// read it at once.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A workbook of 2024 with Income "Sales" (matched to "ACME") and Expense "Power", and a statement
// in semicolons and decimal commas.
class ImportCommand : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Index 0 of a line's figures is January here and index 1 February, as the expectations on
    // actual[0] and actual[1] show.
    Database::CPERT workbook = TestSupport::NewWorkbook(2024, 0, 12);
    workbook.AddLine("Sales", kIncome);
    workbook.AddLine("Power", kExpense);
    // Only "ACME" is known from the start; "City Power" and "Coffee" match nothing until a --match
    // option says so.
    workbook.GetView(0).GetScenario(0).GetCompany(0).matchings.entries = {{"ACME", "", kIncome, 0, 0}};
    const Bytes bytes = Database::WriteWorkbook({}, workbook);
    std::ofstream(workbook_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    // Each row meets another fate in the first test: matched by the workbook, matched by an
    // option, matched by nothing, and dated outside the workbook's year.
    WriteText(statement_,
              "Date;Payee;Amount\n"
              "03/01/2024;ACME;1.000,00\n"
              "15/01/2024;City Power;-120,50\n"
              "16/01/2024;Coffee;-4,50\n"
              "03/01/2023;ACME;5,00\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Takes the arguments without the command name and puts it in front. Both streams are emptied
  // first, so a test sees only what its latest run wrote.
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "import-bank-statement");
    out_.str("");
    err_.str("");
    return Report::Main(args, out_, err_);
  }

  // Reads the workbook from disk, so a test sees what was really saved. It returns a value, which
  // rules out ASSERT; a failed read is recorded by EXPECT and the test goes on.
  Database::CPERT Reloaded() const {
    Database::CPERT workbook;
    Database::DocumentSettings settings;
    EXPECT_EQ(Database::ReadWorkbook(ReadBytes(workbook_), settings, workbook).status, Database::ReadStatus::Ok);
    return workbook;
  }

  // Declared before the two paths because members are initialised in order of declaration and both
  // are built from it. The process id and the test's name keep tests that run side by side out of
  // each other's files.
  const fs::path dir_ = fs::path(testing::TempDir()) /
                       ("import-" + std::to_string(::getpid()) + "-" +
                        testing::UnitTest::GetInstance()->current_test_info()->name());
  const fs::path workbook_ = dir_ / "shop.cfb";
  const fs::path statement_ = dir_ / "january.csv";
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(ImportCommand, ImportsMatchedRowsWritesTheWorkbookAndRemembersTheOptions) {
  ASSERT_EQ(Run({workbook_.string(), statement_.string(), "--delimiter", "semicolon", "--decimal", "comma",
                 "--match", "City Power=Power"}),
            Report::kExitOk)
      << err_.str();
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(out_.str(),
            "Imported 2 rows.\n"
            "Matched \"City Power\" to Expense \"Power\".\n"
            "Skipped line 4: \"Coffee\" is matched to no line.\n"
            "Not imported line 5: 2023-01-03 lies outside every year.\n");

  const Database::CPERT workbook = Reloaded();
  // Figures are in cents: "1.000,00" with a decimal comma is 100000. The payment of -120,50 is
  // stored as a positive 12050 on the expense line, and the net movement subtracts it: 100000 -
  // 12050 = 87950.
  EXPECT_EQ(TestSupport::LineOf(workbook, 0, kIncome, 0).actual[0], 100000);
  EXPECT_EQ(TestSupport::LineOf(workbook, 0, kExpense, 0).actual[0], 12050);
  EXPECT_EQ(TestSupport::YearOf(workbook, 0).Total(Database::kTotalNetCashMovement).actual[0], 100000 - 12050);
  const Database::CCompany& company = workbook.GetView(0).GetScenario(0).GetCompany(0);
  // The --match option must outlive its run as a matching in the workbook; the February run below
  // relies on that and on the remembered delimiter and decimal separator.
  EXPECT_EQ(Import::MatchedLine(company, "City Power"), (Import::LineRef{kExpense, 0}));
  EXPECT_EQ(Import::RememberedSettings(company).delimiter, ';');
  EXPECT_EQ(Import::RememberedSettings(company).decimalSeparator, ',');

  // The next statement of the same bank needs no options; the matching made above is used.
  WriteText(dir_ / "february.csv", "Date;Payee;Amount\n15/02/2024;City Power;-99,99\n");
  ASSERT_EQ(Run({workbook_.string(), (dir_ / "february.csv").string()}), Report::kExitOk) << err_.str();
  EXPECT_EQ(out_.str(), "Imported 1 row.\n");
  EXPECT_EQ(TestSupport::LineOf(Reloaded(), 0, kExpense, 0).actual[1], 9999);
}

TEST_F(ImportCommand, ARefusedImportLeavesTheWorkbookAsItWas) {
  const std::vector<std::string> options = {"--delimiter", "semicolon", "--decimal", "comma"};
  auto run = [&](const fs::path& csv) {
    std::vector<std::string> args = {workbook_.string(), csv.string()};
    args.insert(args.end(), options.begin(), options.end());
    return Run(args);
  };
  // Both the baseline for the comparisons below and the earlier import that makes the next run a
  // repeat.
  ASSERT_EQ(run(statement_), Report::kExitOk) << err_.str();
  const Bytes imported = ReadBytes(workbook_);

  // The very same file is refused as a whole. A different file that merely overlaps is accepted
  // without its known rows, as a later test shows.
  EXPECT_EQ(run(statement_), Report::kExitBadFile);
  EXPECT_EQ(err_.str(), "vantrell-report: " + statement_.string() +
                            " has been imported into this workbook before; nothing was imported\n");
  EXPECT_EQ(ReadBytes(workbook_), imported);

  const fs::path faulty = dir_ / "faulty.csv";
  WriteText(faulty, "Date;Payee;Amount\n01/02/2024;ACME;1,00\n30/02/2024;ACME;1,00\n02/02/2024;ACME\n");
  EXPECT_EQ(run(faulty), Report::kExitBadFile);
  EXPECT_EQ(err_.str(), "vantrell-report: " + faulty.string() +
                            ": line 3: \"30/02/2024\" is no date of the form DD/MM/YYYY\n"
                            "vantrell-report: " +
                            faulty.string() + ": line 4: 2 fields where the file has 3\n" +
                            "vantrell-report: nothing was imported\n");
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(ReadBytes(workbook_), imported);

  EXPECT_EQ(run(dir_ / "missing.csv"), Report::kExitBadFile);
  EXPECT_EQ(err_.str(), "vantrell-report: cannot read " + (dir_ / "missing.csv").string() +
                            ": No such file or directory\n");
  EXPECT_EQ(ReadBytes(workbook_), imported);
}

TEST_F(ImportCommand, ArgumentsThatDoNotFitExitWith2) {
  const std::string usage =
      "usage: vantrell-report import-bank-statement FILE.cfb STATEMENT [OPTIONS] [--match TEXT=LINE]...\n";
  const Bytes before = ReadBytes(workbook_);
  // The first four cases break the form of the command line and get the usage text; the other four
  // are well formed but hold a value that cannot be used, and the message names it.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{workbook_.string()}, usage},
      {{workbook_.string(), statement_.string(), "--match", "no-equals"}, usage},
      {{workbook_.string(), statement_.string(), "--delimiter"}, usage},
      {{workbook_.string(), statement_.string(), "--colour", "red"}, usage},
      {{workbook_.string(), statement_.string(), "--delimiter", "pipe"},
       "vantrell-report: \"pipe\" is no value for --delimiter\n"},
      {{workbook_.string(), statement_.string(), "--date-column", "2"},
       "vantrell-report: column 2 is chosen for two roles\n"},
      {{workbook_.string(), statement_.string(), "--match", "Gym=Fitness"}, "vantrell-report: no line is named \"Fitness\"\n"},
      {{workbook_.string(), statement_.string(), "--format", "xls"}, "vantrell-report: \"xls\" is no value for --format\n"},
  };
  for (const auto& [args, message] : cases) {
    EXPECT_EQ(Run(args), Report::kExitUsage) << args.back();
    EXPECT_EQ(err_.str(), message) << args.back();
  }
  // One comparison after the loop covers every case, since they all ran on the same workbook.
  EXPECT_EQ(ReadBytes(workbook_), before);
  EXPECT_EQ(Run({"--help"}), Report::kExitOk);
  EXPECT_NE(out_.str().find("--match TEXT=LINE"), std::string::npos);
}

// An OFX of January's first half, then a CSV of the whole month from the same account: the rows of
// both are in the figures once, and the second report says how many it left out.
TEST_F(ImportCommand, AnOfxThenAnOverlappingCsvAddEachTransactionOnce) {
  const std::vector<TestSupport::Transaction> first = {{"20240103", "ACME", "1000.00", "F1"},
                                                       {"20240110", "ACME", "20.00", "F2"}};
  // F2 and F3 agree in date, payee and amount. The month has two such rows and the OFX only one,
  // so one must be left out and the other imported; dropping all lookalikes would lose 20.00.
  const std::vector<TestSupport::Transaction> month = {
      first[0], first[1], {"20240110", "ACME", "20.00", "F3"}, {"20240125", "ACME", "7.00", "F4"}};
  WriteText(dir_ / "first.ofx", TestSupport::OfxOf(first));
  WriteText(dir_ / "month.csv", TestSupport::CsvOf(month));
  ASSERT_EQ(Run({workbook_.string(), (dir_ / "first.ofx").string()}), Report::kExitOk) << err_.str();
  EXPECT_EQ(out_.str(), "Imported 2 rows.\n");
  ASSERT_EQ(Run({workbook_.string(), (dir_ / "month.csv").string(), "--format", "csv"}), Report::kExitOk) << err_.str();
  EXPECT_EQ(out_.str(), "Imported 2 rows.\nLeft out 2 rows imported before.\n");
  // F1, F2, F3 and F4 once each: 1000.00 + 20.00 + 20.00 + 7.00, or 104700 cents.
  EXPECT_EQ(TestSupport::LineOf(Reloaded(), 0, kIncome, 0).actual[0], 100000 + 2000 + 2000 + 700);

  // Told to read it as another format, a file is refused.
  WriteText(dir_ / "other.csv", TestSupport::CsvOf({{"20240126", "ACME", "1.00", ""}}));
  EXPECT_EQ(Run({workbook_.string(), (dir_ / "other.csv").string(), "--format", "ofx"}), Report::kExitBadFile);
  EXPECT_EQ(err_.str(), "vantrell-report: " + (dir_ / "other.csv").string() +
                            ": the file ends before </OFX>: it is cut short\nvantrell-report: nothing was imported\n");
}

// A file that gives no transaction, however its lines end, and a file in UTF-16 are errors that
// leave the workbook as it was.
TEST_F(ImportCommand, AFileOfNoTransactionsOrInUtf16IsAnErrorAndChangesNothing) {
  const Bytes before = ReadBytes(workbook_);
  // The length is given because the zero bytes would otherwise end the string early. The literal
  // is split after \xFE because D is a hex digit and would be read as part of the escape.
  const std::string utf16("\xFF\xFE" "D\0a\0t\0e\0\n\0", 12);
  const struct {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      {"titles only, CR", "Date,Payee,Amount\r", "the file holds no transactions; nothing was imported"},
      {"titles only, LF", "Date,Payee,Amount\n", "the file holds no transactions; nothing was imported"},
      {"empty", "", "the file holds no transactions; nothing was imported"},
      {"UTF-16", utf16, "the file is UTF-16; save it as UTF-8 or CSV\nvantrell-report: nothing was imported"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Overwrites the fixture's statement, so every case uses the same path.
    WriteText(statement_, c.text);
    EXPECT_EQ(Run({workbook_.string(), statement_.string()}), Report::kExitBadFile);
    EXPECT_EQ(err_.str(), "vantrell-report: " + statement_.string() + ": " + c.message + "\n");
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(ReadBytes(workbook_), before);
  }

  // Lines ended by CR alone are lines.
  WriteText(statement_, "Date,Payee,Amount\r03/01/2024,ACME,1.00\r04/01/2024,ACME,2.00\r");
  // Succeeds under the path refused four times above. No options are given, and the two rows add
  // up to 300 cents.
  ASSERT_EQ(Run({workbook_.string(), statement_.string()}), Report::kExitOk) << err_.str();
  EXPECT_EQ(out_.str(), "Imported 2 rows.\n");
  EXPECT_EQ(TestSupport::LineOf(Reloaded(), 0, kIncome, 0).actual[0], 300);
}

}  // namespace
