// The .xlsx files vantrell-report writes, read back by an independent reader: every cell, formula
// (in A1 notation, with its computed result), number format, border, merge and frozen pane.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "export/xlsx_export.h"
#include "export/xlsx_file.h"
#include "export_fixture.h"
#include "model/workbook_file.h"
#include "tests/support/small_disk.h"
#include "tests/support/workbook_builder.h"
#include "tools/report/workbook_io.h"

namespace {

namespace fs = std::filesystem;
using namespace ExportTest;

const std::string kReader = std::string(VANTRELL_TEST_DATA) + "/../export/read_xlsx.py";

// Single quotes keep spaces and shell characters in a path literal. The text must hold no single
// quote itself, since that would end the quoting early.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The import is tried in a separate Python process, whose exit status is 0 only when the module
// loads. A missing interpreter gives a non-zero status as well, so both cases lead the caller to
// skip.
bool ReaderAvailable() { return std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0; }

std::vector<std::vector<std::string>> ReadBack(const fs::path& path) {
  const std::string command = "/usr/bin/python3 " + Quoted(kReader) + " " + Quoted(path.string());
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string text;
  char buffer[4096];
  // Appends exactly the n bytes read, because the buffer is not null-terminated. The loop runs
  // until fread returns 0, so the script's whole output is taken before the pipe is closed.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  // pclose waits for the script and returns its exit status, so a reader that fails is reported
  // here with its command, not just later as missing cells.
  EXPECT_EQ(pclose(pipe), 0) << command;
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::istringstream fieldsIn(line);
    for (std::string field; std::getline(fieldsIn, field, '\t');) fields.push_back(field);
    lines.push_back(fields);
  }
  return lines;
}

class XlsxFile : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's files.
    dir_ = fs::path(testing::TempDir()) / ("xlsx-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// The file keeps 15 significant digits.
bool Near(const std::string& text, double value) {
  // The tolerance is relative above 1 and absolute below it: about 0.00012 for 123456.78, but 1e-9
  // for 0.5.
  return std::fabs(std::stod(text) - value) <= 1e-9 * std::max(1.0, std::fabs(value));
}

void ExpectFileHoldsTheBook(const Automation::MemoryApplication& book, const fs::path& path, const std::string& title) {
  const auto lines = ReadBack(path);
  std::size_t sheets = 0;
  std::set<std::string> read;
  for (const auto& line : lines) {
    if (line.at(0) == "title") {
      EXPECT_EQ(line.size() > 1 ? line[1] : "", title);
      continue;
    }
    if (line.at(0) == "active") {
      EXPECT_EQ(line.at(1), book.sheets().at(book.activeSheet())->name());
      continue;
    }
    ASSERT_GE(line.size(), 3u);
    const Automation::MemorySheet* sheet = book.SheetNamed(line[1]);
    ASSERT_NE(sheet, nullptr) << line[1];
    if (line[0] == "sheet") {
      EXPECT_EQ(book.sheets().at(sheets++)->name(), line[1]);
      ASSERT_TRUE(sheet->frozenAt());
      EXPECT_EQ(line[2], Automation::CellName(sheet->frozenAt()->first, sheet->frozenAt()->second));
      continue;
    }
    if (line[0] == "merged") {
      EXPECT_EQ(Automation::AreaName(sheet->merges().at(0)), line[2]);
      continue;
    }
    const auto [row, column] = Automation::ParseCellName(line[2]);
    const Automation::Cell* cell = sheet->CellAt(row, column);
    ASSERT_NE(cell, nullptr) << line[1] << "!" << line[2];
    const std::string where = line[1] + "!" + line[2];
    if (line[0] == "formula") {
      read.insert(where);
      ASSERT_TRUE(cell->IsFormula()) << where;
      EXPECT_EQ(line[3], "=" + Automation::R1C1Formula::Parse(*cell->text)->ToA1(row, column)) << where;
      EXPECT_TRUE(Near(line[4], sheet->ValueAt(row, column).value_or(0))) << where << " " << line[4];
    } else if (line[0] == "value") {
      read.insert(where);
      if (cell->number)
        EXPECT_TRUE(Near(line[3], *cell->number)) << where;
      else
        EXPECT_EQ(line[3], cell->text.value_or("")) << where;
    } else if (line[0] == "style") {
      const Automation::CellStyle style = sheet->StyleAt(row, column);
      EXPECT_EQ(line[3], style.numberFormat.value_or("General")) << where;
      EXPECT_EQ(line[4], style.bold.value_or(false) ? "True" : "False") << where;
      EXPECT_EQ(line[5], style.topBorder ? "thin" : "None") << where;
    }
  }
  EXPECT_EQ(sheets, book.sheets().size());
  for (const auto& sheet : book.sheets())
    for (const auto& [at, cell] : sheet->cells())
      if (cell.number || (cell.text && !cell.text->empty())) {
        EXPECT_TRUE(read.contains(sheet->name() + "!" + Automation::CellName(at.first, at.second)))
            << sheet->name() << "!" << Automation::CellName(at.first, at.second) << " is missing from the file";
      }
}

// The file is written sheet by sheet as the export goes; it opens on the copy asked for, which may be
// a sheet written long before the end.
TEST_F(XlsxFile, ReportWritesEverySampleAsTheExportBuildsIt) {
  if (!ReaderAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed (scripts/bootstrap installs it)";
  struct Case {
    const char* name;
    const char* options;
    Database::CopyAddress shown;
  };
  const Case cases[] = {
      {"sample-1.cfb", "", {}},
      {"sample-2.cfb", "", {}},
      {"sample-2.cfb", " --scenario weighted", {0, -1, 0}},
      {"sample-4.cfb", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + c.options);
    const std::string input = std::string(VANTRELL_TEST_DATA) + "/samples/" + c.name;
    const fs::path output = dir_ / (std::string(c.name) + ".xlsx");
    const std::string command =
        std::string(VANTRELL_REPORT_PROGRAM) + " export-xlsx " + Quoted(input) + " " + Quoted(output.string()) + c.options;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    Database::DocumentSettings settings;
    const Database::CPERT pert = LoadSample(c.name, settings);
    const auto run = RunExport(pert, settings.lastModified, {}, c.shown);
    ExpectFileHoldsTheBook(*run->book, output, fs::path(c.name).stem().string());
  }
}

TEST_F(XlsxFile, ReportRefusesUnreadableInputAndUnwritableOutput) {
  const std::string report = VANTRELL_REPORT_PROGRAM;
  const std::string sample = std::string(VANTRELL_TEST_DATA) + "/samples/sample-1.cfb";
  const fs::path missing = dir_ / "missing.cfb";
  const fs::path noFolder = dir_ / "no-such-folder" / "out.xlsx";
  const fs::path output = dir_ / "out.xlsx";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // program runs.
  std::ofstream(dir_ / "not-a-workbook.cfb") << "hello";
  {
    std::ofstream(output) << "the old file";
  }
  const std::pair<std::string, std::string> cases[] = {
      {missing.string(), output.string()},
      {(dir_ / "not-a-workbook.cfb").string(), output.string()},
      {sample, noFolder.string()},
  };
  for (const auto& [in, out] : cases) {
    const std::string command = report + " export-xlsx " + Quoted(in) + " " + Quoted(out) + " 2>" + Quoted((dir_ / "err").string());
    const int status = std::system(command.c_str());
    // std::system returns a wait status, from which the macro takes the program's own exit code.
    EXPECT_EQ(WEXITSTATUS(status), 1) << command;
    std::ifstream err(dir_ / "err");
    const std::string message{std::istreambuf_iterator<char>(err), {}};
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(message.rfind("vantrell-report: ", 0), 0u) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  }
  // The first two cases name this file as their output, so its old content shows that a failed
  // read leaves the target alone.
  std::ifstream old(output);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "the old file");
  // The leading dot matters: "out.xlsx" itself does not match, but a leftover such as ".out.xlsx"
  // with any ending would.
  for (const auto& entry : fs::directory_iterator(dir_)) EXPECT_EQ(entry.path().filename().string().find(".out.xlsx"), std::string::npos);
  // Missing arguments give exit code 2, apart from the 1 of a failed export.
  EXPECT_EQ(WEXITSTATUS(std::system((report + " export-xlsx 2>/dev/null").c_str())), 2);
}

// An export never replaces a file: a name already taken gets the next number.
TEST_F(XlsxFile, ANewExportFileTakesTheWorkbooksNameOrTheNextNumberFree) {
  std::ofstream(dir_ / "cafe.xlsx") << "the user's own";
  std::ofstream(dir_ / "cafe (3).xlsx") << "another";
  EXPECT_EQ(Export::NewExportFile(dir_.string(), "shop"), (dir_ / "shop.xlsx").string());
  EXPECT_EQ(Export::NewExportFile(dir_.string(), "cafe"), (dir_ / "cafe (2).xlsx").string());
  EXPECT_EQ(Export::NewExportFile(dir_.string(), "cafe"), (dir_ / "cafe (4).xlsx").string());
  std::ifstream kept(dir_ / "cafe.xlsx");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's own");
  EXPECT_EQ(Export::NewExportFile((dir_ / "no-such-folder").string(), "cafe"), "");
}

// Runs vantrell-report with the arguments, after the shell commands `before`; its exit status and what
// it wrote on the error stream.
int RunReport(const std::string& arguments, const fs::path& errFile, std::string& err, const std::string& before = {}) {
  const std::string command = before + std::string(VANTRELL_REPORT_PROGRAM) + " " + arguments + " 2>" + Quoted(errFile.string());
  const int status = std::system(command.c_str());
  std::ifstream in(errFile);
  err.assign(std::istreambuf_iterator<char>(in), {});
  return WEXITSTATUS(status);
}

const std::string kSample = std::string(VANTRELL_TEST_DATA) + "/samples/sample-3.cfb";

// A target that is no regular file, and a disk that fills up, each get one line naming the target and
// the cause, and nothing of the spreadsheet library's own.
TEST_F(XlsxFile, ReportSaysInOneLineWhyTheOutputCouldNotBeWritten) {
  ASSERT_EQ(::mkfifo((dir_ / "t.fifo").c_str(), 0600), 0);
  std::string err;
  EXPECT_EQ(RunReport("export-xlsx " + Quoted(kSample) + " " + Quoted((dir_ / "t.fifo").string()), dir_ / "err", err), 1);
  EXPECT_EQ(err, "vantrell-report: cannot write " + (dir_ / "t.fifo").string() + ": not a regular file\n");
  EXPECT_EQ(fs::status(dir_ / "t.fifo").type(), fs::file_type::fifo);

  TestSupport::SmallDisk disk((dir_ / "small").string(), 16);
  if (!disk.Mounted()) GTEST_SKIP() << "no privilege to mount a small file system";
  const fs::path full = dir_ / "small" / "OUT.xlsx";
  EXPECT_EQ(RunReport("export-xlsx " + Quoted(kSample) + " " + Quoted(full.string()), dir_ / "err", err), 1);
  EXPECT_EQ(err, "vantrell-report: cannot write " + full.string() + ": no space left on the device\n");
  EXPECT_TRUE(fs::is_empty(dir_ / "small"));
}

// The rows wait in temporary files until the file is closed; a temporary folder that fills up fails the
// export in one line rather than leaving a file short of rows.
TEST_F(XlsxFile, ReportSaysSoWhenTheTemporaryFolderFillsUp) {
  TestSupport::SmallDisk disk((dir_ / "tmp").string(), 16);
  if (!disk.Mounted()) GTEST_SKIP() << "no privilege to mount a small file system";
  const fs::path output = dir_ / "OUT.xlsx";
  std::string err;
  EXPECT_EQ(RunReport("export-xlsx " + Quoted(kSample) + " " + Quoted(output.string()), dir_ / "err", err,
                      "TMPDIR=" + Quoted(disk.Folder()) + " "),
            1);
  EXPECT_EQ(err, "vantrell-report: cannot write " + output.string() + ": no space left on the device for the temporary files\n");
  EXPECT_FALSE(fs::exists(output));
  EXPECT_TRUE(fs::is_empty(disk.Folder()));
}

// What an export killed while writing left beside its output goes at the next export there.
TEST_F(XlsxFile, ReportRemovesTheLeftoversOfAKilledExport) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const fs::path leftover = dir_ / (".vantrell-" + std::to_string(child) + "-00c0ffee.part");
  std::ofstream(leftover) << "half";
  std::string err;
  ASSERT_EQ(RunReport("export-xlsx " + Quoted(kSample) + " " + Quoted((dir_ / "out.xlsx").string()), dir_ / "err", err), 0) << err;
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(dir_ / "out.xlsx"));
}

// Each sheet keeps a temporary file open until the file is closed: an export of more sheets than the
// limit on open files lets a process have (here 40, where a desktop session allows 1,024) still writes
// them all.
TEST_F(XlsxFile, ReportWritesMoreSheetsThanTheProcessMayOpenFiles) {
  Database::CPERT pert = TestSupport::NewWorkbook(2010, 3, 12, 2);
  for (int year = 2011; year < 2030; ++year) pert.AddYear(year, 3, 12, Database::kCopyExpected);
  const fs::path input = dir_ / "many.cfb";
  std::ostringstream saveErr;
  ASSERT_TRUE(Report::SaveFile(input.string(), Database::WriteWorkbook({}, pert), saveErr)) << saveErr.str();
  const fs::path output = dir_ / "many.xlsx";
  std::string err;
  EXPECT_EQ(RunReport("export-xlsx " + Quoted(input.string()) + " " + Quoted(output.string()), dir_ / "err", err,
                      "ulimit -Sn 40 && "),
            0)
      << err;
  EXPECT_EQ(err, "");
  if (!ReaderAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed (scripts/bootstrap installs it)";
  const auto lines = ReadBack(output);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& line) { return line.at(0) == "sheet"; }), 60);
}

// The files open in this process.
int OpenFiles() { return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator())); }

// An export that stops after some sheets went to the file (the third sheet's name is the second's once
// "/" is removed) leaves none of their temporary files open, however often it is run.
TEST_F(XlsxFile, AnExportThatStopsLeavesNoFileOpen) {
  Database::CPERT pert = TestSupport::NewWorkbook(2010, 3, 12, 2);
  pert.Rename(Database::ObjectKind::Scenario, 0, "A/B");
  pert.Rename(Database::ObjectKind::Scenario, 1, "AB");
  pert.Recalculate();
  RecordingReporter reporter;
  Database::CExcelThreadData data;
  data.dialog = &reporter;
  data.workbook = &pert;
  const int before = OpenFiles();
  for (int run = 0; run < 3; ++run) {
    std::string error;
    EXPECT_EQ(Export::ExportToXlsx(data, (dir_ / "stopped.xlsx").string(), "", error), Export::XlsxExport::kStopped);
  }
  EXPECT_EQ(OpenFiles(), before);
  EXPECT_EQ(reporter.errors, std::vector<std::string>(3, "Error Loading Data."));
}

// A sheet the writer refuses, handed over long before the end, makes the file fail at its close with
// the writer's cause.
TEST_F(XlsxFile, ASheetTheWriterRefusesFailsTheFileAtItsClose) {
  Export::XlsxFile file((dir_ / "refused.xlsx").string(), "");
  std::string error;
  ASSERT_TRUE(file.Opened(error)) << error;
  Automation::MemoryApplication book({}, [&file](const Automation::MemorySheet& sheet) { file.Write(sheet); });
  Automation::Sheets& sheets = book.AddWorkbook().Worksheets();
  sheets.Item(1).Call({0, 0}, Automation::SetText{std::string(40000, 'x')});
  sheets.Item(3).Select();
  sheets.Add();
  ASSERT_TRUE(book.sheets()[0]->saved());
  EXPECT_FALSE(file.Close(book, error));
  EXPECT_EQ(error, "String exceeds Excel's limit of 32,767 characters.");
}

TEST_F(XlsxFile, AFailedWriteLeavesTheTargetAndNoTemporaryFile) {
  const fs::path target = dir_ / "kept.xlsx";
  std::ofstream(target) << "kept";
  std::string error;
  EXPECT_FALSE(Export::ReplaceFile(
      target.string(),
      [](const std::string& path, std::string& cause) {
        // Writes to the path handed in, so there is a partial file to clean up when the callback
        // returns false.
        std::ofstream(path) << "half";
        cause = "disk full";
        return false;
      },
      error));
  EXPECT_EQ(error, "disk full");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++files;
  // The target was the only file put in this folder, so a count of one means the partial file is
  // gone.
  EXPECT_EQ(files, 1u);
  std::ifstream kept(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

}  // namespace
