// The settlement of a year's tax summary line: which month's payment a month's tax becomes, when it
// crosses into the next year's line or is dropped after the last year, use-actuals, hidden lines and
// the net tax of exclusive and inclusive figures.
#include "model/tax_summary.h"

#include <gtest/gtest.h>

#include <string>

using Database::CTaxSetup;
using Database::Money;
using Database::Months;
using Item::CItem;
using Item::CTaxSum;

namespace {

Money Sum(const Months<Money>& values) {
  Money total = 0;
  for (Money value : values) total += value;
  return total;
}

// One tax type, this year's summary line, next year's line and the year's tax total line.
struct Settlement {
  Settlement(int periodStart, int periodLength, int paymentDelay) {
    taxType.periodStart = periodStart;
    taxType.periodLength = periodLength;
    taxType.paymentDelay = paymentDelay;
  }
  // Tax raised in a calendar month: expected and actual on sales, expected and actual on expenses.
  void Raise(int month, Money expectedSales, Money actualSales, Money expectedExpenses, Money actualExpenses) {
    line.expectedTaxOnSales[month] = expectedSales;
    line.actualTaxOnSales[month] = actualSales;
    line.expectedTaxOnExpenses[month] = expectedExpenses;
    line.actualTaxOnExpenses[month] = actualExpenses;
  }
  void Compute(bool exclusive, int startMonth = 3, int monthCount = 12, bool lastYear = false) {
    Item::ComputeTaxSummary(line, &taxType, lastYear ? nullptr : &next, total, exclusive, startMonth, monthCount);
  }
  CTaxSetup taxType;
  CTaxSum line, next;
  CItem total;
};

}  // namespace

TEST(TaxSummary, SettlesEachMonthAtItsPeriodsEndPlusTheDelay) {
  struct Case {
    const char* what;
    int periodStart, periodLength, delay, startMonth, monthCount;
    int taxMonth, settlementMonth;
    bool nextYear;
  };
  const Case cases[] = {
      // Two-monthly periods from January end in February, April, ...; a year from April.
      {"April, period ends April", 0, 2, 1, 3, 12, 3, 4, false},
      {"May, period ends June", 0, 2, 1, 3, 12, 4, 6, false},
      {"June, period ends June", 0, 2, 1, 3, 12, 5, 6, false},
      {"December, period ends December", 0, 2, 1, 3, 12, 11, 0, false},
      {"January, period ends February", 0, 2, 1, 3, 12, 0, 2, false},
      {"February settles in March, the year's last month", 0, 2, 1, 3, 12, 1, 2, false},
      {"March's period ends in April, past the year", 0, 2, 1, 3, 12, 2, 4, true},
      // Quarterly periods from April end in March, June, September and December.
      {"quarterly April", 3, 3, 0, 3, 12, 3, 5, false},
      {"quarterly June", 3, 3, 0, 3, 12, 5, 5, false},
      {"quarterly July", 3, 3, 0, 3, 12, 6, 8, false},
      {"quarterly December", 3, 3, 0, 3, 12, 11, 11, false},
      {"quarterly January", 3, 3, 0, 3, 12, 0, 2, false},
      {"quarterly March", 3, 3, 0, 3, 12, 2, 2, false},
      {"quarterly in a calendar year: January", 3, 3, 0, 0, 12, 0, 2, false},
      {"quarterly in a calendar year: November, delay 1", 3, 3, 1, 0, 12, 10, 0, true},
      // Monthly periods.
      {"monthly without delay", 0, 1, 0, 3, 12, 7, 7, false},
      {"monthly, delay 2", 0, 1, 2, 3, 12, 7, 9, false},
      {"six months from April to September, last month", 0, 1, 1, 3, 6, 8, 9, true},
      {"yearly from July, delay 3", 6, 12, 3, 3, 12, 8, 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settlement s(c.periodStart, c.periodLength, c.delay);
    s.Raise(c.taxMonth, 1000, 900, 300, 200);
    s.Compute(false, c.startMonth, c.monthCount);
    const CTaxSum& into = c.nextYear ? s.next : s.line;
    const CTaxSum& other = c.nextYear ? s.line : s.next;
    EXPECT_EQ(into.expectedPayments[c.settlementMonth], 1000);
    EXPECT_EQ(into.actualPayments[c.settlementMonth], 900);
    EXPECT_EQ(into.expectedRefunds[c.settlementMonth], 300);
    EXPECT_EQ(into.actualRefunds[c.settlementMonth], 200);
    // Nothing lands anywhere else.
    EXPECT_EQ(Sum(into.expectedPayments) + Sum(other.expectedPayments), 1000);
    EXPECT_EQ(Sum(into.actualRefunds) + Sum(other.actualRefunds), 200);
  }
}

TEST(TaxSummary, UseActualsSettlesThatMonthFromItsActualTax) {
  Settlement s(0, 1, 1);
  s.Raise(4, 1000, 900, 300, 200);
  s.Raise(5, 1100, 950, 310, 210);
  s.line.useActuals[4] = true;
  s.Compute(false);
  // May's expected settlement (in June) comes from its actual tax; June's (in July) from its expected tax.
  EXPECT_EQ(s.line.expectedPayments[5], 900);
  EXPECT_EQ(s.line.expectedRefunds[5], 200);
  EXPECT_EQ(s.line.expectedPayments[6], 1100);
  EXPECT_EQ(s.line.expectedRefunds[6], 310);
  // The actual settlements always come from the actual tax.
  EXPECT_EQ(s.line.actualPayments[5], 900);
  EXPECT_EQ(s.line.actualPayments[6], 950);
}

TEST(TaxSummary, TheLastYearDropsSettlementsBeyondItsEnd) {
  Settlement s(0, 2, 1);
  s.Raise(1, 1000, 1000, 0, 0);  // February: its period ends in February, settled in March
  s.Raise(2, 700, 700, 0, 0);    // March: its period ends in April, after the last year
  s.Compute(true, 3, 12, /*lastYear=*/true);
  EXPECT_EQ(s.line.expectedPayments[2], 1000);
  EXPECT_EQ(Sum(s.line.expectedPayments), 1000);
  EXPECT_EQ(Sum(s.next.expectedPayments), 0) << "no line of a following year is touched";
  // March collects its own tax and pays February's.
  EXPECT_EQ(s.total.expected[2], 700 - 1000);
  EXPECT_EQ(s.total.expected[1], 1000);
}

TEST(TaxSummary, AHiddenLineOrAMissingTaxTypeSettlesNothing) {
  for (const bool hidden : {true, false}) {
    SCOPED_TRACE(hidden ? "hidden line" : "no tax type");
    Settlement s(0, 1, 0);
    s.Raise(4, 1000, 900, 300, 200);
    s.line.expectedAdjustments[4] = 50;
    s.total.expected[4] = 7;
    s.line.hidden = hidden;
    Item::ComputeTaxSummary(s.line, hidden ? &s.taxType : nullptr, &s.next, s.total, true, 3, 12);
    EXPECT_EQ(Sum(s.line.expectedPayments) + Sum(s.line.actualRefunds), 0);
    EXPECT_EQ(s.total.expected[4], 7);
    EXPECT_EQ(Sum(s.total.actual), 0);
    EXPECT_EQ(s.line.expectedTaxOnSales[4], 1000) << "the collected tax stays in the line";
  }
}

TEST(TaxSummary, NetTaxOfExclusiveFiguresIncludesTheCollectedTax) {
  struct Case {
    bool exclusive;
    Money expectedNet, actualNet;
  };
  // Monthly, no delay: each month settles itself. Sales tax 150 (actual 160), expense tax 40 (50),
  // adjustments 7 (8).
  const Case cases[] = {
      {true, 150 - 40 + 40 + 7 - 150, 160 - 50 + 50 + 8 - 160},
      {false, 40 + 7 - 150, 50 + 8 - 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exclusive ? "exclusive" : "inclusive");
    Settlement s(0, 1, 0);
    s.Raise(4, 150, 160, 40, 50);
    s.line.expectedAdjustments[4] = 7;
    s.line.actualAdjustments[4] = 8;
    s.total.expected[4] = 1000;
    s.total.actual[4] = 2000;
    s.Compute(c.exclusive);
    EXPECT_EQ(s.total.expected[4], 1000 + c.expectedNet);
    EXPECT_EQ(s.total.actual[4], 2000 + c.actualNet);
  }
}

TEST(TaxSummary, SettlementsFromThePreviousYearEnterTheNetTaxAndNextYearsDoNot) {
  Settlement s(0, 2, 1);
  // Posted into April and May by the previous year's line.
  s.line.expectedPayments[3] = 500;
  s.line.expectedRefunds[4] = 120;
  s.line.actualPayments[3] = 450;
  s.Raise(2, 800, 800, 0, 0);  // March settles in next year's May
  s.Compute(false);
  EXPECT_EQ(s.total.expected[3], -500);
  EXPECT_EQ(s.total.actual[3], -450);
  EXPECT_EQ(s.total.expected[4], 120);
  EXPECT_EQ(s.next.expectedPayments[4], 800);
  EXPECT_EQ(s.line.expectedPayments[4], 0);
  EXPECT_EQ(s.total.expected[2], 0) << "inclusive figures: March's tax moves no cash this year";
}

TEST(TaxSummary, DamagedPeriodSettingsSettleMonthlyWithoutDelay) {
  struct Case {
    const char* what;
    int periodLength, delay;
  };
  const Case cases[] = {{"period length 0", 0, 0}, {"negative period length", -3, 0}, {"negative delay", 1, -5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settlement s(3, c.periodLength, c.delay);
    s.Raise(0, 1000, 1000, 0, 0);
    s.Compute(false);
    EXPECT_EQ(s.line.expectedPayments[0], 1000);
    EXPECT_EQ(Sum(s.line.expectedPayments) + Sum(s.next.expectedPayments), 1000);
  }
}
