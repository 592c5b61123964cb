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
VANTRELL_WIDE __mmask8 HeldExactly(__m512i figures) {
  constexpr long long kExact = 1LL << 53;
  const __m512i shifted = _mm512_add_epi64(figures, _mm512_set1_epi64(kExact));
  return _mm512_cmple_epu64_mask(shifted, _mm512_set1_epi64(2 * kExact));
}

// The months of one chunk, loaded: the taxed amounts and the percentages.
struct Chunk {
  __m512i amounts;
  __m512i rates;
};

VANTRELL_WIDE Chunk LoadChunk(const TaxStep& step, const Months<Money>& raised, int start, __mmask8 lanes) {
  __m512i amounts = _mm512_maskz_loadu_epi64(lanes, step.base->data() + start);
  if (step.compound && !step.first)
    amounts = _mm512_add_epi64(amounts, _mm512_maskz_loadu_epi64(lanes, raised.data() + start));
  return {amounts, _mm512_maskz_loadu_epi64(lanes, step.percentages->data() + start)};
}

VANTRELL_WIDE void RaiseChunk(const Chunk& chunk, bool first, Money* raised, Money* summary, __mmask8 lanes) {
  const __m512d product = _mm512_mul_pd(_mm512_cvtepi64_pd(chunk.amounts), _mm512_cvtepi64_pd(chunk.rates));
  const __m512i tax = Wide::HeldTruncation(_mm512_mul_pd(product, _mm512_set1_pd(0.0001)));
  _mm512_mask_storeu_epi64(summary, lanes, _mm512_add_epi64(_mm512_maskz_loadu_epi64(lanes, summary), tax));
  const __m512i before = first ? _mm512_setzero_si512() : _mm512_maskz_loadu_epi64(lanes, raised);
  _mm512_mask_storeu_epi64(raised, lanes, _mm512_add_epi64(before, tax));
}

// Every figure is checked before anything is written, so that a step past 2^53 is left whole to the
// plain form.
VANTRELL_WIDE bool RaiseOnVectors(const TaxStep& step, Months<Money>& raised, Months<Money>& summary) {
  const Chunk low = LoadChunk(step, raised, Wide::kChunkStart[0], Wide::kChunkLanes[0]);
  const Chunk high = LoadChunk(step, raised, Wide::kChunkStart[1], Wide::kChunkLanes[1]);
  const __mmask8 held = HeldExactly(low.amounts) & HeldExactly(low.rates) & HeldExactly(high.amounts) &
                        HeldExactly(high.rates);
  if (held != 0xFF) return false;
  RaiseChunk(low, step.first, raised.data(), summary.data(), Wide::kChunkLanes[0]);
  RaiseChunk(high, step.first, raised.data() + 8, summary.data() + 8, Wide::kChunkLanes[1]);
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
