// The header line's texts, the tab labels and the mapping from a row of a group to its line.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "statement_fixture.h"
#include "view/layout/page_texts.h"
#include "view/layout/row_groups.h"

using namespace Database;
using namespace Layout;

namespace {

// Runs in UTC, and gives the tests after it the time zone they had.
class LastModified : public ::testing::Test {
 protected:
  // The old value is copied into a string, because the pointer from getenv may no longer hold once
  // setenv has run. tzset makes the C library read the new zone.
  void SetUp() override {
    if (const char* zone = std::getenv("TZ")) saved_ = zone;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  // A zone that was unset is removed again, since an empty TZ is not the same as none.
  void TearDown() override {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  // Empty when TZ was not set, which TearDown must tell apart from a set but empty value.
  std::optional<std::string> saved_;
};

// The last two cases are the edges of a 12-hour clock: midnight is 12:00AM, and 65 seconds past
// noon is 12:01PM, with the seconds dropped.
TEST_F(LastModified, FormatsTheLocalTimeInEnglish) {
  EXPECT_EQ(LastModifiedText(1700000000), "Last Modified: 10:13PM Tue, 14 November, 2023");
  EXPECT_EQ(LastModifiedText(1704067200), "Last Modified: 12:00AM Mon, 01 January, 2024");
  EXPECT_EQ(LastModifiedText(1704110400 + 65), "Last Modified: 12:01PM Mon, 01 January, 2024");
}

TEST_F(LastModified, ADocumentNeverChangedShowsOnlyTheLabel) {
  // -1 marks a document without a modification time.
  EXPECT_EQ(LastModifiedText(-1), "Last Modified: ");
}

TEST(TabLabels, OnePerYearThenGraphs) {
  CPERT pert = TestSupport::NewWorkbook(2019);
  pert.AddYear(2020, 3, 12, Database::kCopyExpected);
  EXPECT_EQ(TabLabels(pert, {}), (std::vector<std::string>{"2019", "2020", "Graphs"}));
  // TabLabels still gives Graphs here, whereas LayOutPage shows no tabs at all for such a
  // workbook.
  EXPECT_EQ(TabLabels(CPERT{}, {}), (std::vector<std::string>{"Graphs"})) << "no copy to show, no years";
}

// Months count from 0, so 11 is the last.
TEST(MonthNames, ByCalendarMonth) {
  EXPECT_EQ(MonthName(0), "Jan");
  EXPECT_EQ(MonthName(8), "Sep");
  EXPECT_EQ(MonthName(11), "Dec");
  EXPECT_EQ(FullMonthName(0), "January");
  EXPECT_EQ(FullMonthName(8), "September");
  EXPECT_EQ(FullMonthName(11), "December");
}

// Two lines of every listed type, so that each range of the mapping has a start and an end.
class RowMapping : public LayoutTest::StatementFixture {
 protected:
  RowMapping() {
    for (int type : {kIncome, kDirectCost, kExpense, kCapitalReceipt, kCapitalExpense, kCapitalPayment, kInvestment,
                     kLoan})
      for (int n = 0; n < 2; ++n) pert.AddLine("line", type);
  }
};

TEST_F(RowMapping, EveryGroupRowMapsToItsLine) {
  struct Case {
    int group, index;
    std::optional<LineRef> line;
  };
  // A group can hold several line types in turn. With two lines each, capital receipts take rows 0
  // and 1, investments 2 and 3, loans 4 and 5; row 4 is therefore loan 0, and row 6 is past the
  // end.
  const Case cases[] = {
      {kIncomeGroup, 1, LineRef{kIncome, 1}},
      {kIncomeGroup, 2, LineRef{kInvestment, 0}},
      {kIncomeGroup, 4, std::nullopt},
      {kDirectCostGroup, 1, LineRef{kDirectCost, 1}},
      {kExpenseGroup, 0, LineRef{kExpense, 0}},
      {kInterestGroup, 0, LineRef{kBankAccount, 0}},
      {kInterestGroup, 2, LineRef{kLoan, 1}},
      {kCapitalReceiptGroup, 1, LineRef{kCapitalReceipt, 1}},
      {kCapitalReceiptGroup, 3, LineRef{kInvestment, 1}},
      {kCapitalReceiptGroup, 4, LineRef{kLoan, 0}},
      {kCapitalReceiptGroup, 6, std::nullopt},
      {kCapitalExpenseGroup, 1, LineRef{kCapitalExpense, 1}},
      {kCapitalPaymentGroup, 2, LineRef{kInvestment, 0}},
      {kCapitalPaymentGroup, 5, LineRef{kLoan, 1}},
      {kTaxGroup, 0, std::nullopt},
      {kBankGroup, 0, LineRef{kBankAccount, 0}},
      {kBankGroup, 1, std::nullopt},
      {kInvestmentGroup, 1, LineRef{kInvestment, 1}},
      {kLoanGroup, 0, LineRef{kLoan, 0}},
      {kLoanGroup, -1, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LineOfRow(year(), false, c.group, c.index), c.line) << "group " << c.group << " row " << c.index;
  // The table passes false for the tax flag and gets no line for this same row.
  EXPECT_EQ(LineOfRow(year(), true, kTaxGroup, 0), (LineRef{kTax, 0}));
}

TEST_F(RowMapping, GroupsCountHiddenLinesToo) {
  year().GetLine(kIncome, 0).SetHidden(true);
  // Income is 2 lines + 2 investments = 4, though one is hidden; interest is the bank + 2 loans =
  // 3. Skipping hidden lines would shift the row numbers that LineOfRow maps.
  const int expected[kRowGroupCount] = {4, 2, 2, 3, 6, 2, 6, 0, 1, 2, 2};
  for (int group = 0; group < kRowGroupCount; ++group)
    EXPECT_EQ(GroupRowCount(year(), false, group), expected[group]) << "group " << group;
  EXPECT_EQ(GroupRowCount(year(), true, kTaxGroup), 1);
}

}  // namespace
