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

// Whether every lane lies within ±2^53, where a double holds every whole number. For two such figures
// the product of their doubles is the exact product rounded once, as PercentOf converts it.
VANTRELL_WIDE __mmask8 HeldExactly(__m256i figures) {
  constexpr long long kExact = 1LL << 53;
  const __m256i shifted = _mm256_add_epi64(figures, _mm256_set1_epi64x(kExact));
  return _mm256_cmple_epu64_mask(shifted, _mm256_set1_epi64x(2 * kExact));
}

VANTRELL_WIDE __m256i Load(const Money* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }
VANTRELL_WIDE void Store(Money* at, __m256i value) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), value); }

// Every figure is checked before anything is written, so that a step past 2^53 is left whole to the
// plain form.
VANTRELL_WIDE bool RaiseOnVectors(const TaxStep& step, Months<Money>& raised, Months<Money>& summary) {
  const bool onRaised = step.compound && !step.first;
  __m256i amounts[Wide::kChunks];
  __m256i rates[Wide::kChunks];
  __mmask8 held = 0x0F;
  for (int chunk = 0; chunk < Wide::kChunks; ++chunk) {
    const int start = chunk * Wide::kLanes;
    amounts[chunk] = Load(step.base->data() + start);
    if (onRaised) amounts[chunk] = _mm256_add_epi64(amounts[chunk], Load(raised.data() + start));
    rates[chunk] = Load(step.percentages->data() + start);
    held &= HeldExactly(amounts[chunk]) & HeldExactly(rates[chunk]);
  }
  if (held != 0x0F) return false;
  for (int chunk = 0; chunk < Wide::kChunks; ++chunk) {
    const int start = chunk * Wide::kLanes;
    const __m256d product = _mm256_mul_pd(_mm256_cvtepi64_pd(amounts[chunk]), _mm256_cvtepi64_pd(rates[chunk]));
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
