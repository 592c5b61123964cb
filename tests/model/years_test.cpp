// Years: adding with each copy mode, the months outside the span, shortening the last year, removing
// years and re-basing a year sequence on a new first year.
#include <gtest/gtest.h>

#include "model/bank.h"
#include "model/item.h"
#include "tests/support/shape_check.h"
#include "tests/support/workbook_builder.h"

using namespace Database;
using TestSupport::ExpectAllCopiesAgree;
using TestSupport::LineOf;
using TestSupport::NewWorkbook;
using TestSupport::YearOf;

namespace {

// A workbook with one income line whose expected figure of month m is 100 + m and actual 1000 + m, and a
// percentage month in August.
CPERT WorkbookWithFigures(int yearNumber, int startMonth, int monthCount) {
  CPERT pert = NewWorkbook(yearNumber, startMonth, monthCount, 2, 2);
  pert.AddLine("Sales", kIncome);
  // Writes straight into the companies, because only the structure is kept the same across copies
  // by AddLine; figures have to be set in each one.
  pert.ForEachCompany([&](CCompany& company) {
    auto& line = dynamic_cast<Item::CItem&>(company.GetYear(0).GetLine(kIncome, 0));
    for (int m = 0; m < 12; ++m)
      if (company.GetYear(0).InSpan(m)) line.SetMonth(m, 100 + m, 1000 + m, 0, 0);
    // Comes after the loop because it replaces the August figure written there: the expected
    // amount becomes 0 and 2500 is the percentage, while the actual stays 1007.
    line.SetMonth(7, 0, 1007, 2500, Item::kModeOfIncome);
  });
  return pert;
}

}  // namespace

TEST(AddYear, CopiesTheLastYearByCopyMode) {
  struct Case {
    Database::CopyMode copyMode;
    Money expectedMay;
    Rate percentAugust;
    int32_t modeAugust;
  };
  // May is month 4, so its expected figure is 104 and its actual 1004. Copying actuals as expected
  // turns August into an entered amount with mode 0, yet the percentage 2500 stays stored.
  for (Case c : {Case{Database::kCopyNoFigures, 0, 0, 0}, Case{Database::kCopyExpected, 104, 2500, 1},
                 Case{Database::kCopyActualAsExpected, 1004, 2500, 0}}) {
    // Each case needs its own workbook, since AddYear copies from the last year and a year added
    // by an earlier case would become the source.
    CPERT pert = WorkbookWithFigures(2010, 3, 12);
    ASSERT_EQ(pert.AddYear(2011, 3, 12, c.copyMode), 0);
    const Item::CItem& copy = LineOf(pert, 1, kIncome, 0, 1, 1);
    EXPECT_EQ(copy.name, "Sales");
    EXPECT_EQ(copy.expected[4], c.expectedMay) << c.copyMode;
    EXPECT_EQ(copy.actual[4], 0) << "actuals are never carried into a new year";
    EXPECT_EQ(copy.percentage[7], c.percentAugust) << c.copyMode;
    EXPECT_EQ(copy.mode[7], c.modeAugust) << c.copyMode;
    EXPECT_EQ(YearOf(pert, 1).yearNumber, 2011);
    ExpectAllCopiesAgree(pert);
  }
}

TEST(AddYear, MonthsOutsideTheSpanAreZeroWithTheirFlagsClear) {
  CPERT pert = WorkbookWithFigures(2010, 0, 12);
  // The source year has figures in all twelve months, but the new one runs from January to June
  // only, so whatever lies in months 6 to 11 has to be dropped while copying.
  ASSERT_EQ(pert.AddYear(2011, 0, 6, Database::kCopyExpected), 0);
  const CYear& year = YearOf(pert, 1);
  const Item::CItem& line = LineOf(pert, 1, kIncome, 0);
  for (int m = 0; m < 12; ++m) {
    const bool inside = m < 6;
    EXPECT_EQ(year.InSpan(m), inside);
    // Months 0 to 5 must keep their nonzero amounts 100 to 105. August, whose expected amount is 0
    // in the source, lies outside the span and does not disturb this check.
    EXPECT_EQ(line.expected[m] != 0, inside) << m;
    EXPECT_EQ(year.displaySettings.actualFlags[m], inside) << m;
    EXPECT_EQ(year.displaySettings.expectedFlags[m], inside) << m;
    EXPECT_EQ(year.displaySettings.thirdFlags[m], inside) << m;
  }
}

TEST(AddYear, FirstMonthFlagsContinueThePreviousYearsLastMonth) {
  CPERT pert = NewWorkbook(2010, 3, 12);
  // An April year of twelve months ends in March, which is month 2. Clearing that one flag must
  // clear the flag in all twelve months of the next year.
  pert.ForEachCompany([](CCompany& company) { company.GetYear(0).displaySettings.expectedFlags[2] = false; });
  ASSERT_EQ(pert.AddYear(2011, 3, 12, Database::kCopyExpected), 0);
  for (int m = 0; m < 12; ++m) EXPECT_FALSE(YearOf(pert, 1).displaySettings.expectedFlags[m]) << m;
  // The year before has all these flags clear, so finding them set shows that kCopyNoFigures
  // starts afresh and does not carry flags on.
  ASSERT_EQ(pert.AddYear(2012, 3, 12, Database::kCopyNoFigures), 0);
  for (int m = 0; m < 12; ++m) EXPECT_TRUE(YearOf(pert, 2).displaySettings.expectedFlags[m]) << m;
}

TEST(AddYear, ToACompanyWithoutYearsBuildsBankAndTotalsOnly) {
  // The company stands alone, without a workbook around it. There is no last year to copy, so the
  // copy mode has nothing to act on and the basic lines are built.
  CCompany company;
  ASSERT_EQ(company.AddYear(2020, 6, 12, Database::kCopyExpected), 0);
  const CYear& year = company.GetYear(0);
  EXPECT_EQ(year.startMonth, 6);
  EXPECT_EQ(year.LineCount(kBankAccount), 1);
  EXPECT_EQ(year.LineCount(kTotal), kTotalLineCount);
  EXPECT_EQ(year.LineCount(kIncome), 0);
}

// The start month must lie in 0 to 11 and the month count in 1 to 12. The three calls each step
// just past a limit, and none of them may leave a year behind.
TEST(AddYear, RefusesAnImpossibleSpan) {
  CPERT pert = NewWorkbook();
  EXPECT_EQ(pert.AddYear(2011, 12, 12, Database::kCopyExpected), 1);
  EXPECT_EQ(pert.AddYear(2011, 3, 0, Database::kCopyExpected), 1);
  EXPECT_EQ(pert.AddYear(2011, 3, 13, Database::kCopyExpected), 1);
  EXPECT_EQ(pert.YearCount(), 1);
}

TEST(Calendar, MonthsAndCalendarYearsOfAYear) {
  CYear year;
  year.yearNumber = 2000;
  year.startMonth = 3;
  // MonthAt turns a position in the year into a calendar month and wraps after December: position
  // 11 from April is 3 + 11 = 14, less 12, which is 2 for March.
  EXPECT_EQ(year.MonthAt(0), 3);
  EXPECT_EQ(year.CalendarYearAt(0), 1999);  // April 1999
  EXPECT_EQ(year.MonthAt(11), 2);
  EXPECT_EQ(year.CalendarYearAt(11), 2000);  // March 2000
  year.startMonth = 0;
  EXPECT_EQ(year.CalendarYearAt(0), 2000);
  EXPECT_EQ(year.CalendarYearAt(11), 2000);
  year.startMonth = 6;
  // A span from July that ends in December does not cross into another calendar year, so the month
  // count matters: with twelve months, position 5 would be December 1999.
  year.monthCount = 6;
  EXPECT_EQ(year.CalendarYearAt(5), 2000);  // July to December 2000
}

TEST(SetLastYearMonthCount, ShorteningClearsAndLengtheningCarriesTheFlagsOn) {
  CPERT pert = WorkbookWithFigures(2010, 3, 12);
  ASSERT_EQ(pert.SetLastYearMonthCount(9), 0);
  // These references stay in use across both length changes, so the later checks read the live
  // year and line.
  const CYear& year = YearOf(pert, 0, 1, 1);
  EXPECT_EQ(year.monthCount, 9);
  const Item::CItem& line = LineOf(pert, 0, kIncome, 0, 1, 1);
  // Figures are stored by calendar month, not by position in the year. Cutting April to March down
  // to nine months therefore clears slots 0 to 2 and keeps December in slot 11.
  for (int m : {0, 1, 2}) {
    EXPECT_EQ(line.expected[m], 0) << m;
    EXPECT_EQ(line.actual[m], 0) << m;
    EXPECT_FALSE(year.displaySettings.expectedFlags[m]) << m;
  }
  EXPECT_EQ(line.expected[11], 111);
  // Only one kind of flag is switched off in December, the last month left. After lengthening,
  // January to March must show that one clear and the expected flag set.
  pert.ForEachCompany([](CCompany& c) { c.GetYear(0).displaySettings.actualFlags[11] = false; });
  ASSERT_EQ(pert.SetLastYearMonthCount(12), 0);
  for (int m : {0, 1, 2}) {
    EXPECT_FALSE(year.displaySettings.actualFlags[m]) << "takes December's flags";
    EXPECT_TRUE(year.displaySettings.expectedFlags[m]);
  }
  EXPECT_EQ(pert.SetLastYearMonthCount(0), 1);
  ExpectAllCopiesAgree(pert);
}

TEST(RemoveYear, RemovesTheYearInEveryCompany) {
  CPERT pert = NewWorkbook(2010, 3, 12, 2, 2);
  pert.AddYear(2011, 3, 12, Database::kCopyExpected);
  pert.AddYear(2012, 3, 12, Database::kCopyExpected);
  ASSERT_EQ(pert.RemoveYear(0), 0);
  EXPECT_EQ(pert.YearCount(), 2);
  EXPECT_EQ(YearOf(pert, 0, 1, 1).yearNumber, 2011);
  // Two years remain, at 0 and 1. Index 2 held the year 2012 before the removal and is now out of
  // range.
  EXPECT_EQ(pert.RemoveYear(2), 1);
  ExpectAllCopiesAgree(pert);
}

TEST(RebaseYears, AprilYearEditedToNineMonthsSplitsIntoTwoYears) {
  CPERT pert = WorkbookWithFigures(2010, 3, 12);
  // The edited first year holds nine months, so the remaining three of the old twelve need a
  // second year, which starts in January with month count 3.
  ASSERT_EQ(TestSupport::EditFirstYear(pert, 2010, 3, 9), 0);
  ASSERT_EQ(pert.YearCount(), 2);
  const CYear& first = YearOf(pert, 0, 1, 1);
  const CYear& second = YearOf(pert, 1, 1, 1);
  EXPECT_EQ(first.yearNumber, 2010);
  EXPECT_EQ(first.startMonth, 3);
  EXPECT_EQ(first.monthCount, 9);
  EXPECT_EQ(second.yearNumber, 2011);
  EXPECT_EQ(second.startMonth, 0);
  EXPECT_EQ(second.monthCount, 3);
  const Item::CItem& a = LineOf(pert, 0, kIncome, 0, 1, 1);
  const Item::CItem& b = LineOf(pert, 1, kIncome, 0, 1, 1);
  for (int m = 3; m < 12; ++m) EXPECT_EQ(a.actual[m], 1000 + m) << "April to December stay in the first year";
  for (int m = 0; m < 3; ++m) {
    EXPECT_EQ(a.actual[m], 0) << m;
    EXPECT_EQ(b.actual[m], 1000 + m) << "January to March move to the second year";
    EXPECT_EQ(b.expected[m], 100 + m);
  }
  for (int m = 3; m < 12; ++m) EXPECT_EQ(b.actual[m], 0) << m;
  // The percentage and its mode travel with the month, just as the amounts do.
  EXPECT_EQ(a.percentage[7], 2500);
  EXPECT_EQ(a.mode[7], Item::kModeOfIncome);
  ExpectAllCopiesAgree(pert);
}

TEST(RebaseYears, JanuaryYearMovedToAprilKeepsTheOverlappingMonths) {
  CPERT pert = WorkbookWithFigures(2011, 0, 12);
  ASSERT_EQ(TestSupport::EditFirstYear(pert, 2011, 3, 12), 0);
  ASSERT_EQ(pert.YearCount(), 1);
  const CYear& year = YearOf(pert, 0);
  EXPECT_EQ(year.startMonth, 3);
  const Item::CItem& line = LineOf(pert, 0, kIncome, 0);
  for (int m = 3; m < 12; ++m) EXPECT_EQ(line.actual[m], 1000 + m) << "old April to December";
  // Slots 0 to 2 are inside the new twelve-month span and held 1000 to 1002 before. They are
  // cleared because they now stand for different calendar months.
  for (int m = 0; m < 3; ++m) {
    EXPECT_EQ(line.actual[m], 0) << "January to March of the next calendar year are cleared";
    EXPECT_EQ(line.expected[m], 0);
  }
}

TEST(RebaseYears, ANewFirstYearBeforeTheOldOneKeepsTheStoredOpeningBalances) {
  // Old: April 2010 to March 2011. New: January to March 2010, then April to December.
  CPERT pert = WorkbookWithFigures(2011, 3, 12);
  // The two opening balances differ, so a mix-up between expected and actual would show in the new
  // first year.
  pert.ForEachCompany([](CCompany& company) {
    company.GetYear(0).Bank()->expectedOpeningBalance = 5000;
    company.GetYear(0).Bank()->actualOpeningBalance = 7000;
  });
  ASSERT_EQ(TestSupport::EditFirstYear(pert, 2010, 0, 3), 0);
  ASSERT_EQ(pert.YearCount(), 2);
  const Item::CBank* bank = YearOf(pert, 0).Bank();
  EXPECT_EQ(bank->expectedOpeningBalance, 5000);
  EXPECT_EQ(bank->actualOpeningBalance, 7000);
  const Item::CItem& first = LineOf(pert, 0, kIncome, 0);
  for (int m = 0; m < 12; ++m) EXPECT_EQ(first.actual[m], 0) << "months before the old year are cleared";
  EXPECT_FALSE(YearOf(pert, 0).displaySettings.expectedFlags[5]) << "outside the span";
  const Item::CItem& second = LineOf(pert, 1, kIncome, 0);
  for (int m = 3; m < 12; ++m) EXPECT_EQ(second.actual[m], 1000 + m) << m;
  // The new years end in December, so the old figures of January to March 2011 have no month to go
  // to and must not appear in these slots.
  for (int m = 0; m < 3; ++m) EXPECT_EQ(second.actual[m], 0) << m;
}

TEST(RebaseYears, SequencesThatDoNotOverlapClearEveryNewMonthAndKeepTheOpenings) {
  CPERT pert = WorkbookWithFigures(2010, 3, 12);
  pert.ForEachCompany([](CCompany& company) { company.GetYear(0).Bank()->expectedOpeningBalance = 7000; });
  ASSERT_EQ(pert.AddYear(2015, 3, 12, Database::kCopyExpected), 0);  // copies the old year's expected figures and opening
  // The argument is the number of old years at the front; the years behind them form the new
  // sequence. The old year is removed only afterwards, because rebasing works with both sequences
  // present.
  ASSERT_EQ(pert.RebaseYears(1), 0);
  ASSERT_EQ(pert.RemoveYear(0), 0);
  const Item::CItem& line = LineOf(pert, 0, kIncome, 0, 1, 1);
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(line.expected[m], 0) << m;
    EXPECT_EQ(line.actual[m], 0) << m;
  }
  EXPECT_EQ(YearOf(pert, 0, 1, 1).Bank()->expectedOpeningBalance, 7000);
}

TEST(RebaseYears, RefusesAnOldCountWithoutNewYears) {
  CPERT pert = NewWorkbook();
  // With a single year, an old count of 1 leaves no new year and a count of 0 leaves no old one.
  // Both are refused with 1.
  EXPECT_EQ(pert.RebaseYears(1), 1);
  EXPECT_EQ(pert.RebaseYears(0), 1);
}
