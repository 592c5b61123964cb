#include "model/tax_months.h"

#include "model/wide_months.h"

namespace Item {

void RaiseTaxOfMonthsPlain(const TaxStep& step, Months<Money>& raised, Months<Money>& summary) {
  const bool onRaised = step.compound && !step.first;
  for (int m = 0; m < 12; ++m) {
    const Money tax = Database::PercentOf((*step.base)[m] + (onRaised ? raised[m] : 0), (*step.percentages)[m]);
    summary[m] += tax;
    raised[m] = step.first ? tax : raised[m] + tax;
  }
}

#ifdef VANTRELL_WIDE_MONTHS

namespace {

using Wide::Load;
using Wide::Store;

// Every figure is checked before anything is written, so that a step with a figure past ±2^51 is left
// whole to the plain form.
VANTRELL_WIDE bool RaiseOnVectors(const TaxStep& step, Months<Money>& raised, Months<Money>& summary) {
  const bool onRaised = step.compound && !step.first;
  __m256i amounts[Wide::kChunks];
  __m256i rates[Wide::kChunks];
  __m256i seen = _mm256_setzero_si256();
#pragma GCC unroll 3
  for (int chunk = 0; chunk < Wide::kChunks; ++chunk) {
    const int start = chunk * Wide::kLanes;
    amounts[chunk] = Load(step.base->data() + start);
    if (onRaised) amounts[chunk] = _mm256_add_epi64(amounts[chunk], Load(raised.data() + start));
    amounts[chunk] = Wide::ShiftedNarrow(amounts[chunk]);
    rates[chunk] = Wide::ShiftedNarrow(Load(step.percentages->data() + start));
    seen = _mm256_or_si256(seen, _mm256_or_si256(amounts[chunk], rates[chunk]));
  }
  if (Wide::PastNarrow(seen)) return false;
#pragma GCC unroll 3
  for (int chunk = 0; chunk < Wide::kChunks; ++chunk) {
    const int start = chunk * Wide::kLanes;
    const __m256i tax = Wide::PercentOf(amounts[chunk], rates[chunk]);
    Store(summary.data() + start, _mm256_add_epi64(Load(summary.data() + start), tax));
    Store(raised.data() + start, step.first ? tax : _mm256_add_epi64(Load(raised.data() + start), tax));
  }
  return true;
}

}  // namespace

bool RaiseTaxOfMonthsWide(const TaxStep& step, Months<Money>& raised, Months<Money>& summary) {
  return Wide::Available() && RaiseOnVectors(step, raised, summary);
}

#else

bool RaiseTaxOfMonthsWide(const TaxStep&, Months<Money>&, Months<Money>&) { return false; }

#endif

void RaiseTaxOfMonths(const TaxStep& step, Months<Money>& raised, Months<Money>& summary) {
  if (!RaiseTaxOfMonthsWide(step, raised, summary)) RaiseTaxOfMonthsPlain(step, raised, summary);
}

}  // namespace Item
