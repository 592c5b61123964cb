// The actual and variance statements: the same layout over the actual figures the engine runs, and
// actual - expected judged row by row; worked small workbooks to the cent, and the samples.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "layout/statement_fixture.h"
#include "model/actuals.h"
#include "model/workbook_file.h"
#include "view/layout/page_texts.h"
#include "view/layout/statement_report.h"

namespace {

using namespace LayoutTest;
using Layout::FigureSet;
using Layout::Trend;

constexpr int kMar = 2, kApr = 3, kMay = 4;

// A year from April: "Sales" expected 1,000.00 in April and received 1,234.56; "Rent" expected
// 500.00 and paid 512.34; the bank opens at 100.00 in both sets. No rates, so no interest.
class FigureSets : public StatementFixture {
 protected:
  FigureSets() {
    Item::CItem& sales = AddLine("Sales", Database::kIncome);
    sales.expected[kApr] = 100000;
    sales.actual[kApr] = 123456;
    Item::CItem& rent = AddLine("Rent", Database::kExpense);
    rent.expected[kApr] = 50000;
    rent.actual[kApr] = 51234;
    bank().expectedOpeningBalance = 10000;
    bank().actualOpeningBalance = 10000;
    pert.percentageColumn = 1;
    pert.Recalculate();
  }
  Layout::StatementPage PageOf(FigureSet figures) const { return Layout::BuildStatement(pert, {}, 0, figures); }
};

TEST_F(FigureSets, TheActualStatementShowsTheActualFiguresInTheSameRows) {
  const Layout::StatementPage expected = PageOf(FigureSet::kExpected);
  const Layout::StatementPage actual = PageOf(FigureSet::kActual);
  EXPECT_EQ(Labels(actual), Labels(expected));
  EXPECT_EQ(RowOf(actual, "Sales").amounts[kApr], 123456);
  EXPECT_EQ(RowOf(actual, "Total Income").total, 123456);
  EXPECT_EQ(RowOf(actual, "Rent").amounts[kApr], 51234);
  EXPECT_EQ(RowOf(actual, "NET SURPLUS BEFORE INTEREST").amounts[kApr], 72222);
  EXPECT_EQ(RowOf(actual, "NET SURPLUS").total, 72222);
  EXPECT_EQ(RowOf(actual, "Opening Balance").amounts[kApr], 10000);
  EXPECT_EQ(RowOf(actual, "Closing Bank Balance").amounts[kApr], 82222);
  EXPECT_EQ(RowOf(actual, "Opening Balance").amounts[kMay], 82222) << "the engine's actual balance runs on";
  EXPECT_EQ(RowOf(actual, "Closing Bank Balance").total, 82222);
  // The share of the income that actually came in: 51,234 of 123,456 is 41.49 %.
  EXPECT_EQ(actual.percentageBase, 123456);
  EXPECT_EQ(RowOf(actual, "Rent").percentage, 4149);
  EXPECT_EQ(RowOf(expected, "Closing Bank Balance").amounts[kApr], 60000);
}

TEST_F(FigureSets, TheVarianceIsActualLessExpectedJudgedByHowItMovesTheCash) {
  const Layout::StatementPage variance = PageOf(FigureSet::kVariance);
  const struct {
    const char* label;
    Database::Money april;
    Trend trend;
  } cases[] = {
      {"Sales", 23456, Trend::kFavourable},
      {"Total Income", 23456, Trend::kFavourable},
      {"Rent", 1234, Trend::kUnfavourable},  // more was paid than expected
      {"Total Expenses", 1234, Trend::kUnfavourable},
      {"NET SURPLUS BEFORE INTEREST", 22222, Trend::kFavourable},
      {"O/D Interest", 0, Trend::kNone},
      {"NET SURPLUS", 22222, Trend::kFavourable},
      {"Opening Balance", 0, Trend::kNone},
      {"Closing Bank Balance", 22222, Trend::kFavourable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Layout::StatementRow& row = RowOf(variance, c.label);
    EXPECT_EQ(row.amounts[kApr], c.april);
    EXPECT_EQ(row.trends[kApr], c.trend);
  }
  const Layout::StatementRow& closing = RowOf(variance, "Closing Bank Balance");
  EXPECT_EQ(closing.total, 22222);
  EXPECT_EQ(closing.totalTrend, Trend::kFavourable);
  EXPECT_FALSE(closing.overdrawn[kApr]) << "a difference is measured against no limit";
  EXPECT_EQ(Layout::AmountColour(closing, kApr), Layout::kSummaryBlue);
  EXPECT_EQ(Layout::TotalColour(RowOf(variance, "Rent")), Layout::kOverdrawnRed);
  EXPECT_EQ(Layout::AmountColour(RowOf(variance, "Rent"), kMay), Layout::kLineGrey) << "no difference";
  EXPECT_EQ(RowOf(variance, "Opening Balance").amounts[kMay], 22222);
  // Measured against the income that was expected: 12.34 of 1,000.00 is 1.23 %.
  EXPECT_EQ(RowOf(variance, "Rent").percentage, 123);
  // The expected and actual sets judge nothing.
  EXPECT_EQ(RowOf(PageOf(FigureSet::kActual), "Rent").totalTrend, Trend::kNone);
}

TEST_F(FigureSets, BalancesAreJudgedByWhatTheBusinessHoldsOrOwes) {
  Item::CLoan& loan = AddBalance("Mortgage", Database::kLoan);
  loan.expectedPayments[kApr] = 20000;
  loan.actualPayments[kApr] = 25000;
  Item::CLoan& deposit = AddBalance("Deposit", Database::kInvestment);
  deposit.expectedAdvances[kApr] = 30000;
  deposit.actualAdvances[kApr] = 10000;
  pert.Recalculate();
  const Layout::StatementPage variance = PageOf(FigureSet::kVariance);
  // The deposit: 200.00 less put in leaves 200.00 less held, but keeps that cash in the bank.
  EXPECT_EQ(RowOf(variance, "   Advance", 0).amounts[kApr], -20000);
  EXPECT_EQ(RowOf(variance, "   Advance", 0).trends[kApr], Trend::kUnfavourable);
  EXPECT_EQ(RowOf(variance, "Total Investments").trends[kApr], Trend::kUnfavourable);
  EXPECT_EQ(RowOf(variance, "Deposit", 2).amounts[kApr], -20000) << "its advances in the capital payments";
  EXPECT_EQ(RowOf(variance, "Deposit", 2).trends[kApr], Trend::kFavourable);
  // The loan: 50.00 more paid off, shown negated, leaves 50.00 less owed, and 50.00 less cash.
  const Layout::StatementRow& payments = RowOf(variance, "   Payments", 1);
  EXPECT_EQ(payments.amounts[kApr], -5000);
  EXPECT_EQ(payments.trends[kApr], Trend::kFavourable);
  EXPECT_EQ(RowOf(variance, "   Closing Balance", 1).amounts[kApr], -5000);
  EXPECT_EQ(RowOf(variance, "   Closing Balance", 1).trends[kApr], Trend::kFavourable);
  EXPECT_EQ(RowOf(variance, "Total Loans").trends[kApr], Trend::kFavourable);
  EXPECT_EQ(RowOf(variance, "Mortgage", 2).amounts[kApr], 5000) << "its principal paid in the capital payments";
  EXPECT_EQ(RowOf(variance, "Mortgage", 2).trends[kApr], Trend::kUnfavourable);
}

TEST_F(FigureSets, TheHeaderLineAndTheCsvSayWhichSetIsShown) {
  EXPECT_EQ(Layout::TaxModeText(PageOf(FigureSet::kExpected)), "");
  EXPECT_EQ(Layout::TaxModeText(PageOf(FigureSet::kActual)), "Actual figures");
  AddTax();
  pert.Recalculate();
  EXPECT_EQ(Layout::TaxModeText(PageOf(FigureSet::kExpected)), "Figures are GST EXCLUSIVE");
  EXPECT_EQ(Layout::TaxModeText(PageOf(FigureSet::kActual)), "Actual figures are GST EXCLUSIVE");
  EXPECT_EQ(Layout::TaxModeText(PageOf(FigureSet::kVariance)),
            "Variance (actual - expected) figures are GST EXCLUSIVE");
  for (const auto& [figures, first] :
       {std::pair{FigureSet::kExpected, "# year 2010\n"}, std::pair{FigureSet::kActual, "# year 2010 actual\n"},
        std::pair{FigureSet::kVariance, "# year 2010 variance\n"}}) {
    std::ostringstream csv;
    Layout::WriteStatementCsv(csv, PageOf(figures));
    EXPECT_EQ(csv.str().rfind(first, 0), 0u) << csv.str().substr(0, 40);
  }
}

TEST_F(FigureSets, MonthsWithActualsAreMarkedAndTheForecastStartsFromTheActualBalance) {
  ASSERT_EQ(Actuals::SetActualsUpTo(pert, 0, {0, kApr}), 0);
  pert.Recalculate();
  const Layout::StatementPage page = PageOf(FigureSet::kExpected);
  EXPECT_TRUE(page.actualMonths[kApr]);
  EXPECT_FALSE(page.actualMonths[kMay]);
  EXPECT_EQ(Layout::MonthHeading(page, kApr), "\u2713 Apr");
  EXPECT_EQ(Layout::MonthHeading(page, kMay), "May");
  // April closed at 822.22 in fact; May's forecast continues from there, not from 600.00.
  EXPECT_EQ(RowOf(page, "Opening Balance").amounts[kMay], 82222);
  EXPECT_EQ(RowOf(page, "Closing Bank Balance").amounts[kMar], 82222);
}

// On every sample, each figure of the variance statement is the actual one less the expected one,
// row by row, and every other part of the page is the same; only the overdraft limit, a setting, is
// shown as it is.
TEST(SampleFigureSets, TheVarianceIsTheActualLessTheExpectedInEveryRow) {
  for (const char* name : {"sample-1", "sample-2", "sample-3", "sample-4", "older-versions"}) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(VANTRELL_TEST_DATA) + "/samples/" + name + ".cfb", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    Database::DocumentSettings settings;
    Database::CPERT pert;
    ASSERT_EQ(Database::ReadWorkbook(bytes, settings, pert).status, Database::ReadStatus::Ok);
    pert.Recalculate();
    for (int y = 0; y < pert.YearCount(); ++y) {
      const auto expected = Layout::BuildStatement(pert, {}, y, FigureSet::kExpected);
      const auto actual = Layout::BuildStatement(pert, {}, y, FigureSet::kActual);
      const auto variance = Layout::BuildStatement(pert, {}, y, FigureSet::kVariance);
      ASSERT_EQ(Labels(variance), Labels(expected));
      ASSERT_EQ(Labels(actual), Labels(expected));
      for (std::size_t r = 0; r < variance.rows.size(); ++r) {
        const Layout::StatementRow& row = variance.rows[r];
        if (!row.hasAmounts || row.label == "O/D Limit") continue;
        for (int m = 0; m < 12; ++m)
          ASSERT_EQ(row.amounts[m], actual.rows[r].amounts[m] - expected.rows[r].amounts[m]) << row.label << " " << m;
        ASSERT_EQ(row.total, actual.rows[r].total - expected.rows[r].total) << row.label;
      }
    }
  }
}

}  // namespace
