// The engine pass: every line of every real company of every real scenario is computed year by year,
// and each year is then consolidated into its scenario's consolidated company and into the weighted
// scenario. The pass keeps nothing between runs and allocates nothing. In a large workbook the companies
// of a year, and then the places of its copies, are shared out among a few threads.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "model/bank.h"
#include "model/bank_run.h"
#include "model/errors.h"
#include "model/item.h"
#include "model/loan.h"
#include "model/loan_run.h"
#include "model/pass_threads.h"
#include "model/pert.h"
#include "model/tax_rate_table.h"
#include "model/tax_summary.h"
#include "model/tax_sum.h"
#include "model/year_copies.h"

namespace Database {
namespace {

using Item::CBaseItem;
using Item::CItem;

// The eighteen total lines of a year, looked up once per year.
class YearTotals {
 public:
  explicit YearTotals(const CYear& year) {
    for (int i = 0; i < kTotalLineCount; ++i) lines_[i] = &year.Total(i);
  }
  CItem& operator[](int position) const { return *lines_[position]; }

 private:
  std::array<CItem*, kTotalLineCount> lines_{};
};

// The line as the class its list holds. Lines are made by line type, so anything else is a damaged
// workbook and fails the pass like a missing line.
template <class Line>
Line& LineAt(const CYear& year, int lineType, int position) {
  Line* line = Item::ExactlyAs<Line>(&year.GetLine(lineType, position));
  if (!line) ThrowNotFound();
  return *line;
}

// The line at the same type and position of a neighbouring year, when there is that year and line.
template <class Line>
Line* SameLineIn(const CYear* year, int lineType, int position) {
  return year ? Item::ExactlyAs<Line>(year->FindLine(lineType, position)) : nullptr;
}

// into = first + sign × second, month by month, expected and actual.
void SetCombination(CItem& into, const CItem& first, const CItem& second, int sign) {
  for (int m = 0; m < 12; ++m) {
    into.expected[m] = first.expected[m] + sign * second.expected[m];
    into.actual[m] = first.actual[m] + sign * second.actual[m];
  }
}

void Subtract(CItem& into, const CItem& row) {
  for (int m = 0; m < 12; ++m) {
    into.expected[m] -= row.expected[m];
    into.actual[m] -= row.actual[m];
  }
}

// The surplus and movement rows, each built afresh from the rows it names.
void ComputeSurplusRows(const YearTotals& total) {
  SetCombination(total[kTotalGrossSurplus], total[kTotalIncome], total[kTotalDirectCosts], -1);
  SetCombination(total[kTotalNetSurplusBeforeInterest], total[kTotalGrossSurplus], total[kTotalExpenses], -1);
  SetCombination(total[kTotalNetSurplusBeforeOtherIncome], total[kTotalNetSurplusBeforeInterest],
                 total[kTotalInterest], -1);
  SetCombination(total[kTotalNetSurplus], total[kTotalNetSurplusBeforeOtherIncome], total[kTotalOtherIncome], +1);
  SetCombination(total[kTotalNetMovementBeforeTax], total[kTotalNetSurplus], total[kTotalCapitalReceipts], +1);
  Subtract(total[kTotalNetMovementBeforeTax], total[kTotalCapitalExpenses]);
  Subtract(total[kTotalNetMovementBeforeTax], total[kTotalCapitalPayments]);
  SetCombination(total[kTotalNetCashMovement], total[kTotalNetMovementBeforeTax], total[kTotalTax], +1);
}

// The total line each ordinary line type feeds.
constexpr int kSectionTotal[] = {kTotalIncome,          kTotalDirectCosts,     kTotalExpenses,
                                 kTotalOtherIncome,     kTotalCapitalReceipts, kTotalCapitalExpenses,
                                 kTotalCapitalPayments};

// Asks for a line's figures a few lines ahead of their use: the lines lie wherever they were allocated.
template <std::size_t kBytes>
void Prefetch(const CBaseItem* line) {
  const char* start = reinterpret_cast<const char*>(line);
#pragma GCC unroll 16
  for (std::size_t offset = 0; offset < kBytes; offset += 64) __builtin_prefetch(start + offset);
}

constexpr int kPrefetchDistance = 2;

void EvaluateOrdinaryLines(CCompany& company, CYear& year, const CYear* previous, int lineType,
                           const YearTotals& total, const TaxRateTable& taxRates, bool taxExclusive) {
  CItem::Evaluation in;
  in.taxExclusive = taxExclusive;
  in.company = &company;
  in.year = &year;
  in.incomeTotal = &total[kTotalIncome];
  in.sectionTotal = &total[kSectionTotal[lineType]];
  in.taxRates = &taxRates;
  const LineList& lines = year.lines[lineType];
  const LineList* previousLines = previous ? &previous->lines[lineType] : nullptr;
  const int count = static_cast<int>(lines.size());
  const int previousCount = previousLines ? static_cast<int>(previousLines->size()) : 0;
  for (int p = 0; p < count; ++p) {
    if (p + kPrefetchDistance < count) Prefetch<sizeof(CItem)>(lines[p + kPrefetchDistance].get());
    if (p + kPrefetchDistance < previousCount) Prefetch<sizeof(CItem)>((*previousLines)[p + kPrefetchDistance].get());
    // Only percentage months read the previous year's line, so it is not touched here; its class was
    // checked when that year ran.
    in.previous = p < previousCount ? static_cast<const CItem*>((*previousLines)[p].get()) : nullptr;
    LineAt<CItem>(year, lineType, p).Evaluate(in);
  }
}

// The percentage base of the statement: the Income total of the months the year counts.
void RecountIncomeTotals(CYear& year, const CItem& income) {
  Money expected = 0;
  Money actual = 0;
  for (int m = 0; m < 12; ++m) {
    if (year.displaySettings.CountsExpected(m)) expected += income.expected[m];
    if (year.displaySettings.CountsActual(m)) actual += income.actual[m];
  }
  year.expectedIncomeTotal = expected;
  year.actualIncomeTotal = actual;
}

void RunLoans(CYear& year, const CYear* next, int lineType, const Item::LoanTotals& totals) {
  const int count = year.LineCount(lineType);
  for (int p = 0; p < count; ++p) {
    if (p + 1 < count) Prefetch<sizeof(Item::CLoan)>(year.lines[lineType][p + 1].get());
    Item::RunLoan(LineAt<Item::CLoan>(year, lineType, p), year, SameLineIn<Item::CLoan>(next, lineType, p), totals);
  }
}

// Ordinary lines keep no computed figure that a pass must clear first; the tax summaries and the bank
// do. The investments and loans set every computed figure as they run, and clear only their opening
// balances, which the year before carries into.
void BeginYear(CYear& year, bool firstYear) {
  for (int t = kTax; t <= kBankAccount; ++t)
    for (auto& line : year.lines[t]) line->BeginRecalculation(firstYear, false);
  for (int t = kInvestment; t <= kLoan; ++t)
    for (auto& line : year.lines[t])
      if (auto* loan = Item::ExactlyAs<Item::CLoan>(line.get())) Item::BeginLoanRun(*loan, firstYear);
  year.expectedIncomeTotal = 0;
  year.actualIncomeTotal = 0;
}

// One year of a real company: its lines in line type order, then the bank between two passes over
// the surplus rows, so that those rows include the bank's interest.
void ComputeYear(CCompany& company, int y, bool taxExclusive) {
  CYear& year = *company.years[y];
  const CYear* previous = y > 0 ? company.years[y - 1].get() : nullptr;
  const CYear* next = y + 1 < company.YearCount() ? company.years[y + 1].get() : nullptr;
  const YearTotals total(year);

  // 1. Every total starts from zero.
  for (int i = 0; i < kTotalLineCount; ++i) {
    total[i].expected.fill(0);
    total[i].actual.fill(0);
    total[i].percentage.fill(0);
  }

  // 2. The lines, type by type. Income comes first since the other lines take percentages of it.
  const TaxRateTable taxRates(company, year);
  EvaluateOrdinaryLines(company, year, previous, kIncome, total, taxRates, taxExclusive);
  RecountIncomeTotals(year, total[kTotalIncome]);
  for (int t = kDirectCost; t <= kCapitalPayment; ++t)
    EvaluateOrdinaryLines(company, year, previous, t, total, taxRates, taxExclusive);
  for (int p = 0; p < year.LineCount(kTax); ++p)
    Item::ComputeTaxSummary(LineAt<Item::CTaxSum>(year, kTax, p), company.GetTaxType(p),
                            SameLineIn<Item::CTaxSum>(next, kTax, p), total[kTotalTax], taxExclusive,
                            year.startMonth, year.monthCount);
  RunLoans(year, next, kInvestment, Item::LoanTotalsOf(year, kInvestment));
  RunLoans(year, next, kLoan, Item::LoanTotalsOf(year, kLoan));

  // 3. The surplus rows before bank interest.
  ComputeSurplusRows(total);

  // 4. The bank runs on the net cash movement and books its interest.
  if (Item::CBank* bank = year.Bank()) Item::RunBankAccount(*bank, year, SameLineIn<Item::CBank>(next, kBankAccount, 0));

  // 5. The surplus rows again, now with the bank's interest.
  ComputeSurplusRows(total);
}

// Every scenario must hold the same companies and every company the same years, or the copies cannot be
// formed; a workbook that does not fails the pass like a missing lookup. Gives the year count.
int CheckShape(const CTabView& view) {
  const CScenario& weighted = view.GetScenario(-1);
  const int companies = weighted.CompanyCount();
  const int years = weighted.GetCompany(-1).YearCount();
  for (const auto& scenario : view.scenarios) {
    if (scenario->CompanyCount() != companies) ThrowNotFound();
    for (const auto& company : scenario->companies)
      if (company->YearCount() != years) ThrowNotFound();
  }
  return years;
}

// Below this many lines a year, counting every company and copy, a pass is over within half a
// millisecond, and sharing it out costs about as much as it saves.
constexpr std::int64_t kLinesWorthThreads = 3000;

bool WorthThreads(const CTabView& view) {
  const CScenario& weighted = view.GetScenario(-1);
  const CCompany& consolidated = weighted.GetCompany(-1);
  if (consolidated.years.empty()) return false;
  std::int64_t lines = 0;
  for (const auto& list : consolidated.years[0]->lines) lines += static_cast<std::int64_t>(list.size());
  const std::int64_t companies = (view.ScenarioCount() + 1) * (weighted.CompanyCount() + 1);
  return lines * companies >= kLinesWorthThreads;
}

void RecalculateView(CTabView& view) {
  const int years = CheckShape(view);
  const bool taxExclusive = view.taxExclusive != 0;
  const int companies = view.GetScenario(-1).CompanyCount();
  const bool inParallel = WorthThreads(view);
  // Years outermost, so that the copies of a year are formed while every company's figures of it are
  // still at hand; each company still runs its own years in order.
  for (int y = 0; y < years; ++y) {
    ShareOut(view.ScenarioCount() * companies, inParallel, [&](int real) {
      CCompany& company = view.GetScenario(real / companies).GetCompany(real % companies);
      // A year starts afresh just before the year before it runs, since that year carries its closing
      // balances and late tax settlements into it.
      if (y == 0) BeginYear(*company.years[0], true);
      if (y + 1 < years) BeginYear(*company.years[y + 1], false);
      ComputeYear(company, y, taxExclusive);
    });
    GatherCopies(view, y, inParallel);
  }
}

}  // namespace

void CPERT::Recalculate() {
  for (auto& view : views) {
    try {
      RecalculateView(*view);
    } catch (const ModelError&) {
      // A workbook whose copies differ in shape cannot be consolidated; the figures computed so far stay.
    }
  }
}

}  // namespace Database
