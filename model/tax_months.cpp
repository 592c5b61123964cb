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

// All ones in each lane past ±2^53. Within it a double holds every whole number, and the product of two
// such figures' doubles is the exact product rounded once, as PercentOf converts it.
VANTRELL_WIDE __m256i OutsideExact(__m256i figures) {
  constexpr long long kExact = 1LL << 53;
  return _mm256_or_si256(_mm256_cmpgt_epi64(figures, _mm256_set1_epi64x(kExact)),
                         _mm256_cmpgt_epi64(_mm256_set1_epi64x(-kExact), figures));
}

using Wide::Load;
using Wide::Store;

// Every figure is checked before anything is written, so that a step past 2^53 is left whole to the
// plain form. With no figure past it, every product is a number.
VANTRELL_WIDE bool RaiseOnVectors(const TaxStep& step, Months<Money>& raised, Months<Money>& summary) {
  const bool onRaised = step.compound && !step.first;
  __m256i amounts[Wide::kChunks];
  __m256i rates[Wide::kChunks];
  __m256i outside = _mm256_setzero_si256();
  for (int chunk = 0; chunk < Wide::kChunks; ++chunk) {
    const int start = chunk * Wide::kLanes;
    amounts[chunk] = Load(step.base->data() + start);
    if (onRaised) amounts[chunk] = _mm256_add_epi64(amounts[chunk], Load(raised.data() + start));
    rates[chunk] = Load(step.percentages->data() + start);
    outside = _mm256_or_si256(outside, _mm256_or_si256(OutsideExact(amounts[chunk]), OutsideExact(rates[chunk])));
  }
  if (!_mm256_testz_si256(outside, outside)) return false;
  for (int chunk = 0; chunk < Wide::kChunks; ++chunk) {
    const int start = chunk * Wide::kLanes;
    const __m256d product = _mm256_mul_pd(Wide::ToDoubles(amounts[chunk]), Wide::ToDoubles(rates[chunk]));
    const __m256i tax = Wide::HeldTruncation(_mm256_mul_pd(product, _mm256_set1_pd(0.0001)));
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
