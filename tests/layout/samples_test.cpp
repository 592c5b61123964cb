// The statements of the sample workbooks, recalculated, against the CSV they must give.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "model/pert.h"
#include "model/workbook_file.h"
#include "view/layout/statement_builder.h"
#include "view/layout/statement_report.h"

namespace {

namespace fs = std::filesystem;

// Reads each sample workbook, recalculates it, writes the statements of all its years into one CSV
// text and compares that with the stored CSV byte for byte. Recalculation has to come between
// reading and building, as the statements show its results. On a mismatch the test reports the
// first differing line and leaves the full actual text in the current directory for comparison.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Does not stop the test: an unreadable file is reported and then read as an empty string.
  EXPECT_TRUE(in) << "cannot read " << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first line where two texts differ, both versions, for the failure message.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
  std::istringstream a(actual), e(expected);
  std::string actualLine, expectedLine;
  for (int line = 1;; ++line) {
    const bool moreActual = static_cast<bool>(std::getline(a, actualLine));
    const bool moreExpected = static_cast<bool>(std::getline(e, expectedLine));
    // Reached when the texts differ only in a newline at the very end, which getline does not
    // show.
    if (!moreActual && !moreExpected) return "the same lines";
    // The flags are compared too, since a text that has ended can otherwise look equal to an extra
    // empty line in the other.
    if (actualLine != expectedLine || moreActual != moreExpected)
      return "line " + std::to_string(line) + "\n  actual:   " + (moreActual ? actualLine : "(end)") +
             "\n  expected: " + (moreExpected ? expectedLine : "(end)");
  }
}

class SampleStatement : public ::testing::TestWithParam<std::string> {};

TEST_P(SampleStatement, MatchesItsCsv) {
  const fs::path samples = fs::path(VANTRELL_TEST_DATA) / "samples";
  const std::string bytes = ReadAll(samples / (GetParam() + ".cfb"));
  Database::DocumentSettings settings;
  Database::CPERT pert;
  // Points into bytes, which must stay alive and unchanged during the read.
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  ASSERT_EQ(Database::ReadWorkbook({data, bytes.size()}, settings, pert).status, Database::ReadStatus::Ok);
  pert.Recalculate();
  std::ostringstream csv;
  for (int year = 0; year < pert.YearCount(); ++year) Layout::WriteStatementCsv(csv, Layout::BuildStatement(pert, year));
  const std::string expected = ReadAll(samples / (GetParam() + ".statement.csv"));
  if (csv.str() != expected) {
    const fs::path actual = fs::current_path() / (GetParam() + ".statement.actual.csv");
    std::ofstream(actual, std::ios::binary) << csv.str();
    ADD_FAILURE() << "differs from the sample at " << FirstDifference(csv.str(), expected) << "\nwritten to "
                  << actual;
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleStatement,
                         ::testing::Values("sample-1", "sample-2", "sample-3", "sample-4", "older-versions"),
                         [](const auto& test) {
                           std::string name = test.param;
                           // Test names may not contain hyphens, so "sample-1" runs as sample_1.
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
