// vantrell-report adjust: the options naming the copy, the lines, the months and the change; the
// workbook it writes; and the requests it refuses without writing anything.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "model/item.h"
#include "model/workbook_file.h"
#include "tests/support/workbook_builder.h"
#include "tools/report/commands.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using namespace Database;
using TestSupport::LineOf;

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The year 2025 from April 2024, scenarios "Likely" and "Worst", companies "Cafe" and "Cafe 2", each
// with Sales and Rent of 100.00 a month.
class AdjustCommand : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    CPERT workbook = TestSupport::NewWorkbook(2025, 3, 12, 2, 2);
    workbook.Rename(ObjectKind::Scenario, 0, "Likely");
    workbook.Rename(ObjectKind::Scenario, 1, "Worst");
    workbook.Rename(ObjectKind::Company, 0, "Cafe");
    workbook.Rename(ObjectKind::Company, 1, "Cafe 2");
    workbook.AddLine("Sales", kIncome);
    workbook.AddLine("Rent", kExpense);
    // Months are calendar indexes with 0 for January, so this year runs from index 3 to 11 and
    // ends with 0 to 2. Expected and actual differ so that a change to the wrong one shows.
    for (int s = 0; s < 2; ++s)
      for (int c = 0; c < 2; ++c)
        for (int t : {kIncome, kExpense})
          for (int m = 0; m < 12; ++m) LineOf(workbook, 0, t, 0, s, c).SetMonth(m, 10005, 3000, 0, Item::kModeEntered);
    original_ = Database::WriteWorkbook({}, workbook);
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // test runs the command.
    std::ofstream(in_, std::ios::binary).write(reinterpret_cast<const char*>(original_.data()),
                                               static_cast<std::streamsize>(original_.size()));
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs adjust in this process from in_ to out_ and returns its exit status. Both streams are
  // emptied first, so they hold the text of the latest run alone.
  int Run(std::vector<std::string> options) {
    std::vector<std::string> args = {"adjust", in_.string(), out_.string()};
    args.insert(args.end(), options.begin(), options.end());
    output_.str("");
    errors_.str("");
    return Report::Main(args, output_, errors_);
  }

  // Reads the output back. The check is an EXPECT because ASSERT returns without a value and
  // doesn't compile in a function that returns one.
  CPERT Written() const {
    CPERT workbook;
    DocumentSettings settings;
    EXPECT_EQ(ReadWorkbook(ReadBytes(out_), settings, workbook).status, ReadStatus::Ok);
    return workbook;
  }

  // The process number and test name keep tests that run side by side in separate folders. Members
  // are initialised in the order they are declared, so dir_ must stay above in_ and out_.
  const fs::path dir_ = fs::path(testing::TempDir()) /
                       ("adjust-" + std::to_string(::getpid()) + "-" +
                        testing::UnitTest::GetInstance()->current_test_info()->name());
  const fs::path in_ = dir_ / "shop.cfb";
  const fs::path out_ = dir_ / "what-if.cfb";
  Bytes original_;
  std::ostringstream output_, errors_;
};

}  // namespace

// Without --to the change runs to the last month, so July 2024 to March 2025 makes 9 figures;
// without --company it goes to the first company. Each expected 10005 becomes 10005 * 0.8 = 8004.
TEST_F(AdjustCommand, CutsTheChosenScenariosIncomeFromJulyOn) {
  ASSERT_EQ(Run({"--scenario", "Worst", "--lines", "income", "--from", "2024-07", "--percent", "-20"}), 0)
      << errors_.str();
  EXPECT_EQ(output_.str(), "Adjusted 9 figures.\n");
  const CPERT written = Written();
  EXPECT_EQ(LineOf(written, 0, kIncome, 0, 1).expected[5], 10005) << "June";
  EXPECT_EQ(LineOf(written, 0, kIncome, 0, 1).expected[6], 8004) << "a fifth off 100.05";
  EXPECT_EQ(LineOf(written, 0, kIncome, 0, 1).expected[2], 8004) << "March 2025";
  EXPECT_EQ(LineOf(written, 0, kIncome, 0, 1).actual[6], 3000);
  EXPECT_EQ(LineOf(written, 0, kExpense, 0, 1).expected[6], 10005);
  EXPECT_EQ(LineOf(written, 0, kIncome, 0, 0).expected[6], 10005) << "Likely";
  EXPECT_EQ(LineOf(written, 0, kIncome, 0, 1, 1).expected[6], 10005) << "Cafe 2";
  EXPECT_EQ(ReadBytes(in_), original_) << "the input stays";
}

// Numbers on the command line count from 1, so scenario 2 is index 1 here. Both ends of the span
// are included: April and May drop 5 cents, from 10005 to 10000, and June stays.
TEST_F(AdjustCommand, NamesTheCopyByNumberAndTheLinesByGroupOrName) {
  ASSERT_EQ(Run({"--scenario", "2", "--company", "Cafe 2", "--lines", "line:Rent", "--from", "2024-04", "--to",
                 "2024-05", "--amount", "-0.05"}),
            0)
      << errors_.str();
  const CPERT written = Written();
  EXPECT_EQ(LineOf(written, 0, kExpense, 0, 1, 1).expected[3], 10000);
  EXPECT_EQ(LineOf(written, 0, kExpense, 0, 1, 1).expected[4], 10000);
  EXPECT_EQ(LineOf(written, 0, kExpense, 0, 1, 1).expected[5], 10005);
  // Starts from the input again, not from the first output, which it replaces. March 2025 is the
  // last month, so 100 percent doubles a single figure, 10005 to 20010, and the message turns
  // singular.
  ASSERT_EQ(Run({"--scenario", "1", "--lines", "group:Expense", "--from", "2025-03", "--percent", "100"}), 0);
  EXPECT_EQ(LineOf(Written(), 0, kExpense, 0, 0, 0).expected[2], 20010);
  EXPECT_EQ(output_.str(), "Adjusted 1 figure.\n");
}

TEST_F(AdjustCommand, RefusesBadOptionsAndWritesNothing) {
  struct Case {
    std::vector<std::string> options;
    int status;
    std::string error;  // the start of the line on standard error
  };
  // Among the cases, 2026-07 lies after the last month, 2025-03, and -101 is just past the lower
  // bound. The last two give neither or both of --percent and --amount, where exactly one is
  // required.
  const std::vector<Case> cases = {
      {{"--scenario", "Best", "--lines", "all", "--from", "2024-07", "--percent", "5"}, 2,
       "vantrell-report: " + (dir_ / "shop.cfb").string() + " has no scenario \"Best\"; it has: 1 Likely, 2 Worst, weighted"},
      {{"--scenario", "weighted", "--lines", "all", "--from", "2024-07", "--percent", "5"}, 2,
       "vantrell-report: The weighted and consolidated figures are computed"},
      {{"--scenario", "Worst", "--lines", "wages", "--from", "2024-07", "--percent", "5"}, 2,
       "vantrell-report: \"wages\" is no value for --lines"},
      {{"--scenario", "Worst", "--lines", "all", "--from", "2026-07", "--percent", "5"}, 2,
       "vantrell-report: \"2026-07\" is no month of the forecast"},
      {{"--scenario", "Worst", "--lines", "all", "--from", "2024-07", "--percent", "-101"}, 2,
       "vantrell-report: Enter a percentage between -100 and 1000. Nothing was changed."},
      {{"--scenario", "Worst", "--lines", "all", "--from", "2024-07", "--percent", "a fifth"}, 2,
       "vantrell-report: \"a fifth\" is no number"},
      {{"--scenario", "Worst", "--lines", "all", "--from", "2024-07"}, 2, "usage: vantrell-report adjust"},
      {{"--scenario", "Worst", "--lines", "all", "--from", "2024-07", "--percent", "5", "--amount", "1"}, 2,
       "usage: vantrell-report adjust"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.options), c.status) << c.options[1] << " " << c.options[3];
    EXPECT_TRUE(errors_.str().starts_with(c.error)) << errors_.str();
    EXPECT_FALSE(fs::exists(out_)) << errors_.str();
  }
  // With good options but no input file the status is 1, which tells an unreadable file from a
  // request that is refused, status 2.
  fs::remove(in_);
  EXPECT_EQ(Run({"--scenario", "Worst", "--lines", "all", "--from", "2024-07", "--percent", "5"}), 1);
}
