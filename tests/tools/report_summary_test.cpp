// vantrell-report summary: its figures against the statements of the samples to the cent, its three
// forms, a file that cannot be read among others; the tool's help and version.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "model/line_types.h"
#include "model/money.h"
#include "model/program_version.h"
#include "tools/report/commands.h"
#include "tests/support/report_csv.h"

namespace {

using Database::Money;
using TestSupport::Cents;
using TestSupport::Fields;
using TestSupport::IsoMonth;
using TestSupport::ParseCsv;
using TestSupport::ParseStatement;
using TestSupport::StatementYear;

std::string Sample(const std::string& name) { return std::string(VANTRELL_TEST_DATA) + "/samples/" + name; }

// Names without an ending, so that one entry leads to the sample's workbook and serves as the
// label in failure traces.
const std::vector<std::string> kSamples = {"sample-1", "sample-2", "sample-3", "sample-4", "older-versions"};

class SummaryCommand : public TestSupport::ReportCommandTest {
 protected:
  // Runs a second command through the same streams, so out_ holds the statement afterwards. A
  // caller must have taken what it needs from an earlier run before calling.
  std::string Statement(const std::string& sample) {
    EXPECT_EQ(Run({"statement", Sample(sample + ".cfb")}), Report::kExitOk);
    return out_.str();
  }
};

// Every sample's summary, line by line, against what its statement shows: the bank's opening balance,
// "Net Movement" and closing balance, "NET SURPLUS", the tax payments, the lowest "Closing Bank Balance"
// and its month, the first one below zero and those beyond the "O/D Limit".
TEST_F(SummaryCommand, AgreesToTheCentWithTheStatementOfEverySample) {
  // All samples go through one run, so their rows must follow each other in the order of the
  // arguments.
  std::vector<std::string> files;
  for (const std::string& sample : kSamples) files.push_back(Sample(sample + ".cfb"));
  std::vector<std::string> args = {"summary", "--format", "csv"};
  args.insert(args.end(), files.begin(), files.end());
  ASSERT_EQ(Run(args), Report::kExitOk) << err_.str();
  EXPECT_EQ(err_.str(), "");
  // Parsed into a value of its own now, because the calls to Statement below replace the output.
  const std::vector<Fields> summary = ParseCsv(out_.str());
  ASSERT_FALSE(summary.empty());
  EXPECT_EQ(summary[0], (Fields{"File", "Year", "Opening Balance", "Net Surplus", "Net Cash Movement", "Tax Paid",
                                "Closing Balance", "Low Point", "Low Point Month", "First Below Zero",
                                "Months Over Limit"}));
  // Walks the summary in step with the statements: row 0 holds the titles, then each file has a
  // row per year and one row for all its years. The index is never reset between files.
  std::size_t line = 1;
  for (std::size_t f = 0; f < files.size(); ++f) {
    SCOPED_TRACE(kSamples[f]);
    const std::vector<StatementYear> years = ParseStatement(Statement(kSamples[f]));
    ASSERT_FALSE(years.empty());
    // Gathered over the years of one file and compared with its "all" row after the loop.
    Money allLow = 0, allSurplus = 0, allMovement = 0, allTax = 0;
    std::string allLowMonth, allFirstBelow;
    int allOver = 0;
    for (const StatementYear& year : years) {
      SCOPED_TRACE(year.yearNumber);
      ASSERT_LT(line, summary.size());
      const Fields& row = summary[line++];
      // A statement row holds its months first and the year's total right after them, so the
      // number of months is also the index of the total: with 12 months, 0 to 11 are months and 12
      // is the total.
      const std::size_t total = year.months.size();
      const Fields& closing = year.rows.at("Closing Bank Balance");
      const Fields& limit = year.rows.at("O/D Limit");
      // Starts from the first month and not from zero, so a year that never goes below zero still
      // has its true lowest balance. The strict comparison in the loop keeps the earliest of equal
      // months.
      Money low = Cents(closing[0]);
      std::string lowMonth = IsoMonth(year, 0), firstBelow;
      int over = 0;
      for (std::size_t k = 0; k < total; ++k) {
        const Money balance = Cents(closing[k]);
        if (balance < low) {
          low = balance;
          lowMonth = IsoMonth(year, k);
        }
        // Set once, at the first negative month; it stays empty if there is none, as does the
        // summary's field.
        if (balance < 0 && firstBelow.empty()) firstBelow = IsoMonth(year, k);
        // The limit is a positive amount, the balance that uses it negative. With a limit of
        // 100.00 a balance of -100.00 is still within it and -100.01 is over; with a limit of zero
        // every negative balance counts.
        if (balance < -Cents(limit[k])) ++over;
      }
      // The statement shows payments as negative, the summary as a positive amount paid, hence the
      // sign. A year without tax counts as zero and its row is not looked up, since at would throw
      // if it were absent.
      const Money tax = year.hasTax ? -Cents(year.rows.at("Payments")[total]) : 0;
      // Tax and low point are filled in from the row itself, so they always agree here; the two
      // lines below compare them in cents. The other fields must match the statement's text
      // exactly.
      EXPECT_EQ(row, (Fields{files[f], std::to_string(year.yearNumber), year.rows.at("Opening Balance")[total],
                             year.rows.at("NET SURPLUS")[total], year.rows.at("Net Movement")[total],
                             row[5], closing[total], row[7], lowMonth, firstBelow, std::to_string(over)}));
      EXPECT_EQ(Cents(row[5]), tax);
      EXPECT_EQ(Cents(row[7]), low);
      // The first year always sets the low point, for the same reason as the first month above.
      // Comparing addresses works because the loop holds references into the vector.
      if (&year == &years.front() || low < allLow) {
        allLow = low;
        allLowMonth = lowMonth;
      }
      // Years come in order, so the first one that has a month below zero gives the answer for
      // all.
      if (allFirstBelow.empty()) allFirstBelow = firstBelow;
      allSurplus += Cents(year.rows.at("NET SURPLUS")[total]);
      allMovement += Cents(year.rows.at("Net Movement")[total]);
      allTax += tax;
      allOver += over;
    }
    ASSERT_LT(line, summary.size());
    const Fields& all = summary[line++];
    EXPECT_EQ(all[1], "all");
    // Balances are not added up across years: the opening one comes from the first year and the
    // closing one from the last, while surplus, movement, tax and months over the limit are sums.
    // Each total is found by the length of its own year.
    EXPECT_EQ(all[2], years.front().rows.at("Opening Balance")[years.front().months.size()]);
    EXPECT_EQ(Cents(all[3]), allSurplus);
    EXPECT_EQ(Cents(all[4]), allMovement);
    EXPECT_EQ(Cents(all[5]), allTax);
    EXPECT_EQ(all[6], years.back().rows.at("Closing Bank Balance")[years.back().months.size()]);
    EXPECT_EQ(Cents(all[7]), allLow);
    EXPECT_EQ(all[8], allLowMonth);
    EXPECT_EQ(all[9], allFirstBelow);
    EXPECT_EQ(all[10], std::to_string(allOver));
  }
  // Every row has been used, so the summary holds no extra years or files.
  EXPECT_EQ(line, summary.size());
}

// Takes the CSV form as the yardstick, which the test above ties to the statements, and checks
// that the JSON form says the same.
TEST_F(SummaryCommand, JsonHoldsTheSameFiguresInCents) {
  ASSERT_EQ(Run({"summary", Sample("sample-3.cfb"), Sample("sample-4.cfb"), "--format", "csv"}), Report::kExitOk);
  const std::vector<Fields> csv = ParseCsv(out_.str());
  ASSERT_EQ(Run({"summary", Sample("sample-3.cfb"), Sample("sample-4.cfb"), "--format", "json"}), Report::kExitOk);
  const nlohmann::json json = nlohmann::json::parse(out_.str());
  ASSERT_EQ(json.at("files").size(), 2u);
  std::size_t line = 1;
  for (const nlohmann::json& file : json.at("files")) {
    // The years and the separate object for all years are put into one list, in the order of the
    // CSV rows, so a single index can follow both forms.
    std::vector<nlohmann::json> periods(file.at("years").begin(), file.at("years").end());
    periods.push_back(file.at("allYears"));
    for (const nlohmann::json& period : periods) {
      const Fields& row = csv.at(line++);
      EXPECT_EQ(file.at("file"), row[0]);
      // The object for all years is known by having no "year" member.
      EXPECT_EQ(period.contains("year") ? std::to_string(period.at("year").get<int>()) : "all", row[1]);
      EXPECT_EQ(period.at("openingBalanceCents"), Cents(row[2]));
      EXPECT_EQ(period.at("netSurplusCents"), Cents(row[3]));
      EXPECT_EQ(period.at("netCashMovementCents"), Cents(row[4]));
      EXPECT_EQ(period.at("taxPaidCents"), Cents(row[5]));
      EXPECT_EQ(period.at("closingBalanceCents"), Cents(row[6]));
      EXPECT_EQ(period.at("lowPoint").at("balanceCents"), Cents(row[7]));
      EXPECT_EQ(period.at("lowPoint").at("month"), row[8]);
      // No month below zero is null in JSON and an empty field in CSV.
      if (row[9].empty())
        EXPECT_TRUE(period.at("firstBelowZero").is_null());
      else
        EXPECT_EQ(period.at("firstBelowZero").at("month"), row[9]);
      // JSON lists the months over the limit where CSV only counts them. Each listed balance must
      // be negative, as being beyond an overdraft limit implies.
      EXPECT_EQ(std::to_string(period.at("overLimit").size()), row[10]);
      for (const nlohmann::json& month : period.at("overLimit")) EXPECT_LT(month.at("balanceCents").get<Money>(), 0);
    }
  }
  EXPECT_EQ(line, csv.size());
}

TEST_F(SummaryCommand, TextIsAGridPerFileInTheStatementFormat) {
  ASSERT_EQ(Run({"summary", Sample("sample-1.cfb"), Sample("sample-3.cfb")}), Report::kExitOk);
  std::istringstream text(out_.str());
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  // Each column as wide as its widest cell; the workbook's brackets and cents.
  const std::vector<std::string> sample1 = {
      Sample("sample-1.cfb"),
      "Year       Opening Balance  Net Surplus  Net Cash Movement   Tax Paid  Closing Balance    Low Point  "
      "Low Point Month  First Below Zero  Months Over Limit",
      "2019                   -    (12,423.77)        (22,115.94)  3,030.50         2,120.92   (14,863.26)  "
      "Jul 2018         Apr 2018                          4",
      "All years              -    (12,423.77)        (22,115.94)  3,030.50         2,120.92   (14,863.26)  "
      "Jul 2018         Apr 2018                          4",
      "",
  };
  // The first block is 5 lines, its closing blank line included, and the second 7, so there are 12
  // and no blank line at the end. The fixed indexes below rely on this count: 5 is the second
  // path, 7 its first year and 11 its last row.
  ASSERT_EQ(lines.size(), sample1.size() + 7) << out_.str();  // path, header, four years, all years
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), sample1);
  EXPECT_EQ(lines[5], Sample("sample-3.cfb"));
  EXPECT_EQ(lines[7].substr(0, 30), "2016              (14,539)    ") << "no cents in this workbook";
  EXPECT_TRUE(lines[11].starts_with("All years")) << lines[11];
}

TEST_F(SummaryCommand, JsonWritesAPathThatIsNotUtf8) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "summary-json-path";
  std::filesystem::create_directories(folder);
  // The byte E9 alone is not valid UTF-8. The command has to open the file by its raw path, yet
  // JSON text must be UTF-8, so the output carries U+FFFD in place of that byte.
  const std::string path = (folder / "caf\xe9.cfb").string();  // Latin-1, as an old archive may hold it
  std::filesystem::copy_file(Sample("sample-1.cfb"), path, std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(Run({"summary", "--format", "json", path}), Report::kExitOk) << err_.str();
  const nlohmann::json json = nlohmann::json::parse(out_.str());
  EXPECT_EQ(json.at("files").at(0).at("file"), (folder / "caf\xef\xbf\xbd.cfb").string()) << "a replacement character";
  std::filesystem::remove_all(folder);
}

TEST_F(SummaryCommand, AFileThatCannotBeReadIsNamedAndTheOthersAreStillSummarised) {
  const std::string missing = Sample("no-such.cfb");
  const std::string notAWorkbook = Sample("sample-1.statement.csv");
  // Two bad files stand between two good ones, which shows that the run goes on after a failure.
  // The exit code still tells of the trouble, although the figures of the good files are printed.
  EXPECT_EQ(Run({"summary", "--format", "csv", Sample("sample-1.cfb"), missing, notAWorkbook, Sample("sample-4.cfb")}),
            Report::kExitUsage);
  EXPECT_EQ(err_.str(), "vantrell-report: cannot read " + missing + ": No such file or directory\n" +
                            "vantrell-report: " + notAWorkbook + ": Unexpected file format.\n");
  const std::vector<Fields> csv = ParseCsv(out_.str());
  std::vector<std::string> files;
  for (std::size_t i = 1; i < csv.size(); ++i) files.push_back(csv[i][0]);
  // unique drops only neighbouring repeats. That is enough because the rows of one file stand
  // together, and it would expose a file whose rows were split up.
  files.erase(std::unique(files.begin(), files.end()), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{Sample("sample-1.cfb"), Sample("sample-4.cfb")}));
}

TEST_F(SummaryCommand, UsageErrorsExitWith2) {
  const std::string usage =
      "usage: vantrell-report summary FILE.cfb... [--format text|csv|json] [--scenario S] [--company C] "
      "[--all-copies]\n";
  // "--year" belongs to the statement command and is refused here. The clash between all copies
  // and a named one is tried in both orders, so it cannot depend on which option comes first.
  const std::vector<std::vector<std::string>> cases = {
      {"summary"},
      {"summary", "--format", "json"},
      {"summary", Sample("sample-1.cfb"), "--format", "xml"},
      {"summary", Sample("sample-1.cfb"), "--format"},
      {"summary", Sample("sample-1.cfb"), "--year", "2019"},
      // Every copy, or the one named: not both.
      {"summary", Sample("sample-2.cfb"), "--all-copies", "--scenario", "2"},
      {"summary", Sample("sample-1.cfb"), "--company", "1", "--all-copies"},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), Report::kExitUsage) << args.back();
    EXPECT_EQ(err_.str(), usage) << args.back();
    EXPECT_EQ(out_.str(), "");
  }
}

TEST_F(SummaryCommand, HelpAndVersionGoToStandardOutput) {
  for (const std::string help : {"--help", "-h"}) {
    EXPECT_EQ(Run({help}), Report::kExitOk);
    EXPECT_TRUE(out_.str().starts_with("usage: vantrell-report COMMAND [ARGUMENTS]\n")) << out_.str();
    // The leading line break and two spaces make sure that each command is found at the start of
    // its own line in the list, not somewhere inside a sentence.
    for (const char* command : {"\n  convert IN.cfb OUT.cfb\n", "\n  statement FILE.cfb [--year NUMBER]",
                                "\n  summary FILE.cfb... [--format text|csv|json] [--scenario S] [--company C] [--all-copies]\n"})
      EXPECT_NE(out_.str().find(command), std::string::npos) << command;
    EXPECT_EQ(err_.str(), "");
  }
  // Help wins over everything else on the line: "x.cfb" need not exist, and "summary" and
  // "convert" do not complain about missing files.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"summary", "--help"}, {"statement", "x.cfb", "-h"}, {"convert", "--help"}}) {
    EXPECT_EQ(Run(args), Report::kExitOk) << args[0];
    EXPECT_TRUE(out_.str().starts_with("usage: vantrell-report " + args[0] + " ")) << out_.str();
    EXPECT_GT(out_.str().size(), 100u) << "what the command does";
    EXPECT_EQ(err_.str(), "");
  }
  EXPECT_EQ(Run({"--version"}), Report::kExitOk);
  EXPECT_EQ(out_.str(), std::string("vantrell-report ") + ProgramVersion::kText + "\n");
  // An unknown option in first place is taken for a command's name, and the message says so.
  EXPECT_EQ(Run({"--colour"}), Report::kExitUsage);
  EXPECT_EQ(out_.str(), "");
  EXPECT_NE(err_.str().find("unknown command \"--colour\""), std::string::npos);
}

}  // namespace
