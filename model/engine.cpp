// The engine pass: every line of every real company of every real scenario is computed year by year,
// and each year is then consolidated into its scenario's consolidated company and into the weighted
// scenario. The pass keeps nothing between runs and allocates nothing.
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
#include "model/pert.h"
#include "model/tax_rate_table.h"
#include "model/tax_summary.h"
#include "model/tax_sum.h"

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
void Prefetch(const CBaseItem* line, std::size_t bytes) {
  const char* start = reinterpret_cast<const char*>(line);
  for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(start + offset);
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
    if (p + kPrefetchDistance < count) Prefetch(lines[p + kPrefetchDistance].get(), sizeof(CItem));
    if (p + kPrefetchDistance < previousCount) Prefetch((*previousLines)[p + kPrefetchDistance].get(), sizeof(CItem));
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
    if (p + 1 < count) Prefetch(year.lines[lineType][p + 1].get(), sizeof(Item::CLoan));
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

// A real company's year as one copy takes it. Its lines go in with ten times their figures, one extra
// digit that the rounding of the copy takes away, weighted by lineFactor and share in mode. Its income
// totals carry no extra digit: each adds trunc(total × weight × factor / divisor), the order in which
// the figures were always multiplied.
struct Source {
  const CYear* year;
  double lineFactor;
  double share;
  WeightingMode mode;
  bool takes;  // false when the scenario weights sum to 0: the weighted copies stay zero
  double weight;
  double factor;
  double divisor;
};

void GatherIncomeTotals(CYear& copy, std::span<const Source> sources, Item::GatherPart part) {
  for (Money CYear::*total : {&CYear::expectedIncomeTotal, &CYear::actualIncomeTotal}) {
    if (part.first) copy.*total = 0;
    for (const Source& source : sources)
      if (source.takes)
        copy.*total += Database::TruncatedCents(static_cast<double>(source.year->*total) * source.weight *
                                                source.factor / source.divisor);
  }
}

// Not prefetched: the sources are the lines the year's run has just computed, and the lines of a list lie
// in order, so that asking for them ahead only took time.
void GatherLines(CYear& copy, std::span<const Source> sources, Item::GatherPart part, bool firstYear) {
  constexpr double kRoundedToCents = 0.1;
  for (int t = kIncome; t <= kTotal; ++t) {
    int count = 0;
    for (const Source& source : sources) count = std::max(count, source.year->LineCount(t));
    if (copy.LineCount(t) < count) ThrowNotFound();
    for (int p = 0; p < count; ++p) {
      std::array<Item::CopySource, Item::kMaxSourcesAtOnce> lines;
      std::size_t taken = 0;
      for (const Source& source : sources) {
        const LineList& from = source.year->lines[t];
        if (p < static_cast<int>(from.size()))
          lines[taken++] = {from[p].get(), source.lineFactor, source.share, source.mode, source.takes};
      }
      copy.lines[t][p]->GatherFrom(std::span(lines).first(taken), part, firstYear, kRoundedToCents);
    }
  }
}

// Forms a copy's year from its sourceCount sources, source i being sourceAt(i), a bounded number at a
// time so that nothing is allocated.
template <class SourceAt>
void GatherYear(CYear& copy, int sourceCount, SourceAt sourceAt, bool firstYear) {
  std::array<Source, Item::kMaxSourcesAtOnce> batch;
  for (int done = 0; done < sourceCount;) {
    const int size = std::min(static_cast<int>(batch.size()), sourceCount - done);
    for (int i = 0; i < size; ++i) batch[i] = sourceAt(done + i);
    const Item::GatherPart part{done == 0, done + size == sourceCount};
    GatherIncomeTotals(copy, std::span(batch).first(size), part);
    GatherLines(copy, std::span(batch).first(size), part, firstYear);
    done += size;
  }
}

// The copies of a year, once every real company has run it: each scenario's consolidated company takes
// that scenario's companies by their factors; each company of the weighted scenario takes that company
// of every scenario by the scenarios' weights, its actual figures from the first scenario alone, since
// actuals do not depend on the scenario; the weighted scenario's consolidated company takes every real
// company by both. A copy that takes from nothing is left as it is, so repeated passes cannot wear it
// away.
void GatherCopies(CTabView& view, int y) {
  constexpr double kExtraDigit = 10.0;
  CScenario& weighted = view.GetScenario(-1);
  const int scenarios = view.ScenarioCount();
  const int companies = weighted.CompanyCount();
  std::int64_t weightSum = 0;
  for (int j = 0; j < scenarios; ++j) weightSum += view.GetScenario(j).weight;
  const bool takes = weightSum != 0;
  const double divisor = static_cast<double>(weightSum);
  auto year = [&](int j, int k) -> const CYear& { return view.GetScenario(j).GetCompany(k).GetYear(y); };
  auto factor = [&](int j, int k) { return view.GetScenario(j).GetCompany(k).consolidationFactor; };
  auto weight = [&](int j) { return static_cast<double>(view.GetScenario(j).weight); };
  auto share = [&](int j) { return takes ? weight(j) / divisor : 0.0; };
  const bool firstYear = y == 0;

  for (int j = 0; j < scenarios; ++j)
    GatherYear(view.GetScenario(j).GetCompany(-1).GetYear(y), companies, [&](int k) {
      return Source{&year(j, k), kExtraDigit * factor(j, k), 1.0, kWeightActualByFactor, true, 1.0, factor(j, k), 1.0};
    }, firstYear);
  for (int k = 0; k < companies; ++k)
    GatherYear(weighted.GetCompany(k).GetYear(y), scenarios, [&](int j) {
      return Source{&year(j, k), kExtraDigit, share(j), j == 0 ? kWeightActualByFactor : kWeightExpectedOnly,
                    takes, weight(j), 1.0, divisor};
    }, firstYear);
  GatherYear(weighted.GetCompany(-1).GetYear(y), scenarios * companies, [&](int i) {
    const int j = i / companies;
    const int k = i % companies;
    return Source{&year(j, k), kExtraDigit * factor(j, k), share(j), kWeightActualByShare, takes, weight(j),
                  factor(j, k), divisor};
  }, firstYear);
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

void RecalculateView(CTabView& view) {
  const int years = CheckShape(view);
  const bool taxExclusive = view.taxExclusive != 0;
  // Years outermost, so that the copies of a year are formed while every company's figures of it are
  // still at hand; each company still runs its own years in order.
  for (int y = 0; y < years; ++y) {
    for (int j = 0; j < view.ScenarioCount(); ++j) {
      CScenario& scenario = view.GetScenario(j);
      for (int k = 0; k < scenario.CompanyCount(); ++k) {
        CCompany& company = scenario.GetCompany(k);
        // A year starts afresh just before the year before it runs, since that year carries its closing
        // balances and late tax settlements into it.
        if (y == 0) BeginYear(*company.years[0], true);
        if (y + 1 < years) BeginYear(*company.years[y + 1], false);
        ComputeYear(company, y, taxExclusive);
      }
    }
    GatherCopies(view, y);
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
