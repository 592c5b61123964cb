// vantrell-report statement: the sample workbooks' statements byte for byte, the year and format
// options, and the errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "model/workbook_file.h"
#include "tests/support/report_csv.h"
#include "tests/support/workbook_builder.h"
#include "tools/report/commands.h"
#include "view/layout/statement_builder.h"
#include "view/layout/statement_report.h"

namespace {

namespace fs = std::filesystem;

std::string Sample(const std::string& name) { return std::string(VANTRELL_TEST_DATA) + "/samples/" + name; }

// A file that cannot be opened is recorded as a failure and read as empty text; the test carries
// on.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first line where two texts differ, with both versions, for a failure message.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
  std::istringstream a(actual), e(expected);
  std::string actualLine, expectedLine;
  for (int line = 1;; ++line) {
    const bool moreActual = static_cast<bool>(std::getline(a, actualLine));
    const bool moreExpected = static_cast<bool>(std::getline(e, expectedLine));
    if (!moreActual && !moreExpected) return "the same lines";
    if (actualLine != expectedLine || moreActual != moreExpected)
      return "line " + std::to_string(line) + "\n  actual:   " + (moreActual ? actualLine : "(end)") +
             "\n  expected: " + (moreExpected ? expectedLine : "(end)");
  }
}

using StatementCommand = TestSupport::ReportCommandTest;

// Joins the fixture that runs the command with a parameter, the sample's name without its ending,
// from which both the workbook's and the expected CSV's file names are made.
class SampleStatement : public StatementCommand, public testing::WithParamInterface<std::string> {};

TEST_P(SampleStatement, CsvOfEveryYearMatchesTheSample) {
  ASSERT_EQ(Run({"statement", Sample(GetParam() + ".cfb"), "--format", "csv"}), Report::kExitOk) << err_.str();
  EXPECT_EQ(err_.str(), "");
  const std::string expected = ReadText(Sample(GetParam() + ".statement.csv"));
  // Compared as a whole, so that a difference in line ends or a missing last newline counts too.
  // On a mismatch the full output is kept in the working directory, to be set beside the sample,
  // while the message shows just the first differing line.
  if (out_.str() != expected) {
    const fs::path actual = fs::current_path() / (GetParam() + ".statement.actual.csv");
    std::ofstream(actual, std::ios::binary) << out_.str();
    ADD_FAILURE() << "differs from the sample at " << FirstDifference(out_.str(), expected) << "\nwritten to "
                  << actual;
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleStatement,
                         testing::Values("sample-1", "sample-2", "sample-3", "sample-4", "older-versions"),
                         [](const auto& test) {
                           // GoogleTest allows only letters, digits and underscores in a
                           // parameterised test's name, so "sample-1" becomes "sample_1". The
                           // parameter itself keeps its hyphen, which the file names need.
                           std::string name = test.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST_F(StatementCommand, CsvIsTheDefaultAndAYearCanBeChosen) {
  ASSERT_EQ(Run({"statement", Sample("sample-4.cfb")}), Report::kExitOk);
  const std::string all = out_.str();
  ASSERT_EQ(Run({"statement", "--year", "2016", Sample("sample-4.cfb")}), Report::kExitOk);
  // Cutting from the 2016 heading to the end works because 2016 is the last year in this workbook.
  // Were the heading absent, find would give npos and substr would throw, failing the test.
  EXPECT_EQ(out_.str(), all.substr(all.find("# year 2016\n"))) << "the second year alone";
}

TEST_F(StatementCommand, TextPrintsEachYearsGridInTheStatementFormat) {
  ASSERT_EQ(Run({"statement", Sample("sample-4.cfb"), "--format", "text"}), Report::kExitOk);
  const std::string text = out_.str();
  // rfind with position 0 can match only at the start of the text, so this asks for a prefix
  // without searching the rest.
  EXPECT_EQ(text.rfind("Year 2015\nFigures are GST EXCLUSIVE\n\nDescription", 0), 0u) << text.substr(0, 200);
  EXPECT_NE(text.find("\n\nYear 2016\n"), std::string::npos) << "a blank line between years";
  // The same amount is looked for in both notations: the bracketed one must be there and the plain
  // minus form must not.
  EXPECT_NE(text.find("(29,577,957,366.65)"), std::string::npos) << "brackets and separators";
  EXPECT_EQ(text.find("-29577957366.65"), std::string::npos);
}

TEST_F(StatementCommand, FiguresChooseTheSetAndSayWhichOneIsShown) {
  ASSERT_EQ(Run({"statement", Sample("sample-4.cfb")}), Report::kExitOk);
  const std::string byDefault = out_.str();
  ASSERT_EQ(Run({"statement", Sample("sample-4.cfb"), "--figures", "expected"}), Report::kExitOk);
  // Expected figures are the default, and asking for them by name changes nothing, not even the
  // heading. The other two sets add their name to each year's heading, so a printed statement
  // cannot be mistaken for the default one.
  EXPECT_EQ(out_.str(), byDefault);
  for (const std::string set : {"actual", "variance"}) {
    ASSERT_EQ(Run({"statement", "--figures", set, Sample("sample-4.cfb")}), Report::kExitOk) << err_.str();
    EXPECT_EQ(out_.str().rfind("# year 2015 " + set + "\nDescription,", 0), 0u) << out_.str().substr(0, 80);
    EXPECT_NE(out_.str().find("\n# year 2016 " + set + "\n"), std::string::npos);
    EXPECT_NE(out_.str(), byDefault);
  }
  ASSERT_EQ(Run({"statement", Sample("sample-4.cfb"), "--figures", "actual", "--format", "text"}), Report::kExitOk);
  EXPECT_EQ(out_.str().rfind("Year 2015\nActual figures are GST EXCLUSIVE\n", 0), 0u) << out_.str().substr(0, 80);
}

TEST_F(StatementCommand, UsageErrorsExitWith2) {
  const std::string usage =
      "usage: vantrell-report statement FILE.cfb [--year NUMBER] [--format csv|text] "
      "[--figures expected|actual|variance] [--scenario S] [--company C]\n";
  // Covers a missing file, a second file, an unknown option, options without their value and
  // values of the wrong kind. All get the same usage line and leave standard output empty. A year
  // that is a number but not in the workbook is handled apart, in the next test.
  const std::vector<std::vector<std::string>> cases = {
      {"statement"},
      {"statement", Sample("sample-1.cfb"), "--format", "xml"},
      {"statement", Sample("sample-1.cfb"), "--year", "twenty"},
      {"statement", Sample("sample-1.cfb"), "--year"},
      {"statement", Sample("sample-1.cfb"), Sample("sample-2.cfb")},
      {"statement", Sample("sample-1.cfb"), "--colour"},
      {"statement", Sample("sample-1.cfb"), "--figures", "forecast"},
      {"statement", Sample("sample-1.cfb"), "--figures"},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), Report::kExitUsage) << args.back();
    EXPECT_EQ(err_.str(), usage) << args.back();
    EXPECT_EQ(out_.str(), "");
  }
}

TEST_F(StatementCommand, AYearTheWorkbookDoesNotHaveIsNamed) {
  // The file is readable and the choice is wrong, so the exit code is the one for usage and not
  // the one for a bad file. The message names the year instead of printing the usage line.
  EXPECT_EQ(Run({"statement", Sample("sample-1.cfb"), "--year", "1999"}), Report::kExitUsage);
  EXPECT_EQ(err_.str(), "vantrell-report: " + Sample("sample-1.cfb") + " has no year 1999\n");
  EXPECT_EQ(out_.str(), "");
}

TEST_F(StatementCommand, AnUnreadableFileExitsWith1) {
  const std::string missing = Sample("no-such.cfb");
  EXPECT_EQ(Run({"statement", missing}), Report::kExitBadFile);
  EXPECT_EQ(err_.str(), "vantrell-report: cannot read " + missing + ": No such file or directory\n");
  // The second file exists but is a CSV and no workbook: same exit code as a missing file, but a
  // message about the format.
  EXPECT_EQ(Run({"statement", Sample("sample-1.statement.csv")}), Report::kExitBadFile);
  EXPECT_EQ(err_.str(), "vantrell-report: " + Sample("sample-1.statement.csv") + ": Unexpected file format.\n");
}

// A workbook of three scenarios and two companies saved where the command reads it, in a file of
// this test's own, since the tests of a program run side by side.
class CopiesStatement : public StatementCommand {
 protected:
  // Writes the workbook for the command to read and keeps the same one in memory to compute the
  // expected output from. Recalculating comes after the writing and touches only the copy in
  // memory, which CsvOf builds its statements from.
  CopiesStatement()
      : pert(TestSupport::CopiesWorkbook()),
        path((fs::temp_directory_path() /
              (std::string("copies-statement-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
               "-" + std::to_string(::getpid()) + ".cfb"))
                 .string()) {
    Database::DocumentSettings settings;
    const std::vector<std::uint8_t> bytes = Database::WriteWorkbook(settings, pert);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    pert.Recalculate();
  }
  ~CopiesStatement() override { fs::remove(path); }
  // Lays out one copy directly, without the command. Comparing with it shows that the command
  // picked the right copy, not that the figures themselves are right.
  std::string CsvOf(const Database::CopyAddress& copy) const {
    std::ostringstream csv;
    Layout::WriteStatementCsv(csv, Layout::BuildStatement(pert, copy, 0));
    return csv.str();
  }
  Database::CPERT pert;
  std::string path;
};

TEST_F(CopiesStatement, PrintsTheCopyNamedByNameNumberOrWordAsTheWindowLaysItOut) {
  struct Case {
    std::vector<std::string> options;
    Database::CopyAddress copy;
  };
  // Options count from 1 and addresses from 0, so scenario 2 with company 2 is {0, 1, 1}. The
  // words "weighted" and "consolidated" stand for index -1, and leaving out an option means the
  // first scenario or company.
  for (const Case& c : {Case{{}, {0, 0, 0}}, Case{{"--scenario", "2", "--company", "2"}, {0, 1, 1}},
                        Case{{"--scenario", "Best case"}, {0, 2, 0}}, Case{{"--company", "Cafe 2"}, {0, 0, 1}},
                        Case{{"--scenario", "weighted", "--company", "consolidated"}, {0, -1, -1}}}) {
    std::vector<std::string> args{"statement", path};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(Run(args), Report::kExitOk) << err_.str();
    EXPECT_EQ(out_.str(), CsvOf(c.copy)) << c.copy.scenario << ", " << c.copy.company;
  }
  ASSERT_EQ(Run({"statement", path, "--scenario", "2", "--company", "2"}), Report::kExitOk);
  // A figure written out by hand, since the comparisons above would also pass if all copies held
  // the same numbers.
  EXPECT_NE(out_.str().find("Sales,200.00,"), std::string::npos) << "Worst case, Cafe 2 sells 200.00 in April: " << out_.str();
}

TEST_F(CopiesStatement, ACopyThatIsNotThereIsAUsageErrorNamingTheOnesThatAre) {
  struct Case {
    std::vector<std::string> options;
    std::string message;
  };
  // With three scenarios, 4 is past the end. 0 matters more: less one it gives -1, the address of
  // the weighted scenario, so it must be refused and not quietly converted.
  for (const Case& c : {
           Case{{"--scenario", "Middle"},
                "has no scenario \"Middle\"; it has: 1 Expected, 2 Worst case, 3 Best case, weighted\n"},
           Case{{"--scenario", "4"}, "has no scenario \"4\""},
           Case{{"--scenario", "0"}, "has no scenario \"0\""},
           Case{{"--company", "Cafe 3"}, "has no company \"Cafe 3\"; it has: 1 Cafe 1, 2 Cafe 2, consolidated\n"},
       }) {
    std::vector<std::string> args{"statement", path};
    args.insert(args.end(), c.options.begin(), c.options.end());
    EXPECT_EQ(Run(args), Report::kExitUsage) << c.message;
    // Searches inside the message because the text in front of it is not part of the cases; two of
    // them give only the beginning of the complaint.
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    EXPECT_EQ(out_.str(), "");
  }
  EXPECT_EQ(Run({"statement", path, "--scenario"}), Report::kExitUsage) << "an option without its value";
}

// The summary of the same workbook reads the copies the same way, and lists every one on request.
TEST_F(CopiesStatement, SummaryNamesTheCopyChosenAndListsEveryCopyOnRequest) {
  ASSERT_EQ(Run({"summary", path, "--format", "csv"}), Report::kExitOk) << err_.str();
  // The title row starts with File and Year when no copy is chosen; the next run puts a copy's
  // name between the two.
  EXPECT_EQ(out_.str().rfind("File,Year,", 0), 0u) << "no copy named without a choice";
  ASSERT_EQ(Run({"summary", path, "--format", "csv", "--scenario", "3"}), Report::kExitOk) << err_.str();
  EXPECT_NE(out_.str().find(",Scenario: Best case (weight 1) \u00b7 Company: Cafe 1,all,"), std::string::npos)
      << out_.str();
  ASSERT_EQ(Run({"summary", path, "--format", "csv", "--all-copies"}), Report::kExitOk) << err_.str();
  std::istringstream lines(out_.str());
  std::vector<std::string> copies;
  // Each copy has one row for all years, so keeping only those gives one entry per copy. Cutting
  // at ",all," leaves the path and the copy's name.
  for (std::string line; std::getline(lines, line);)
    if (line.find(",all,") != std::string::npos) copies.push_back(line.substr(0, line.find(",all,")));
  // Four scenarios, the weighted one included, times three company choices make 12. ASSERT stops
  // the test here on a mismatch, since front and back need a list that is not empty.
  ASSERT_EQ(copies.size(), 12u) << "the weighted and three real scenarios, each consolidated and two companies";
  EXPECT_EQ(copies.front(), path + ",Scenario: Weighted \u00b7 Company: Consolidated");
  EXPECT_EQ(copies.back(), path + ",Scenario: Best case (weight 1) \u00b7 Company: Cafe 2");
  EXPECT_EQ(Run({"summary", path, "--company", "Nobody"}), Report::kExitUsage);
}

}  // namespace
