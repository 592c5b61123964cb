// The engine pass over whole workbooks: year totals and the bank between the two surplus passes, carries
// from year to year, hidden lines, and the consolidated and weighted copies at the cent (factors, weights,
// a zero weight sum), failures that end a view's pass, repeated passes and re-basing on computed balances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/workbook_generator.h"
#include "model/bank.h"
#include "model/item.h"
#include "model/loan.h"
#include "model/tax_sum.h"
#include "model/workbook_file.h"
#include "tests/support/workbook_builder.h"

using namespace Database;
using Item::CBank;
using Item::CBaseItem;
using Item::CItem;
using Item::CLoan;
using Item::CTaxSum;
using TestSupport::LineOf;
using TestSupport::NewWorkbook;
using TestSupport::YearOf;

namespace {

// Index -1 selects a copy: scenario -1 is the weighted scenario and company -1 the consolidated
// company, so -1/-1 is the weighted consolidated one. The reference is mutable even though the
// workbook comes in as const, and the tests use that to enter figures.
CCompany& CompanyOf(const CPERT& pert, int scenario, int company, int view = 0) {
  return pert.GetView(view).GetScenario(scenario).GetCompany(company);
}

// The cast is to a reference, so a line of another class throws std::bad_cast and the test fails
// there instead of reading the wrong fields. Scenario and company come last, after the position.
template <class Line>
Line& LineIn(const CPERT& pert, int year, int lineType, int position, int scenario = 0, int company = 0) {
  return dynamic_cast<Line&>(CompanyOf(pert, scenario, company).GetYear(year).GetLine(lineType, position));
}

// The figures of a line that the consolidation carries, expected and actual, in a fixed order.
struct Figures {
  // Expected and actual stay apart because the copies form them by different rules: a weighted
  // company averages the expected figures but takes the actuals of the first scenario.
  std::vector<Money> expected;
  std::vector<Money> actual;
};

// The fields are named by pointers to members, and their order in the lists fixes the order of the
// figures. Two results can therefore be compared index by index only when both lines are of the
// same class.
template <class Line>
void Append(Figures& out, const Line& line, std::initializer_list<Months<Money> Line::*> expected,
            std::initializer_list<Months<Money> Line::*> actual) {
  for (auto field : expected) out.expected.insert(out.expected.end(), (line.*field).begin(), (line.*field).end());
  for (auto field : actual) out.actual.insert(out.actual.end(), (line.*field).begin(), (line.*field).end());
}

// The class is found by trying each cast in turn. A line of none of the four classes gives two
// empty vectors, so comparing two such results would succeed without checking a figure.
Figures AllFigures(const CBaseItem& line) {
  Figures out;
  if (auto* item = dynamic_cast<const CItem*>(&line)) Append(out, *item, {&CItem::expected}, {&CItem::actual});
  if (auto* bank = dynamic_cast<const CBank*>(&line))
    Append(out, *bank,
           {&CBank::expectedOpening, &CBank::expectedCreditInterest, &CBank::expectedOdInterest,
            &CBank::expectedAdjustments},
           {&CBank::actualOpening, &CBank::actualCreditInterest, &CBank::actualOdInterest, &CBank::actualAdjustments});
  if (auto* loan = dynamic_cast<const CLoan*>(&line))
    Append(out, *loan,
           {&CLoan::expectedOpening, &CLoan::expectedAdvances, &CLoan::expectedInterest, &CLoan::expectedPayments,
            &CLoan::expectedInterestPaid, &CLoan::expectedPrincipalPaid, &CLoan::expectedAdjustments},
           {&CLoan::actualOpening, &CLoan::actualAdvances, &CLoan::actualInterest, &CLoan::actualPayments,
            &CLoan::actualInterestPaid, &CLoan::actualPrincipalPaid, &CLoan::actualAdjustments});
  if (auto* tax = dynamic_cast<const CTaxSum*>(&line))
    Append(out, *tax,
           {&CTaxSum::expectedTaxOnSales, &CTaxSum::expectedTaxOnExpenses, &CTaxSum::expectedPayments,
            &CTaxSum::expectedRefunds, &CTaxSum::expectedAdjustments},
           {&CTaxSum::actualTaxOnSales, &CTaxSum::actualTaxOnExpenses, &CTaxSum::actualPayments,
            &CTaxSum::actualRefunds, &CTaxSum::actualAdjustments});
  return out;
}

// A hidden line carries nothing into the copies, except the bank account, which is there all the same.
Figures CarriedFigures(const CBaseItem& line) {
  Figures out = AllFigures(line);
  // The figures are zeroed rather than removed, so the vectors keep their length and still match
  // the copy's line index by index.
  if (line.hidden && !dynamic_cast<const CBank*>(&line)) {
    std::fill(out.expected.begin(), out.expected.end(), 0);
    std::fill(out.actual.begin(), out.actual.end(), 0);
  }
  return out;
}

// Every figure of every line of every copy of the workbook, with the income totals.
std::vector<Money> Snapshot(const CPERT& pert) {
  std::vector<Money> all;
  for (auto& view : pert.views)
    for (auto& scenario : view->scenarios)
      for (auto& company : scenario->companies)
        for (auto& year : company->years) {
          // The income totals belong to the year and not to a line, so the loop over the lines
          // below would miss them. The loops run over the containers themselves, which takes in
          // the copies too, and two snapshots compare usefully only between workbooks of the same
          // shape.
          all.push_back(year->expectedIncomeTotal);
          all.push_back(year->actualIncomeTotal);
          for (auto& list : year->lines)
            for (auto& line : list) {
              const Figures figures = AllFigures(*line);
              all.insert(all.end(), figures.expected.begin(), figures.expected.end());
              all.insert(all.end(), figures.actual.begin(), figures.actual.end());
            }
        }
  return all;
}

// Calls check(line type, position, year) for every line the consolidation carries (types 0 to 11).
template <class Check>
void ForEachCarriedLine(const CCompany& shape, Check check) {
  // The shape company gives only the year and line counts. A check that looks up the same address
  // in another company relies on that company having at least the same years and lines.
  for (int y = 0; y < shape.YearCount(); ++y)
    for (int t = kIncome; t <= kTotal; ++t)
      for (int p = 0; p < shape.GetYear(y).LineCount(t); ++p) check(t, p, y);
}

std::string Where(int lineType, int position, int year) {
  return "line " + std::to_string(lineType) + "/" + std::to_string(position) + " year " + std::to_string(year);
}

// A file that cannot be opened gives an empty vector rather than an error, so it is the caller's
// assertions that have to notice it.
std::vector<std::uint8_t> SampleBytes(const std::string& name) {
  std::ifstream in(std::string(VANTRELL_TEST_DATA) + "/samples/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Leaves nothing of what an earlier pass computed: every computed figure of the real companies, every
// figure of the copies and every total line is replaced.
void ForgetComputedFigures(CPERT& pert) {
  // Both inner loops start at -1 so that the copies are reached along with the real scenarios and
  // companies.
  for (auto& view : pert.views)
    for (int j = -1; j < view->ScenarioCount(); ++j)
      for (int k = -1; k < view->GetScenario(j).CompanyCount(); ++k) {
        // Either index at -1 makes the company a copy, whose figures are wholly computed. A real
        // company also holds entered figures, which must survive.
        const bool copy = j == -1 || k == -1;
        CCompany& company = view->GetScenario(j).GetCompany(k);
        for (int y = 0; y < company.YearCount(); ++y) {
          CYear& year = company.GetYear(y);
          // An arbitrary mark: a total that the next pass fails to compute would keep it and show
          // up in the comparison.
          year.expectedIncomeTotal = year.actualIncomeTotal = 12345;
          // The first argument marks the first year, whose opening balances are entered; those of
          // later years come from the year before. The second tells a copy from a real company.
          for (auto& list : year.lines)
            for (auto& line : list) line->BeginRecalculation(y == 0, copy);
          // The totals are marked after the loop over the lines, so nothing that loop does to a
          // line can replace the marks.
          for (int i = 0; i < kTotalLineCount; ++i) {
            year.Total(i).expected.fill(777);
            year.Total(i).actual.fill(777);
          }
        }
      }
}

}  // namespace

// ---- one company: totals, bank, carries ----

TEST(Recalculate, SurplusRowsFollowTheSectionsAndIncludeTheBankInterest) {
  // The arguments are the year, its first month counted from zero and the number of months:
  // January to December 2010 here, whereas a first month of 3 elsewhere means April.
  CPERT pert = NewWorkbook(2010, 0, 12);
  for (int t : {kIncome, kDirectCost, kExpense, kOtherIncome, kCapitalReceipt, kCapitalExpense, kCapitalPayment})
    pert.AddLine("Line", t);
  // The amounts stand in the order of the line types, and the loop below uses the type itself as
  // the index. This works only while the seven types from kIncome to kCapitalPayment are numbered
  // from zero without gaps.
  const Money amounts[] = {100000, 30000, 20000, 5000, 7000, 11000, 13000};
  for (int t = kIncome; t <= kCapitalPayment; ++t) LineOf(pert, 0, t, 0).SetMonth(0, amounts[t], 0, 0, 0);
  CBank& bank = *YearOf(pert, 0).Bank();
  // The overdraft is 50000 beyond its limit, so both rates take part. Rates are in hundredths of a
  // percent: 10 % of 100000 and 20 % of 50000 make 20000 a year, and a twelfth of that is 1666.67,
  // expected below as 1666.
  bank.expectedOpeningBalance = -150000;
  bank.odLimit[0] = 100000;
  bank.odRate[0] = 1000;
  bank.excessOdRate[0] = 2000;
  pert.Recalculate();
  const CYear& year = YearOf(pert, 0);
  auto total = [&](int position) { return year.Total(position).expected[0]; };
  // Gross surplus is income less direct costs, 100000 - 30000. Expenses of 20000 then leave the
  // 50000 of the next row.
  EXPECT_EQ(total(kTotalGrossSurplus), 70000);
  EXPECT_EQ(total(kTotalNetSurplusBeforeInterest), 50000);
  EXPECT_EQ(total(kTotalInterest), 1666) << "the bank's O/D interest";
  EXPECT_EQ(total(kTotalNetSurplusBeforeOtherIncome), 50000 - 1666);
  EXPECT_EQ(total(kTotalNetSurplus), 55000 - 1666);
  // Without the interest this is 55000 + 7000 - 11000 - 13000 = 38000, the figure the next checks
  // start from.
  EXPECT_EQ(total(kTotalNetMovementBeforeTax), 55000 - 1666 + 7000 - 11000 - 13000);
  EXPECT_EQ(total(kTotalNetCashMovement), 38000 - 1666);
  // The bank ran on the movement before its interest and took the interest itself.
  EXPECT_EQ(total(kTotalBank), -150000 + 38000 - 1666);
  // Only lines of type kIncome count here; the 5000 of other income is left out.
  EXPECT_EQ(year.expectedIncomeTotal, 100000);
}

TEST(Recalculate, IncomeTotalsCountOnlyTheMonthsTheYearIncludes) {
  CPERT pert = NewWorkbook(2010, 0, 12);
  pert.AddLine("Sales", kIncome);
  pert.AddLine("Fees", kIncome);
  for (int m = 0; m < 12; ++m) {
    // The two lines and the two kinds of figure have different amounts, so a total that skips a
    // line or mixes expected with actual cannot come out right by chance.
    LineOf(pert, 0, kIncome, 0).SetMonth(m, 1000, 10, 0, 0);
    LineOf(pert, 0, kIncome, 1).SetMonth(m, 500, 5, 0, 0);
  }
  CDisplaySettings& flags = YearOf(pert, 0).displaySettings;
  // The month flags decide only once allMonths is off. One month is excluded from the expected
  // figures and two from the actual ones, which leaves 11 and 10 months and shows that each kind
  // follows its own flags.
  flags.allMonths = false;
  flags.expectedFlags[3] = false;
  flags.actualFlags[4] = false;
  flags.actualFlags[5] = false;
  pert.Recalculate();
  EXPECT_EQ(YearOf(pert, 0).expectedIncomeTotal, 11 * 1500);
  EXPECT_EQ(YearOf(pert, 0).actualIncomeTotal, 10 * 15);
}

TEST(Recalculate, PercentageMonthsReadTheIncomeSoFarAndThePreviousYear) {
  CPERT pert = NewWorkbook(2010, 0, 12);
  pert.AddLine("Sales", kIncome);
  pert.AddLine("Commission", kIncome);
  pert.AddLine("Rent", kExpense);
  // The second year is added before any figure is entered, so what it holds in March comes from
  // the settings below and not from a copied amount.
  pert.AddYear(2011, 0, 12, Database::kCopyExpected);
  LineOf(pert, 0, kIncome, 0).SetMonth(2, 10000, 9000, 0, 0);
  // The last two arguments are the percentage in hundredths of a percent and what it is taken of.
  // The entered zeros are to be replaced: 10 % of the 10000 above this line gives 1000.
  LineOf(pert, 0, kIncome, 1).SetMonth(2, 0, 0, 1000, Item::kModeOfIncome);
  // An expense line sees the finished income section, 10000 + 1000 = 11000, and half of that is
  // 5500.
  LineOf(pert, 0, kExpense, 0).SetMonth(2, 0, 0, 5000, Item::kModeOfIncome);
  LineOf(pert, 1, kIncome, 0).SetMonth(2, 0, 0, 5000, Item::kModeOfPreviousActual);
  // This depends on a figure that is itself computed: last year's rent is 5500 only after the
  // first year has run, and 20 % of it is 1100. The years must therefore be computed in order.
  LineOf(pert, 1, kExpense, 0).SetMonth(2, 0, 0, 2000, Item::kModeOfPreviousExpected);
  pert.Recalculate();
  EXPECT_EQ(LineOf(pert, 0, kIncome, 1).expected[2], 1000) << "10 % of the Income lines before it";
  EXPECT_EQ(LineOf(pert, 0, kExpense, 0).expected[2], 5500) << "50 % of the whole Income total";
  EXPECT_EQ(LineOf(pert, 1, kIncome, 0).expected[2], 4500) << "50 % of last year's actual";
  EXPECT_EQ(LineOf(pert, 1, kExpense, 0).expected[2], 1100) << "20 % of last year's expected";
}

TEST(Recalculate, BalancesRunOnIntoTheNextYearOverwritingItsEnteredOpenings) {
  // Months are indexed by calendar month, so a year that starts in April opens at index 3 and
  // closes at index 2, which is March.
  CPERT pert = NewWorkbook(2010, 3, 12);
  pert.AddLine("Mortgage", kLoan);
  pert.AddYear(2011, 3, 12, Database::kCopyExpected);
  CBank& bank0 = *YearOf(pert, 0).Bank();
  bank0.expectedOpeningBalance = 100000;
  bank0.actualOpeningBalance = 90000;
  CLoan& loan0 = LineIn<CLoan>(pert, 0, kLoan, 0);
  loan0.expectedOpeningBalance = 1200000;
  loan0.interestRate.fill(1200);
  loan0.expectedPayments.fill(50000);
  CBank& bank1 = *YearOf(pert, 1).Bank();
  // A value the first year cannot produce, so the checks below show that the carry replaces an
  // entered opening.
  bank1.expectedOpeningBalance = 999999;
  pert.Recalculate();
  const CYear& year0 = YearOf(pert, 0);
  EXPECT_EQ(bank1.expectedOpeningBalance, year0.Total(kTotalBank).expected[2]);
  EXPECT_EQ(bank1.expectedOpening[3], year0.Total(kTotalBank).expected[2]);
  // Nothing moves the actual bank balance in this workbook, so the 90000 arrives unchanged.
  EXPECT_EQ(bank1.actualOpeningBalance, 90000);
  const CLoan& loan1 = LineIn<CLoan>(pert, 1, kLoan, 0);
  // With a single loan the total of the loans is that loan's balance, so it can stand for the
  // closing balance carried over.
  EXPECT_EQ(loan1.expectedOpening[3], year0.Total(kTotalLoans).expected[2]);
  // 1200000 plus one month at 12 % a year, 12000, less the payment of 50000 gives 1162000 at the
  // start of May.
  EXPECT_EQ(loan0.expectedOpening[4], 1162000);
  // The loan's cash moves the bank: its payments leave and nothing else happens in this workbook.
  EXPECT_EQ(year0.Total(kTotalBank).expected[3], 100000 - 50000);
}

TEST(Recalculate, TaxSettlementsBeyondAYearGoToTheNextYearAndAreDroppedAfterTheLast) {
  CPERT pert = NewWorkbook(2010, 0, 12);
  ASSERT_EQ(pert.AddTaxType("GST", 0, 1, 1, false), 0);
  ASSERT_EQ(pert.AddRate(0, "S"), 0);
  // The percentage, 15 %, is dated January 1950, long before the first year, so it is in force in
  // each month the test uses.
  ASSERT_EQ(pert.AddDatedPercentage(0, 0, 1950, 0, 1500), 0);
  pert.AddLine("Sales", kIncome);
  ASSERT_EQ(pert.SetLineProperties(kIncome, 0, "", 0, 0, -1), 0);
  pert.AddYear(2011, 0, 12, Database::kCopyExpected);
  // Sales fall only in December, the last month of each year, so each settlement lands beyond the
  // year it arises in.
  LineOf(pert, 0, kIncome, 0).SetMonth(11, 100000, 0, 0, 0);
  LineOf(pert, 1, kIncome, 0).SetMonth(11, 100000, 0, 0, 0);
  pert.Recalculate();
  const CTaxSum& first = LineIn<CTaxSum>(pert, 0, kTax, 0);
  const CTaxSum& second = LineIn<CTaxSum>(pert, 1, kTax, 0);
  EXPECT_EQ(first.expectedTaxOnSales[11], 15000);
  // The December tax must not wrap round to January of its own year, although both use the same
  // array of twelve months.
  EXPECT_EQ(first.expectedPayments[0], 0);
  EXPECT_EQ(second.expectedPayments[0], 15000) << "December's tax is paid in January of the next year";
  // Tax paid over lowers the cash and so counts as negative here, while tax collected on sales
  // counts as positive in the next check.
  EXPECT_EQ(YearOf(pert, 1).Total(kTotalTax).expected[0], -15000);
  EXPECT_EQ(YearOf(pert, 0).Total(kTotalTax).expected[11], 15000) << "exclusive figures collect the tax in cash";
  // Only the first year's 15000 shows up. The tax on the second year's December sales falls due
  // after the last year and appears in no month.
  for (int m = 0; m < 12; ++m) EXPECT_EQ(second.expectedPayments[m], m == 0 ? 15000 : 0) << m;
}

TEST(Recalculate, RatesBeyondThoseTheYearsTableHoldsAreLookedUpAsTheyAreAsked) {
  // Five tax types, the first with nine rates: the line's rates are the ninth of the first and the only
  // one of the fifth, compound. The year 2010 runs from April 2009, so that a calendar month and the
  // month at the same place of the year have different rates.
  CPERT pert = NewWorkbook(2010, 3, 12);
  // Only the fifth type is compound: its tax is worked out on the amount together with the tax
  // that comes before it.
  for (int t = 0; t < 5; ++t) ASSERT_EQ(pert.AddTaxType("T" + std::to_string(t), 0, 1, 1, t == 4), 0);
  for (int r = 0; r < 9; ++r) ASSERT_EQ(pert.AddRate(0, "R" + std::to_string(r)), 0);
  ASSERT_EQ(pert.AddDatedPercentage(0, 8, 1950, 0, 1000), 0);
  ASSERT_EQ(pert.AddDatedPercentage(0, 8, 2009, 9, 2000), 0);  // 20 % from October 2009
  ASSERT_EQ(pert.AddRate(4, "C"), 0);
  ASSERT_EQ(pert.AddDatedPercentage(4, 0, 1950, 0, 500), 0);
  pert.AddLine("Sales", kIncome);
  ASSERT_EQ(pert.SetLineProperties(kIncome, 0, "", 0, 8, -1), 0);
  // This second call gives the same line a rate of another tax type; the rate set by the call
  // before it stays, as the tax on both types below shows.
  ASSERT_EQ(pert.SetLineProperties(kIncome, 0, "", 4, 0, -1), 0);
  LineOf(pert, 0, kIncome, 0).SetMonth(6, 50000, 0, 0, 0);    // July 2009
  // November stands at place 7 of a year that starts in April. A lookup by place instead of
  // calendar month would land in August, before the change, and give 10 % instead of 20 %.
  LineOf(pert, 0, kIncome, 0).SetMonth(10, 100000, 0, 0, 0);  // November 2009
  pert.Recalculate();
  const CTaxSum& first = LineIn<CTaxSum>(pert, 0, kTax, 0);
  const CTaxSum& fifth = LineIn<CTaxSum>(pert, 0, kTax, 4);
  EXPECT_EQ(first.expectedTaxOnSales[6], 5000);
  EXPECT_EQ(fifth.expectedTaxOnSales[6], 2750) << "5 % of 50000 and its 5000 of tax";
  EXPECT_EQ(first.expectedTaxOnSales[10], 20000);
  EXPECT_EQ(fifth.expectedTaxOnSales[10], 6000) << "5 % of 100000 and its 20000 of tax";
  // The line has no rate of these three types, so they collect nothing even though they sit
  // between the two that do.
  for (int t = 1; t < 4; ++t) EXPECT_EQ(LineIn<CTaxSum>(pert, 0, kTax, t).expectedTaxOnSales[10], 0) << t;
}

// ---- hidden lines ----

TEST(Recalculate, HiddenLinesAreNotComputedAndCarryNothingButTheBankStillCounts) {
  CPERT pert = NewWorkbook(2010, 0, 12, 1, 1);
  ASSERT_EQ(pert.AddTaxType("GST", 0, 1, 0, false), 0);
  ASSERT_EQ(pert.AddRate(0, "S"), 0);
  ASSERT_EQ(pert.AddDatedPercentage(0, 0, 1950, 0, 1000), 0);
  pert.AddLine("Sales", kIncome);
  pert.AddLine("Hidden sales", kIncome);
  pert.AddLine("Hidden savings", kInvestment);
  for (int p : {0, 1}) ASSERT_EQ(pert.SetLineProperties(kIncome, p, "", 0, 0, -1), 0);
  LineOf(pert, 0, kIncome, 0).SetMonth(1, 20000, 20000, 0, 0);
  // Were the line visible, the expected 777 would be replaced by 50 % of the 20000 before it, that
  // is 10000.
  LineOf(pert, 0, kIncome, 1).SetMonth(1, 777, 300, 5000, Item::kModeOfIncome);
  LineIn<CLoan>(pert, 0, kInvestment, 0).expectedOpeningBalance = 50000;
  YearOf(pert, 0).Bank()->expectedOpeningBalance = 40000;
  // The lines are hidden only after their figures are entered, so each hidden line holds something
  // that could wrongly get through.
  pert.ForEachCompany([](CCompany& company) {
    CYear& year = company.GetYear(0);
    year.GetLine(kIncome, 1).SetHidden(true);
    year.GetLine(kInvestment, 0).SetHidden(true);
    year.Bank()->SetHidden(true);
  });
  pert.Recalculate();
  const CYear& year = YearOf(pert, 0);
  EXPECT_EQ(LineOf(pert, 0, kIncome, 1).expected[1], 777) << "a hidden percentage month keeps its figure";
  EXPECT_EQ(year.Total(kTotalIncome).expected[1], 20000);
  EXPECT_EQ(LineIn<CTaxSum>(pert, 0, kTax, 0).expectedTaxOnSales[1], 2000) << "no tax from the hidden line";
  EXPECT_EQ(year.Total(kTotalInvestments).expected[1], 0);
  EXPECT_EQ(year.Total(kTotalBank).expected[0], 40000) << "a hidden bank line is still run";
  const CYear& copy = CompanyOf(pert, 0, -1).GetYear(0);
  // The real line still holds 777 and 300; the zeros come from carrying nothing, not from an empty
  // source.
  EXPECT_EQ(dynamic_cast<const CItem&>(copy.GetLine(kIncome, 1)).expected[1], 0);
  EXPECT_EQ(dynamic_cast<const CItem&>(copy.GetLine(kIncome, 1)).actual[1], 0);
  EXPECT_EQ(dynamic_cast<const CLoan&>(copy.GetLine(kInvestment, 0)).expectedOpening[0], 0);
  EXPECT_EQ(copy.Bank()->expectedOpening[1], 40000) << "the hidden bank line is carried";
  // The bank moves by the sales alone. The 2000 of tax collected is settled in the same month, so
  // it leaves no trace in the balance.
  EXPECT_EQ(copy.Bank()->expectedOpening[2], 40000 + 20000);
}

// ---- the consolidated and weighted copies ----

TEST(Recalculate, OneScenarioAndOneCompanyMakeEveryCopyEqualToIt) {
  // The shape starts with the number of scenarios, companies and years.
  CPERT pert = Bench::GenerateWorkbook({1, 1, 3, 80});
  pert.Recalculate();
  const CCompany& real = CompanyOf(pert, 0, 0);
  // The pairs are the consolidated company, the weighted company and the weighted consolidated
  // one. With one scenario its share of the weights is 1, so each copy has a single unscaled
  // contribution.
  for (auto [scenario, company] : {std::pair{0, -1}, std::pair{-1, 0}, std::pair{-1, -1}}) {
    const CCompany& copy = CompanyOf(pert, scenario, company);
    ForEachCarriedLine(real, [&](int t, int p, int y) {
      const Figures want = CarriedFigures(real.GetYear(y).GetLine(t, p));
      const Figures got = AllFigures(copy.GetYear(y).GetLine(t, p));
      EXPECT_EQ(got.expected, want.expected) << Where(t, p, y) << " copy " << scenario << "/" << company;
      EXPECT_EQ(got.actual, want.actual) << Where(t, p, y) << " copy " << scenario << "/" << company;
    });
    // The income totals are not lines, so the walk above does not compare them.
    for (int y = 0; y < real.YearCount(); ++y) {
      EXPECT_EQ(copy.GetYear(y).expectedIncomeTotal, real.GetYear(y).expectedIncomeTotal);
      EXPECT_EQ(copy.GetYear(y).actualIncomeTotal, real.GetYear(y).actualIncomeTotal);
    }
  }
}

TEST(Recalculate, TheConsolidatedCompanyIsTheSumOfTheCompaniesAtTheCent) {
  CPERT pert = Bench::GenerateWorkbook({2, 3, 3, 80});
  pert.ForEachCompany([](CCompany& company) {
    // Hiding a line in two different years puts the rule for hidden lines to the test: the
    // expected sum must take zeros for them.
    company.GetYear(1).GetLine(kExpense, 2).SetHidden(true);
    company.GetYear(2).GetLine(kLoan, 0).SetHidden(true);
  });
  pert.Recalculate();
  for (int j = 0; j < pert.ScenarioCount(); ++j) {
    const CCompany& consolidated = CompanyOf(pert, j, -1);
    ForEachCarriedLine(consolidated, [&](int t, int p, int y) {
      // Read only for the number of figures this class of line has; the values are cleared before
      // the companies are added up.
      Figures sum = AllFigures(consolidated.GetYear(y).GetLine(t, p));
      std::fill(sum.expected.begin(), sum.expected.end(), 0);
      std::fill(sum.actual.begin(), sum.actual.end(), 0);
      // The sum applies no factor, so it holds only because the generated companies count in full.
      // It covers the total lines as well, which must add up like any other line.
      for (int k = 0; k < pert.CompanyCount(); ++k) {
        const Figures part = CarriedFigures(CompanyOf(pert, j, k).GetYear(y).GetLine(t, p));
        for (size_t i = 0; i < sum.expected.size(); ++i) sum.expected[i] += part.expected[i];
        for (size_t i = 0; i < sum.actual.size(); ++i) sum.actual[i] += part.actual[i];
      }
      const Figures got = AllFigures(consolidated.GetYear(y).GetLine(t, p));
      EXPECT_EQ(got.expected, sum.expected) << Where(t, p, y) << " scenario " << j;
      EXPECT_EQ(got.actual, sum.actual) << Where(t, p, y) << " scenario " << j;
    });
  }
}

TEST(Recalculate, TheWeightedCompanyAveragesTheExpectedAndTakesTheFirstScenariosActuals) {
  CPERT pert = Bench::GenerateWorkbook({3, 2, 2, 60});
  pert.Recalculate();
  const CTabView& view = pert.GetView(0);
  double weightSum = 0;
  // A scenario's share is its weight over this sum, so the weights need not add up to 1 or 100.
  for (int j = 0; j < view.ScenarioCount(); ++j) weightSum += view.GetScenario(j).weight;
  for (int k = 0; k < pert.CompanyCount(); ++k) {
    const CCompany& weighted = CompanyOf(pert, -1, k);
    ForEachCarriedLine(weighted, [&](int t, int p, int y) {
      const Figures got = AllFigures(weighted.GetYear(y).GetLine(t, p));
      // Contributions are added in tenths of a cent and brought back to cents once at the end, so
      // the rounding of the single scenarios does not pile up in whole cents.
      std::vector<double> tenfold(got.expected.size(), 0.0);
      for (int j = 0; j < view.ScenarioCount(); ++j) {
        const Figures part = CarriedFigures(CompanyOf(pert, j, k).GetYear(y).GetLine(t, p));
        // Multiplying in another order could change the last bit of the product and, next to a
        // whole number, the tenth that truncation leaves.
        const double share = view.GetScenario(j).weight / weightSum;
        for (size_t i = 0; i < part.expected.size(); ++i)
          tenfold[i] += std::trunc(10.0 * share * static_cast<double>(part.expected[i]));
      }
      // Adding a half and taking the floor rounds halves upward: 1750 tenths give 175 and 775 give
      // 78. A failed assertion leaves only this call of the lambda, so the remaining lines are
      // still checked.
      for (size_t i = 0; i < tenfold.size(); ++i)
        ASSERT_EQ(got.expected[i], static_cast<Money>(std::floor(tenfold[i] * 0.1 + 0.5))) << Where(t, p, y) << " " << i;
      EXPECT_EQ(got.actual, CarriedFigures(CompanyOf(pert, 0, k).GetYear(y).GetLine(t, p)).actual) << Where(t, p, y);
    });
  }
}

TEST(Rounding, CopiesRoundHalfUpOnBothSidesAndPercentagesTruncateBeyond64Bits) {
  struct Case {
    Money value;
    Money rounded;
  };
  // Halves go towards plus infinity, not away from zero: 158.5 becomes 159 but -158.5 becomes
  // -158, and -0.5 becomes 0.
  for (Case c : {Case{1585, 159}, Case{1584, 158}, Case{-1584, -158}, Case{-1585, -158}, Case{-1586, -159},
                 Case{-5, 0}, Case{-6, -1}, Case{4, 0}, Case{0, 0}})
    EXPECT_EQ(ScaleRounded(c.value, 0.1), c.rounded) << c.value;
  // 1e15 × 10000 overflows 64 bits and is formed exactly all the same.
  EXPECT_EQ(PercentOf(1000000000000000, 10000), 1000000000000000);
  // The percentage is in hundredths, so 10000 is 100 % and the amount must come back unchanged. It
  // lies just inside the bound of 2^50, about 1.126e15, so the limit does not touch it.
  EXPECT_EQ(PercentOf(-1000000000000000, 10000), -1000000000000000);
  // A result beyond what a workbook holds is held at its bound.
  EXPECT_EQ(PercentOf(4000000000000000, 5000), Database::kMaxAmount);
  // Half of 4e15 is 2e15, beyond 2^50, so the bound is returned with the sign kept.
  EXPECT_EQ(PercentOf(-4000000000000000, 5000), -Database::kMaxAmount);
  // The exact result is -166.5. Percentages drop the fraction towards zero on the negative side
  // too.
  EXPECT_EQ(PercentOf(-333, 5000), -166);
}

TEST(Recalculate, WeightsOneAndThreeAverageToTheCent) {
  CPERT pert = NewWorkbook(2010, 3, 12, 2, 1);
  ASSERT_EQ(pert.SetWeight(0, 1), 0);
  ASSERT_EQ(pert.SetWeight(1, 3), 0);
  pert.AddLine("Sales", kIncome);
  // The scenario and company are the last two arguments, so this enters the figures of scenario 0
  // and the next line those of scenario 1, both in company 0.
  LineOf(pert, 0, kIncome, 0, 0).SetMonth(5, 100, 40, 0, 0);
  LineOf(pert, 0, kIncome, 0, 1).SetMonth(5, 200, 90, 0, 0);
  pert.Recalculate();
  // trunc(10 × 0.25 × 100) + trunc(10 × 0.75 × 200) = 1750, scaled to 175.
  const CItem& weighted = LineOf(pert, 0, kIncome, 0, -1, 0);
  EXPECT_EQ(weighted.expected[5], 175);
  EXPECT_EQ(weighted.actual[5], 40) << "actuals of the first scenario";
  // The total line of the copy is scaled and rounded like an ordinary line; with one line of
  // income both give 175.
  EXPECT_EQ(YearOf(pert, 0, -1, 0).Total(kTotalIncome).expected[5], 175);
  // The weighted consolidated company averages the actuals too: 100 + 675 = 775, rounded half up to 78.
  const CItem& both = LineOf(pert, 0, kIncome, 0, -1, -1);
  // One company with a full factor leaves the expected average at 175, as in the weighted company;
  // only the actuals follow another rule here.
  EXPECT_EQ(both.expected[5], 175);
  EXPECT_EQ(both.actual[5], 78);
  // Income totals carry no extra digit and truncate at each addition: 10 + trunc(67.5).
  EXPECT_EQ(YearOf(pert, 0, -1, 0).expectedIncomeTotal, 25 + 150);
  EXPECT_EQ(YearOf(pert, 0, -1, 0).actualIncomeTotal, 10 + 67);
}

TEST(Recalculate, AFactorOfHalfContributesHalfToTheConsolidatedCompany) {
  CPERT pert = NewWorkbook(2010, 3, 12, 1, 2);
  ASSERT_EQ(pert.SetFactor(1, 0.5), 0);
  pert.AddLine("Sales", kIncome);
  LineOf(pert, 0, kIncome, 0, 0, 0).SetMonth(5, 1000, 600, 0, 0);
  // An odd amount, so that half of it is not a whole cent and the rounding shows.
  LineOf(pert, 0, kIncome, 0, 0, 1).SetMonth(5, 333, 200, 0, 0);
  pert.Recalculate();
  // 10000 + trunc(5 × 333) = 11665, rounded half up to 1167.
  EXPECT_EQ(LineOf(pert, 0, kIncome, 0, 0, -1).expected[5], 1167);
  // 600 + 0.5 × 200 = 700: the factor applies to the actual figures as well.
  EXPECT_EQ(LineOf(pert, 0, kIncome, 0, 0, -1).actual[5], 700);
  // Half of 333 is truncated to 166 here, so the income total, 1166, is a cent below the 1167 of
  // the line it counts.
  EXPECT_EQ(YearOf(pert, 0, 0, -1).expectedIncomeTotal, 1000 + 166);
  EXPECT_EQ(LineOf(pert, 0, kIncome, 0, -1, 1).expected[5], 333) << "the weighted company takes no factor";
}

TEST(Recalculate, AZeroWeightSumLeavesTheWeightedCopiesAtZero) {
  CPERT pert = NewWorkbook(2010, 3, 12, 2, 2);
  // With both weights at zero there is no share to compute, since it would mean dividing by zero.
  // The weighted copies are expected to hold zeros, not an unweighted average.
  ASSERT_EQ(pert.SetWeight(0, 0), 0);
  ASSERT_EQ(pert.SetWeight(1, 0), 0);
  pert.AddLine("Sales", kIncome);
  pert.AddLine("Savings", kInvestment);
  pert.ForEachCompany([](CCompany& company) {
    dynamic_cast<CItem&>(company.GetYear(0).GetLine(kIncome, 0)).SetMonth(4, 5000, 4000, 0, 0);
    dynamic_cast<CLoan&>(company.GetYear(0).GetLine(kInvestment, 0)).expectedOpeningBalance = 9000;
    company.GetYear(0).Bank()->expectedOpeningBalance = 3000;
  });
  pert.Recalculate();
  for (auto [scenario, company] : {std::pair{-1, 0}, std::pair{-1, 1}, std::pair{-1, -1}}) {
    const CCompany& copy = CompanyOf(pert, scenario, company);
    // The walk includes the bank, the investment and the totals, so a balance that slips into the
    // copies is caught as well as an income figure.
    ForEachCarriedLine(copy, [&](int t, int p, int y) {
      const Figures got = AllFigures(copy.GetYear(y).GetLine(t, p));
      EXPECT_EQ(got.expected, std::vector<Money>(got.expected.size(), 0)) << Where(t, p, y);
      EXPECT_EQ(got.actual, std::vector<Money>(got.actual.size(), 0)) << Where(t, p, y);
    });
    EXPECT_EQ(copy.GetYear(0).expectedIncomeTotal, 0);
    EXPECT_EQ(copy.GetYear(0).actualIncomeTotal, 0);
  }
  // Two companies with 5000 each: consolidation within a scenario uses factors only.
  EXPECT_EQ(LineOf(pert, 0, kIncome, 0, 1, -1).expected[4], 10000) << "scenario copies do not need weights";
  EXPECT_EQ(YearOf(pert, 0, 1, -1).expectedIncomeTotal, 10000);
}

// A factor or weight read from a file can be anything a double holds. The copies it scales stay within
// what a workbook holds rather than wrapping to nonsense: each contribution is held at ±2^50 cents.
TEST(Recalculate, AbsurdFactorsAndWeightsFromAFileHoldTheCopiesAtTheBound) {
  constexpr Money kTop = Database::kMaxAmount;
  struct Case {
    const char* what;
    double factor;                      // of the second company
    std::int32_t weights[2];            // of the two scenarios
    Money amount;                       // in every copy's line
    // The first company counts in full and adds its 100; the second adds its contribution held at
    // the bound, or nothing when the factor is not a number.
    Money consolidatedIncomeTotal;      // of scenario 0's consolidated company
    // Factors play no part here, so the first three cases give the plain average of two equal
    // amounts. In the last, the scenarios contribute +2^50 and -2^50, which cancel to 0.
    Money weightedIncomeTotal;          // of the weighted copy of company 0
  };
  const Case cases[] = {
      {"a factor of 1e266", 1e266, {1, 1}, 100, 100 + kTop, 100},
      {"a factor of -1e300", -1e300, {1, 1}, 100, 100 - kTop, 100},
      {"a factor that is not a number", std::nan(""), {1, 1}, 100, 100, 100},
      // A weight of 2^31 over a weight sum of 1 scales each scenario past the bound, one up, one down.
      {"weights that nearly cancel", 1.0, {2147483647, -2147483646}, 999999999999, 1999999999998, 0},
  };
  for (const Case& c : cases) {
    CPERT pert = NewWorkbook(2010, 3, 12, 2, 2);
    // SetFactor takes each of these values, not-a-number included, so the limit has to be applied
    // by the pass.
    ASSERT_EQ(pert.SetFactor(1, c.factor), 0);
    ASSERT_EQ(pert.SetWeight(0, c.weights[0]), 0);
    ASSERT_EQ(pert.SetWeight(1, c.weights[1]), 0);
    pert.AddLine("Sales", kIncome);
    pert.ForEachCompany([&](CCompany& company) {
      dynamic_cast<CItem&>(company.GetYear(0).GetLine(kIncome, 0)).SetMonth(4, c.amount, c.amount, 0, 0);
    });
    pert.Recalculate();
    EXPECT_EQ(YearOf(pert, 0, 0, -1).expectedIncomeTotal, c.consolidatedIncomeTotal) << c.what;
    EXPECT_EQ(YearOf(pert, 0, -1, 0).expectedIncomeTotal, c.weightedIncomeTotal) << c.what;
    // The figures of the lines stay within the bound itself, whereas the consolidated income total
    // above may pass it by the 100 of the first company.
    pert.ForEachCompany([&](CCompany& company) {
      for (const Money figure : AllFigures(company.GetYear(0).GetLine(kIncome, 0)).expected)
        EXPECT_LE(figure < 0 ? -figure : figure, kTop) << c.what;
    });
  }
}

// A file found by fuzzing: its second company's factor is about 1e266.
TEST(Recalculate, AWorkbookWithAnAbsurdFactorComputesBoundedFigures) {
  std::ifstream in(std::string(VANTRELL_TEST_DATA) + "/faults/absurd-consolidation-factor.cfb", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  CPERT pert;
  DocumentSettings settings;
  ASSERT_EQ(ReadWorkbook(bytes, settings, pert).status, ReadStatus::Ok);
  pert.Recalculate();
  // Each contribution is held at 2^50 cents, so a sum over a few copies stays far inside 64 bits.
  for (const Money figure : Snapshot(pert)) ASSERT_LT(figure < 0 ? -figure : figure, Database::kMaxAmount << 6);
}

// ---- the whole pass ----

TEST(Recalculate, ALargeWorkbookKeepsEveryBankChainWhole) {
  CPERT pert = Bench::GenerateWorkbook({2, 2, 4, 100});
  pert.Recalculate();
  for (int j = 0; j < pert.ScenarioCount(); ++j)
    for (int k = 0; k < pert.CompanyCount(); ++k) {
      const CCompany& company = CompanyOf(pert, j, k);
      for (int y = 0; y < company.YearCount(); ++y) {
        const CYear& year = company.GetYear(y);
        const CBank& bank = *year.Bank();
        // closing = opening + net cash movement after interest + adjustments
        const CItem& movement = year.Total(kTotalNetCashMovement);
        // The loop runs over places in the year, and MonthAt turns each into the calendar index by
        // which the figures are stored. That keeps it right for years that start in another month
        // or are shorter than twelve.
        for (int i = 0; i < year.monthCount; ++i) {
          const int m = year.MonthAt(i);
          EXPECT_EQ(year.Total(kTotalBank).actual[m], bank.actualOpening[m] + movement.actual[m] + bank.actualAdjustments[m])
              << "year " << y << " month " << m;
          EXPECT_EQ(year.Total(kTotalBank).expected[m],
                    bank.expectedOpening[m] + movement.expected[m] + bank.expectedAdjustments[m])
              << "year " << y << " month " << m;
        }
        // The last year has no successor to carry into. For the others, the closing balance of the
        // last month must be the next year's opening.
        if (y + 1 < company.YearCount()) {
          EXPECT_EQ(company.GetYear(y + 1).Bank()->actualOpeningBalance,
                    year.Total(kTotalBank).actual[year.MonthAt(year.monthCount - 1)]);
        }
      }
    }
}

TEST(Recalculate, RepeatedPassesGiveTheSameFigures) {
  CPERT pert = Bench::GenerateWorkbook({2, 2, 3, 80});
  pert.Recalculate();
  const std::vector<Money> first = Snapshot(pert);
  // The second pass starts from openings and copies that the first one has already filled, so a
  // figure that is added onto rather than formed anew would differ here.
  pert.Recalculate();
  EXPECT_EQ(Snapshot(pert), first);
}

TEST(Recalculate, AViewWhoseCopiesDifferInShapeEndsItsPassAndTheNextViewStillRuns) {
  CPERT pert = NewWorkbook(2010, 3, 12, 1, 1);
  pert.AddLine("Sales", kIncome);
  pert.AddYear(2011, 3, 12, Database::kCopyExpected);
  // Added after the line and the second year, so the new view has both and the two views start
  // with the same shape.
  ASSERT_EQ(pert.AddView("Second", 0), 0);
  for (int v : {0, 1}) {
    auto& line = dynamic_cast<CItem&>(CompanyOf(pert, 0, 0, v).GetYear(1).GetLine(kIncome, 0));
    line.SetMonth(3, 500, 0, 0, 0);
  }
  // The weighted scenario of the first view loses its company.
  pert.GetView(0).scenarios.front()->companies.pop_back();
  EXPECT_NO_THROW(pert.Recalculate());
  // The figure was entered in the second year, so a total of 0 shows that the view's pass ended
  // before that year's totals were formed.
  EXPECT_EQ(CompanyOf(pert, 0, 0, 0).GetYear(1).Total(kTotalIncome).expected[3], 0) << "the failed view stopped";
  EXPECT_EQ(CompanyOf(pert, 0, 0, 1).GetYear(1).Total(kTotalIncome).expected[3], 500);
  // The weighted consolidated company is filled too, so the second view ran through to its copies.
  EXPECT_EQ(dynamic_cast<const CItem&>(CompanyOf(pert, -1, -1, 1).GetYear(1).GetLine(kIncome, 0)).expected[3], 500);
}

// A pass large enough to share out among threads, over a workbook damaged in one company's second year
// (a line of another class in its list, as only a damaged file holds): the failure ends the pass as it
// ends a pass on one thread, without an exception, and the first year and its copies are as if nothing
// were damaged. The second year's copies are not formed.
TEST(Recalculate, ADamagedLineEndsAPassSharedOutAmongThreadsAndKeepsTheYearBefore) {
  const Bench::WorkbookShape shape{3, 4, 2, 400};
  // The undamaged workbook supplies the expected figures. This works because the generator gives
  // the same workbook again for the same shape.
  CPERT sound = Bench::GenerateWorkbook(shape);
  sound.Recalculate();
  CPERT damaged = Bench::GenerateWorkbook(shape);
  // The expense line is replaced by an empty loan. Only this one company in one year is touched,
  // and the first year stays intact.
  CompanyOf(damaged, 1, 2).GetYear(1).lines[kExpense][3] = std::make_unique<CLoan>();
  EXPECT_NO_THROW(damaged.Recalculate());
  // Two real companies and the three kinds of copy. The walk takes its line counts from the sound
  // workbook, so the damaged one only has to answer for the first year.
  for (auto [scenario, company] : {std::pair{0, 0}, {2, 3}, {-1, 1}, {0, -1}, {-1, -1}})
    ForEachCarriedLine(CompanyOf(sound, scenario, company), [&](int t, int p, int y) {
      if (y > 0) return;
      const CBaseItem& line = CompanyOf(damaged, scenario, company).GetYear(y).GetLine(t, p);
      const Figures expected = AllFigures(CompanyOf(sound, scenario, company).GetYear(y).GetLine(t, p));
      const Figures figures = AllFigures(line);
      ASSERT_EQ(figures.expected, expected.expected) << scenario << "/" << company << " " << Where(t, p, y);
      ASSERT_EQ(figures.actual, expected.actual) << scenario << "/" << company << " " << Where(t, p, y);
    });
  // An empty Months holds zeros, so this tests that no contribution reached the copy in the second
  // year, not even from the companies that were sound.
  EXPECT_EQ(LineIn<CItem>(damaged, 1, kIncome, 0, -1, -1).expected, Months<Money>{}) << "not formed";
  // Shows that the same line is not zero in a complete pass, without which the check before it
  // would prove nothing.
  EXPECT_NE(LineIn<CItem>(sound, 1, kIncome, 0, -1, -1).expected, Months<Money>{});
}

TEST(Recalculate, CopiesWithoutContributionsAreLeftAsTheyAre) {
  CPERT pert = NewWorkbook(2010, 3, 12, 1, 1);
  pert.AddLine("Sales", kIncome);
  CObjectAddress company;
  // Naming only the company, with the other parts of the address at their defaults, removes
  // company 0 and leaves the consolidated copy alone in its scenario.
  company.company = 0;
  pert.RemoveObject(company);
  ASSERT_EQ(pert.CompanyCount(), 0);
  // Entered straight into the consolidated copy, as there is no longer a real company to compute
  // it from.
  LineOf(pert, 0, kIncome, 0, 0, -1).SetMonth(3, 1234, 567, 0, 0);
  pert.Recalculate();
  // The second pass would show a copy that is cleared or added onto only once an earlier pass has
  // run.
  pert.Recalculate();
  EXPECT_EQ(LineOf(pert, 0, kIncome, 0, 0, -1).expected[3], 1234);
  EXPECT_EQ(LineOf(pert, 0, kIncome, 0, 0, -1).actual[3], 567);
}

// Only a damaged file holds companies whose years have different lines. The copy's line that only the
// second company has is formed afresh from it on every pass rather than added onto what it held.
TEST(Recalculate, ACopysLineThatTheFirstCompanyLacksIsFormedAfreshOnEveryPass) {
  CPERT pert = NewWorkbook(2010, 3, 12, 1, 2);
  pert.AddLine("Sales", kIncome);
  pert.AddLine("Fees", kIncome);
  LineOf(pert, 0, kIncome, 1, 0, 1).SetMonth(3, 1234, 567, 0, 0);
  // Takes the Fees line from the first company only, so the second becomes the first to contribute
  // to that line of the copy.
  CompanyOf(pert, 0, 0).GetYear(0).lines[kIncome].pop_back();
  // A line added onto instead of formed afresh would hold 2468 after the second pass and 3702
  // after the third.
  for (int pass = 1; pass <= 3; ++pass) {
    pert.Recalculate();
    EXPECT_EQ(LineOf(pert, 0, kIncome, 1, 0, -1).expected[3], 1234) << "pass " << pass;
    EXPECT_EQ(LineOf(pert, 0, kIncome, 1, 0, -1).actual[3], 567) << "pass " << pass;
  }
}

// Samples saved by another implementation right after a pass: computed afresh here, every byte agrees.
TEST(Recalculate, ComputesTheSampleWorkbooksFromTheirEnteredFigures) {
  // Each pair names the file to read and the file the result must equal. They differ for the older
  // file, whose result is compared with a converted copy.
  const std::pair<const char*, const char*> samples[] = {{"sample-1.cfb", "sample-1.cfb"},
                                                         {"sample-2.cfb", "sample-2.cfb"},
                                                         {"sample-3.cfb", "sample-3.cfb"},
                                                         {"sample-4.cfb", "sample-4.cfb"},
                                                         {"older-versions.cfb", "older-versions.converted.cfb"}};
  for (auto [name, computed] : samples) {
    CPERT pert;
    DocumentSettings settings;
    ASSERT_EQ(ReadWorkbook(SampleBytes(name), settings, pert).status, ReadStatus::Ok) << name;
    // The files already hold computed figures. They are overwritten first, so the bytes can agree
    // only if the pass computes them.
    ForgetComputedFigures(pert);
    pert.Recalculate();
    const std::vector<std::uint8_t> want = SampleBytes(computed);
    const std::vector<std::uint8_t> got = WriteWorkbook(settings, pert);
    // The sizes must agree before the comparison below, which is given no end for the second range
    // and would read past it if that were the shorter one.
    ASSERT_EQ(got.size(), want.size()) << name;
    const auto mismatch = std::mismatch(got.begin(), got.end(), want.begin());
    EXPECT_TRUE(mismatch.first == got.end()) << name << " differs first at byte " << (mismatch.first - got.begin());
  }
}

// ---- re-basing on the computed balances ----

TEST(Recalculate, ReBasingOpensTheNewSecondYearWithTheBalanceComputedForJanuary) {
  CPERT pert = NewWorkbook(2010, 3, 12, 1, 1);
  pert.AddLine("Sales", kIncome);
  pert.AddLine("Mortgage", kLoan);
  CBank& bank = *YearOf(pert, 0).Bank();
  bank.expectedOpeningBalance = 100000;
  bank.actualOpeningBalance = 80000;
  bank.creditRate.fill(300);
  CLoan& loan = LineIn<CLoan>(pert, 0, kLoan, 0);
  loan.expectedOpeningBalance = 1200000;
  loan.actualOpeningBalance = 1200000;
  loan.interestRate.fill(1200);
  loan.expectedPayments.fill(50000);
  loan.actualPayments.fill(40000);
  // The expected income grows by a cent each month, so the monthly movements differ and a balance
  // taken from the wrong month is easier to notice.
  for (int m = 0; m < 12; ++m) LineOf(pert, 0, kIncome, 0).SetMonth(m, 60000 + m, 55000, 0, 0);
  pert.Recalculate();
  // The balances are kept as values. The edit below rebuilds the years, so the references to the
  // bank and the loan are not used after it.
  const Money bankJanuary = bank.expectedOpening[0];
  const Money bankJanuaryActual = bank.actualOpening[0];
  const Money loanJanuary = loan.expectedOpening[0];
  const Money loanJanuaryActual = loan.actualOpening[0];
  // Had the balance not moved since April, the checks below would pass even with the entered
  // opening carried over unchanged.
  ASSERT_NE(bankJanuary, 100000);

  // The first year keeps its start in April 2010's year but shrinks to nine months, so it ends in
  // December and the second year opens in January.
  ASSERT_EQ(TestSupport::EditFirstYear(pert, 2010, 3, 9), 0);
  // This pass carries the closing balances of the shortened year into the second, so the openings
  // checked below must match both the edit and the carry.
  pert.Recalculate();
  ASSERT_EQ(pert.YearCount(), 2);
  const CYear& second = YearOf(pert, 1);
  EXPECT_EQ(second.startMonth, 0);
  EXPECT_EQ(second.Bank()->expectedOpeningBalance, bankJanuary);
  EXPECT_EQ(second.Bank()->actualOpeningBalance, bankJanuaryActual);
  EXPECT_EQ(LineIn<CLoan>(pert, 1, kLoan, 0).expectedOpeningBalance, loanJanuary);
  EXPECT_EQ(LineIn<CLoan>(pert, 1, kLoan, 0).actualOpeningBalance, loanJanuaryActual);
  // The first year still starts in the same month, so its entered opening must stay as it was.
  EXPECT_EQ(YearOf(pert, 0).Bank()->expectedOpeningBalance, 100000);
}
