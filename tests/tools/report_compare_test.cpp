// vantrell-report compare: its figures against `statement --scenario` of every scenario row for row, on a
// sample and on generated workbooks of three scenarios and two companies; its JSON against its CSV;
// the choices of company and base, and what it says when they name nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "bench/workbook_generator.h"
#include "model/workbook_file.h"
#include "tests/support/report_csv.h"
#include "tools/report/commands.h"
#include "tools/report/workbook_io.h"

namespace {

using namespace TestSupport;

std::string Sample(const std::string& name) { return std::string(VANTRELL_TEST_DATA) + "/samples/" + name; }

// A generated workbook of three scenarios (weights 1, 2, 3) and two companies (factors 1 and 0.85),
// two years, saved for the test and removed after it.
class GeneratedFile {
 public:
  GeneratedFile()
      : path_(std::filesystem::temp_directory_path() / ("compare-test-" + std::to_string(::getpid()) + ".cfb")) {
    Bench::WorkbookShape shape{3, 2, 2, 60};
    shape.partialFactors = true;
    std::ostringstream err;
    saved_ = Report::SaveFile(path_.string(), Database::WriteWorkbook({}, Bench::GenerateWorkbook(shape)), err);
  }
  ~GeneratedFile() { std::filesystem::remove(path_); }
  GeneratedFile(const GeneratedFile&) = delete;
  GeneratedFile& operator=(const GeneratedFile&) = delete;
  bool saved() const { return saved_; }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
  bool saved_ = false;
};

// The sections of compare's CSV by their titles, each its header and rows.
std::map<std::string, std::vector<Fields>> Sections(const std::string& csv) {
  std::map<std::string, std::vector<Fields>> sections;
  std::vector<Fields>* section = nullptr;
  for (const Fields& record : ParseCsv(csv)) {
    if (record.size() == 1 && record[0].starts_with("# ")) {
      section = &sections[record[0].substr(2)];
      continue;
    }
    if (section) section->push_back(record);
  }
  return sections;
}

// What `statement --scenario S --company C --format csv` prints, year by year; numbers count from 1,
// and -1 asks for the weighted scenario or the consolidated company.
std::vector<StatementYear> StatementOf(const std::string& path, int scenario, int company) {
  const auto word = [](int index, const char* computed) {
    return index < 0 ? std::string(computed) : std::to_string(index + 1);
  };
  std::ostringstream out, err;
  const std::vector<std::string> args = {
      "statement", path, "--scenario", word(scenario, "weighted"), "--company", word(company, "consolidated"),
      "--format",  "csv"};
  EXPECT_EQ(Report::Main(args, out, err), Report::kExitOk) << err.str();
  return ParseStatement(out.str());
}

// The findings of a span of statement months: lowest closing balance (the earliest on a tie), its
// month, and the months below the negated "O/D Limit".
struct Findings {
  Money surplus = 0, movement = 0, low = 0;
  std::string lowMonth;
  int over = 0;
};

void Take(Findings& findings, const StatementYear& year) {
  const Fields& closing = year.rows.at("Closing Bank Balance");
  const Fields& limit = year.rows.at("O/D Limit");
  const std::size_t total = year.months.size();
  findings.surplus += Cents(year.rows.at("NET SURPLUS")[total]);
  findings.movement += Cents(year.rows.at("Net Movement")[total]);
  for (std::size_t k = 0; k < total; ++k) {
    const Money balance = Cents(closing[k]);
    if (findings.lowMonth.empty() || balance < findings.low) {
      findings.low = balance;
      findings.lowMonth = IsoMonth(year, k);
    }
    if (balance < -Cents(limit[k])) ++findings.over;
  }
}

void ExpectFindings(const Fields& row, const Findings& expected) {
  EXPECT_EQ(Cents(row[2]), expected.surplus) << row[0] << ' ' << row[1];
  EXPECT_EQ(Cents(row[3]), expected.movement) << row[0] << ' ' << row[1];
  EXPECT_EQ(Cents(row[4]), expected.low) << row[0] << ' ' << row[1];
  EXPECT_EQ(row[5], expected.lowMonth) << row[0] << ' ' << row[1];
  EXPECT_EQ(row[6], std::to_string(expected.over)) << row[0] << ' ' << row[1];
}

using CompareCommand = TestSupport::ReportCommandTest;

struct CompareCase {
  const char* name;
  bool generated;  // the generated workbook, else sample-2
  std::vector<std::string> options;
  int company;  // the company the statements are taken of
  int base;     // the base's position among the compared copies
};

// Month by month every scenario's "Closing Bank Balance", the base's "O/D Limit" and the differences;
// year by year and over all years "NET SURPLUS", "Net Movement", the lowest balance, its month and
// the months beyond the limit: each as the statement of that scenario, weighted one included, shows it.
TEST_F(CompareCommand, AgreesRowForRowWithTheStatementOfEveryScenario) {
  const GeneratedFile generated;
  ASSERT_TRUE(generated.saved());
  const std::vector<CompareCase> cases = {
      {"sample-2, defaults", false, {}, 0, 0},
      {"three scenarios, second company, third scenario as base",
       true,
       {"--company", "2", "--base", "Scenario 3"},
       1,
       2},
      {"three scenarios, weighted base", true, {"--base", "weighted"}, 0, 3},
      {"three scenarios, consolidated company", true, {"--company", "consolidated"}, -1, 0},
  };
  for (const CompareCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.generated ? generated.path() : Sample("sample-2.cfb");
    std::vector<std::string> args = {"compare", path, "--format", "csv"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(Run(args), Report::kExitOk) << err_.str();
    const auto sections = Sections(out_.str());
    const std::vector<Fields>& months = sections.at("months");
    const std::vector<Fields>& years = sections.at("years");

    const int real = c.generated ? 3 : 2;
    std::vector<std::vector<StatementYear>> statements;
    for (int s = 0; s < real; ++s) statements.push_back(StatementOf(path, s, c.company));
    statements.push_back(StatementOf(path, -1, c.company));
    const int copies = real + 1;
    ASSERT_EQ(months[0].size(), static_cast<std::size_t>(1 + copies + 1 + copies - 1));
    EXPECT_EQ(months[0][copies + 1], "O/D Limit");

    std::size_t row = 1;
    std::vector<Findings> all(copies);
    for (std::size_t y = 0; y < statements[0].size(); ++y) {
      const std::size_t count = statements[0][y].months.size();
      for (std::size_t k = 0; k < count; ++k, ++row) {
        ASSERT_LT(row, months.size());
        const Fields& fields = months[row];
        EXPECT_EQ(fields[0], IsoMonth(statements[0][y], k));
        const Money base = Cents(statements[c.base][y].rows.at("Closing Bank Balance")[k]);
        EXPECT_EQ(Cents(fields[1 + copies]), Cents(statements[c.base][y].rows.at("O/D Limit")[k]));
        for (int s = 0, difference = 0; s < copies; ++s) {
          const Money closing = Cents(statements[s][y].rows.at("Closing Bank Balance")[k]);
          EXPECT_EQ(Cents(fields[1 + s]), closing) << fields[0] << " copy " << s;
          if (s != c.base) {
            EXPECT_EQ(Cents(fields[2 + copies + difference++]), closing - base) << fields[0];
          }
        }
      }
      for (int s = 0; s < copies; ++s) {
        Findings year;
        Take(year, statements[s][y]);
        Take(all[s], statements[s][y]);
        ExpectFindings(years[1 + y * copies + s], year);
        EXPECT_EQ(years[1 + y * copies + s][0], std::to_string(statements[s][y].yearNumber));
      }
    }
    EXPECT_EQ(row, months.size());
    const std::size_t allRows = 1 + statements[0].size() * copies;
    ASSERT_EQ(years.size(), allRows + copies);
    for (int s = 0; s < copies; ++s) {
      EXPECT_EQ(years[allRows + s][0], "All years");
      ExpectFindings(years[allRows + s], all[s]);
    }
  }
}

// The JSON form holds the CSV's figures in whole cents.
TEST_F(CompareCommand, WritesTheSameFiguresAsJsonInWholeCents) {
  const std::string path = Sample("sample-2.cfb");
  ASSERT_EQ(Run({"compare", path, "--format", "csv", "--base", "2"}), Report::kExitOk) << err_.str();
  const auto sections = Sections(out_.str());
  ASSERT_EQ(Run({"compare", path, "--format", "json", "--base", "2"}), Report::kExitOk) << err_.str();
  const nlohmann::json json = nlohmann::json::parse(out_.str());
  EXPECT_EQ(json.at("company"), "Company 1");
  EXPECT_EQ(json.at("base"), "Scenario 2");
  EXPECT_EQ(json.at("copies"), nlohmann::json({"Scenario 1", "Scenario 2", "Weighted"}));
  const std::vector<Fields>& months = sections.at("months");
  ASSERT_EQ(json.at("months").size() + 1, months.size());
  for (std::size_t k = 0; k < json.at("months").size(); ++k) {
    const nlohmann::json& month = json.at("months")[k];
    const Fields& fields = months[k + 1];
    EXPECT_EQ(month.at("month"), fields[0]);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(month.at("closingBalanceCents")[s].get<Money>(), Cents(fields[1 + s]));
    EXPECT_EQ(month.at("odLimitCents").get<Money>(), Cents(fields[4]));
    EXPECT_EQ(month.at("differenceCents")[0].get<Money>(), Cents(fields[5]));
    EXPECT_EQ(month.at("differenceCents")[1].get<Money>(), 0);  // the base against itself
    EXPECT_EQ(month.at("differenceCents")[2].get<Money>(), Cents(fields[6]));
  }
  const std::vector<Fields>& years = sections.at("years");
  const nlohmann::json& first = json.at("years")[0].at("copies")[1];
  EXPECT_EQ(first.at("name"), years[2][1]);
  EXPECT_EQ(first.at("netSurplusCents").get<Money>(), Cents(years[2][2]));
  EXPECT_EQ(first.at("lowPoint").at("balanceCents").get<Money>(), Cents(years[2][4]));
  EXPECT_EQ(first.at("lowPoint").at("month"), years[2][5]);
  EXPECT_EQ(first.at("monthsOverLimit").get<int>(), std::stoi(years[2][6]));
}

// The text form names what it compares and writes amounts in the statement's number format.
TEST_F(CompareCommand, WritesGridsInTheStatementsNumberFormat) {
  ASSERT_EQ(Run({"compare", Sample("sample-2.cfb")}), Report::kExitOk) << err_.str();
  const std::string text = out_.str();
  EXPECT_TRUE(text.starts_with("Scenarios of Company 1 against Scenario 1\n\nMonth ")) << text;
  EXPECT_NE(text.find("\nMay 2029     -27,551 "), std::string::npos) << text;
  EXPECT_NE(text.find("\nAll years  Weighted "), std::string::npos) << text;
}

TEST_F(CompareCommand, RefusesChoicesThatNameNothing) {
  const std::string path = Sample("sample-2.cfb");
  struct Refusal {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const std::vector<Refusal> refusals = {
      {{"compare", path, "--base", "Best case"},
       Report::kExitUsage,
       "vantrell-report: " + path + " has no scenario \"Best case\"; it has: 1 Scenario 1, 2 Scenario 2, weighted\n"},
      {{"compare", path, "--base", "3"},
       Report::kExitUsage,
       "vantrell-report: " + path + " has no scenario \"3\"; it has: 1 Scenario 1, 2 Scenario 2, weighted\n"},
      {{"compare", path, "--company", "0"},
       Report::kExitUsage,
       "vantrell-report: " + path + " has no company \"0\"; it has: 1 Company 1, consolidated\n"},
      {{"compare", path, "--format", "xml"},
       Report::kExitUsage,
       "usage: vantrell-report compare FILE.cfb [--company C] [--base S] [--format text|csv|json]\n"},
      {{"compare"},
       Report::kExitUsage,
       "usage: vantrell-report compare FILE.cfb [--company C] [--base S] [--format text|csv|json]\n"},
      {{"compare", Sample("missing.cfb")}, Report::kExitBadFile, ""},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.args.back());
    EXPECT_EQ(Run(refusal.args), refusal.status);
    EXPECT_EQ(out_.str(), "");
    if (refusal.message.empty()) {
      EXPECT_NE(err_.str(), "");
    } else {
      EXPECT_EQ(err_.str(), refusal.message);
    }
  }
}

}  // namespace
