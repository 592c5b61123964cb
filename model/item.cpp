#include "model/item.h"

#include <cmath>
#include <string>

#include "model/company.h"
#include "model/line_types.h"
#include "model/percentage_months.h"
#include "model/tax_months.h"
#include "model/tax_rate_table.h"
#include "model/tax_sum.h"
#include "model/year.h"

namespace Item {

std::int32_t DirectionOf(int lineType) {
  switch (lineType) {
    case Database::kDirectCost:
    case Database::kExpense:
    case Database::kCapitalExpense:
    case Database::kCapitalPayment:
    case Database::kLoan:
      return -1;
    case Database::kTax:
    case Database::kBankAccount:
      return 0;
    default:
      return 1;
  }
}

namespace {

// into += from, month by month. A line is never its own total, so that the two do not overlap and the
// months can be added on vectors.
void AddMonths(Months<Money>& __restrict into, const Months<Money>& __restrict from) {
  for (int m = 0; m < 12; ++m) into[m] += from[m];
}

// An amount of the line: copied with its half, cleared with its part and on the copies, weighted.
constexpr unsigned kAmount = kCopiedByMonth | kClearedByMonth | kClearedWithPart | kClearedForCopies | kWeighted;

constexpr Field<CItem, Months<Money>> kFigures[] = {
    {&CItem::expected, Half::kExpected, kAmount | kCopiedAsExpected, &CItem::actual},
    {&CItem::actual, Half::kActual, kAmount | kCopiedWithActuals},
    // The percentage goes with the expected part of a month; a copy keeps it even where the expected
    // figures become entered ones.
    {&CItem::percentage, Half::kExpected, kCopiedAsSetting | kCopiedByMonth | kClearedByMonth | kClearedWithPart},
};
// A copy of the actual figures as expected ones makes every month entered; clearing keeps the mode.
static_assert(kModeEntered == 0, "a copy clears the mode of a month to an entered one");
constexpr Field<CItem, Months<std::int32_t>> kMonthCodes[] = {
    {&CItem::mode, Half::kExpected, kCopiedAsExpected | kCopiedByMonth},
};
// Set from the line type and kept.
constexpr Field<CItem, std::int32_t> kSettings[] = {
    {&CItem::direction, Half::kNeither, 0},
};

constexpr FieldTable<CItem> kFields{.figures = kFigures,
                                   .monthCodes = kMonthCodes,
                                   .switches = kLineHidden<CItem>,
                                   .settings = kSettings,
                                   .texts = kLineName<CItem>};

}  // namespace

const FieldTable<CItem>& CItem::Fields() { return kFields; }

int CItem::CopyLineFrom(const CBaseItem& source, Database::CopyMode copyMode, bool copyActuals, bool full) {
  if (CTabledLine::CopyLineFrom(source, copyMode, copyActuals, full) != 0) return 1;
  taxChoices = static_cast<const CItem&>(source).taxChoices;
  return 0;
}

Money CItem::AddExpectedTo(Months<Money>& sums) const {
  Money total = 0;
  for (int m = 0; m < 12; ++m) {
    sums[m] += expected[m];
    total += expected[m];
  }
  return total;
}

Money CItem::ActualTotal() const {
  Money total = 0;
  for (Money amount : actual) total += amount;
  return total;
}

double CItem::TaxFactor(const Database::CCompany& company, int calendarYear, int calendarMonth) const {
  double factor = 1.0;
  for (int i = 0; i < static_cast<int>(taxChoices.size()); ++i) {
    const Database::CTaxSetup* taxType = company.GetTaxType(i);
    const Database::CTaxRate* rate = taxType ? taxType->GetRate(taxChoices[i]) : nullptr;
    if (!rate) continue;
    const double r = static_cast<double>(rate->Lookup(calendarYear, calendarMonth)) * 0.0001;
    factor = taxType->compound ? factor * (1.0 + r) : factor + r;
  }
  return factor;
}

namespace {

// A figure carries an exact value only where that value is no whole cent; a smaller difference is left
// over from the double arithmetic and changes no conversion.
constexpr double kWholeCent = 1e-3;

// Whether value, rounded to the nearest cent, is cents and is not those cents themselves.
bool RoundsTo(double value, Money cents) {
  const double off = std::fabs(value - static_cast<double>(cents));
  return off > kWholeCent && off <= 0.5 && Database::NearestCents(value) == cents;
}

double ExactOf(Money cents, const Months<double>* exact, int month) {
  return exact && RoundsTo((*exact)[month], cents) ? (*exact)[month] : static_cast<double>(cents);
}

// Every figure of a file is read through here: a first pass without branches finds whether any value
// is off its cents at all, which in a file of whole cents none is.
bool AnyRoundsTo(const Months<double>& values, const Months<Money>& cents) {
  bool off = false;
  for (int m = 0; m < 12; ++m) off |= std::fabs(values[m] - static_cast<double>(cents[m])) > kWholeCent;
  if (!off) return false;
  for (int m = 0; m < 12; ++m)
    if (RoundsTo(values[m], cents[m])) return true;
  return false;
}

}  // namespace

double CItem::ExactExpected(int month) const {
  return ExactOf(expected[month], exactFigures ? &exactFigures->expected : nullptr, month);
}

double CItem::ExactActual(int month) const {
  return ExactOf(actual[month], exactFigures ? &exactFigures->actual : nullptr, month);
}

void CItem::KeepExactFigures(const Months<double>& expectedCents, const Months<double>& actualCents) {
  if (AnyRoundsTo(expectedCents, expected) || AnyRoundsTo(actualCents, actual))
    exactFigures = std::make_shared<const ExactFigures>(ExactFigures{expectedCents, actualCents});
  else
    exactFigures.reset();
}

// A figure converts from its exact value and rounds to the nearest cent, keeping the exact result: a
// switch and a switch back, with no figure edited between them, give every figure as it was typed.
void CItem::ConvertTaxMode(bool toExclusive, const Database::CCompany& company, const Database::CYear& year) {
  ExactFigures converted;
  for (int m = 0; m < 12; ++m) {
    converted.expected[m] = static_cast<double>(expected[m]);
    converted.actual[m] = static_cast<double>(actual[m]);
  }
  for (int k = 0; k < year.monthCount; ++k) {
    const int m = year.MonthAt(k);
    const double f = TaxFactor(company, year.CalendarYearAt(k), m);
    converted.expected[m] = toExclusive ? ExactExpected(m) / f : ExactExpected(m) * f;
    converted.actual[m] = toExclusive ? ExactActual(m) / f : ExactActual(m) * f;
    expected[m] = Database::NearestCents(converted.expected[m]);
    actual[m] = Database::NearestCents(converted.actual[m]);
  }
  KeepExactFigures(converted.expected, converted.actual);
}

bool CItem::MoveTaxChoice(int from, int after) {
  const int count = static_cast<int>(taxChoices.size());
  if (from < 0 || from >= count) return true;
  if (after == from) return false;
  const std::int32_t choice = taxChoices[from];
  const bool afterExists = after >= 0 && after < count;
  taxChoices.erase(taxChoices.begin() + from);
  const int insertAt = !afterExists ? 0 : (after < from ? after + 1 : after);
  taxChoices.insert(taxChoices.begin() + insertAt, choice);
  return false;
}

bool CItem::AppendTaxChoice() {
  taxChoices.push_back(-1);
  return false;
}

bool CItem::RemoveTaxChoice(int taxIndex) {
  if (taxIndex < 0 || taxIndex >= static_cast<int>(taxChoices.size())) return true;
  taxChoices.erase(taxChoices.begin() + taxIndex);
  return false;
}

bool CItem::ClearTaxChoiceIf(int taxIndex, int rate) {
  if (taxIndex < 0 || taxIndex >= static_cast<int>(taxChoices.size())) return true;
  if (taxChoices[taxIndex] == rate) taxChoices[taxIndex] = -1;
  return false;
}

bool CItem::SetTaxChoice(int taxIndex, int rate) {
  if (taxIndex < 0 || taxIndex >= static_cast<int>(taxChoices.size())) return true;
  taxChoices[taxIndex] = rate;
  return false;
}

void CItem::SetMonth(int month, Money expectedAmount, Money actualAmount, Rate percent, std::int32_t monthMode) {
  expected[month] = expectedAmount;
  actual[month] = actualAmount;
  percentage[month] = percent;
  mode[month] = monthMode;
}

void CItem::FlipSign() {
  direction = -direction;
  for (int m = 0; m < 12; ++m) {
    expected[m] = -expected[m];
    actual[m] = -actual[m];
    percentage[m] = -percentage[m];
  }
}

void CItem::MergeFrom(const CItem& other) {
  for (int m = 0; m < 12; ++m) {
    expected[m] += other.expected[m];
    actual[m] += other.actual[m];
    percentage[m] += other.percentage[m];
  }
}

void CItem::Evaluate(const Evaluation& in) {
  if (hidden) return;
  FillPercentageMonths(in);
  AddMonths(in.sectionTotal->expected, expected);
  AddMonths(in.sectionTotal->actual, actual);
  RaiseTax(in);
}

void CItem::FillPercentageMonths(const Evaluation& in) {
  ApplyMonthPercentages(expected, percentage, mode,
                        {in.incomeTotal ? &in.incomeTotal->expected : nullptr,
                         in.previous ? &in.previous->expected : nullptr, in.previous ? &in.previous->actual : nullptr});
}

void CItem::RaiseTax(const Evaluation& in) const {
  if (in.taxRates) return RaiseTax(in.taxExclusive, *in.taxRates);
  RaiseTax(in.taxExclusive, Database::TaxRateTable(*in.company, *in.year));
}

// Tax is raised on the exclusive amounts; a compound tax type also taxes the tax of the types before it.
// Every array here is by calendar month.
void CItem::RaiseTax(bool taxExclusive, const Database::TaxRateTable& rates) const {
  const int choices = static_cast<int>(taxChoices.size());
  Months<Rate> spare;
  const Months<Money>* baseActual = &actual;
  const Months<Money>* baseExpected = &expected;
  Months<Money> exclusiveActual;
  Months<Money> exclusiveExpected;
  if (!taxExclusive) {
    // The factor of each month: 1 plus each chosen rate, compounded where the tax type says so.
    Months<double> factor;
    factor.fill(1.0);
    for (int i = 0; i < choices; ++i) {
      if (!rates.HasRate(i, taxChoices[i])) continue;
      const Months<Rate>& percentages = rates.Percentages(i, taxChoices[i], spare);
      const bool compound = rates.Compound(i);
      for (int m = 0; m < 12; ++m) {
        const double r = static_cast<double>(percentages[m]) * 0.0001;
        factor[m] = compound ? factor[m] * (1.0 + r) : factor[m] + r;
      }
    }
    for (int m = 0; m < 12; ++m) {
      exclusiveActual[m] = Database::TruncatedCents(static_cast<double>(actual[m]) / factor[m]);
      exclusiveExpected[m] = Database::TruncatedCents(static_cast<double>(expected[m]) / factor[m]);
    }
    baseActual = &exclusiveActual;
    baseExpected = &exclusiveExpected;
  }
  // The tax of the types raised so far, which a compound type adds to its base; set by the first type
  // raised rather than cleared up front, since most lines choose a single rate.
  Months<Money> raisedActual;
  Months<Money> raisedExpected;
  bool first = true;
  const bool sales = direction >= 1;
  for (int i = 0; i < choices; ++i) {
    CTaxSum* summary = rates.Summary(i);
    if (!rates.HasRate(i, taxChoices[i]) || !summary) continue;
    const Months<Rate>& percentages = rates.Percentages(i, taxChoices[i], spare);
    const bool compound = rates.Compound(i);
    const TaxHalf actualHalf{baseActual, &raisedActual,
                             sales ? &summary->actualTaxOnSales : &summary->actualTaxOnExpenses};
    const TaxHalf expectedHalf{baseExpected, &raisedExpected,
                               sales ? &summary->expectedTaxOnSales : &summary->expectedTaxOnExpenses};
    RaiseTaxOfMonths({&percentages, compound, first, {actualHalf, expectedHalf}});
    first = false;
  }
}

}  // namespace Item
