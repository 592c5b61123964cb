// Where LibreOffice is installed: the exported files recalculated by it, headless, show in every
// formula cell the figure the export computed (which the sample tests tie to the statement).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "export_fixture.h"
#include "model/workbook_file.h"

namespace {

namespace fs = std::filesystem;
using namespace ExportTest;

// Single quotes keep spaces and semicolons literal in the shell. The text must hold no single
// quote, as none is escaped.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// A profile that recalculates .xlsx formulas on load instead of trusting the stored results.
void WriteProfile(const fs::path& profile) {
  fs::create_directories(profile / "user");
  // A stream creates no directories, hence the call above. This one is a temporary, closed at the
  // end of the statement, so the file is complete before soffice starts.
  std::ofstream(profile / "user" / "registrymodifications.xcu")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
         "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
         "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"OOXMLRecalcMode\" "
         "oor:op=\"fuse\"><value>0</value></prop></item>\n"
         "</oor:items>\n";
}

// Gives one row per physical line, so a quoted cell must hold no line break. Quote marks switch
// comma splitting off and on and are dropped: "a,b",c yields the fields a,b and c.
std::vector<std::vector<std::string>> ReadCsv(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (char c : line) {
      if (c == '"') quoted = !quoted;
      else if (c == ',' && !quoted) fields.push_back(std::exchange(field, {}));
      else field += c;
    }
    fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

TEST(Recalculation, LibreOfficeShowsTheExportsFigures) {
  if (std::system("command -v soffice >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "LibreOffice is not installed: the recalculation check is skipped";
  // The process id keeps test processes running at the same time out of each other's files.
  const fs::path dir = fs::path(testing::TempDir()) / ("recalc-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  WriteProfile(dir / "profile");
  for (const char* name : {"sample-1", "sample-2", "sample-3", "sample-4"}) {
    SCOPED_TRACE(name);
    const std::string input = std::string(VANTRELL_TEST_DATA) + "/samples/" + name + ".cfb";
    const fs::path xlsx = dir / (std::string(name) + ".xlsx");
    ASSERT_EQ(std::system((std::string(VANTRELL_REPORT_PROGRAM) + " export-xlsx " + Quoted(input) + " " + Quoted(xlsx.string())).c_str()), 0);
    // In the filter options 44 and 34 are the codes of the comma and the double quote, which
    // ReadCsv relies on. The final -1 writes every sheet to a file of its own, named as the loop
    // below looks it up.
    const std::string convert = "soffice -env:UserInstallation=file://" + (dir / "profile").string() +
                                " --headless --convert-to " +
                                Quoted("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1") +
                                " --outdir " + Quoted(dir.string()) + " " + Quoted(xlsx.string()) + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(convert.c_str()), 0) << convert;

    Database::DocumentSettings settings;
    const Database::CPERT pert = LoadSample(std::string(name) + ".cfb", settings);
    const auto run = RunExport(pert, settings.lastModified);
    for (const auto& sheet : run->book->sheets()) {
      const fs::path csv = dir / (std::string(name) + "-" + sheet->name() + ".csv");
      ASSERT_TRUE(fs::exists(csv)) << csv;
      const auto rows = ReadCsv(csv);
      for (const auto& [at, cell] : sheet->cells()) {
        if (!cell.IsFormula() || !sheet->ValueAt(at.first, at.second)) continue;
        // Cell positions are 0-based and index the CSV rows directly. The two checks stop the test
        // before an index runs past a short file or line.
        ASSERT_LT(static_cast<std::size_t>(at.first), rows.size());
        ASSERT_LT(static_cast<std::size_t>(at.second), rows[at.first].size());
        // Half a cent is the most that rounding to cents can move a figure.
        EXPECT_NEAR(std::stod(rows[at.first][at.second]), *sheet->ValueAt(at.first, at.second), 0.005)
            << sheet->name() << "!" << Automation::CellName(at.first, at.second);
      }
    }
  }
  // A failed ASSERT returns before this, leaving the files of that run in place.
  fs::remove_all(dir);
}

}  // namespace
