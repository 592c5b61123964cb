/*
 * Works out one tax step for twelve months in both halves, adding each month's tax to the summary
 * and to the tax raised so far. RaiseTaxOfMonths tries the vector form first; that returns false,
 * having written nothing, when it is unavailable or a figure is too large, and the plain form then
 * does the whole step. Exactly one form may write, since a step done twice would add its tax to
 * the summary twice.
 */
#include "model/tax_months.h"

#include "model/wide_months.h"

namespace Item {

void RaiseTaxOfMonthsPlain(const TaxStep& step) {
  // A compound step also taxes the tax raised before it. With a base of 10000, a first step of 10
  // percent raises 1000; a compound second step of 5 percent takes 5 percent of 11000, which is
  // 550, and otherwise 500.
  const bool onRaised = step.compound && !step.first;
  for (const TaxHalf& half : step.halves)
    for (int m = 0; m < 12; ++m) {
      Months<Money>& raised = *half.raised;
      const Money tax = Database::PercentOf((*half.base)[m] + (onRaised ? raised[m] : 0), (*step.percentages)[m]);
      (*half.summary)[m] += tax;
      // The first step overwrites, so whatever raised held before does not matter.
      raised[m] = step.first ? tax : raised[m] + tax;
    }
}

#ifdef VANTRELL_WIDE_MONTHS

namespace {

using Wide::Load;
using Wide::Store;

constexpr int kHalves = 2;

// Every figure of both halves is checked before anything is written, so that a step with a figure past
// ±2^51 is left whole to the plain form. The percentages are read once for both.
VANTRELL_WIDE bool RaiseOnVectors(const TaxStep& step) {
  const bool onRaised = step.compound && !step.first;
  __m256i rates[Wide::kChunks];
  __m256i amounts[kHalves][Wide::kChunks];
  // Gathers the bits of all shifted percentages and amounts, so that one test covers every figure.
  __m256i seen = _mm256_setzero_si256();
#pragma GCC unroll 3
  for (int chunk = 0; chunk < Wide::kChunks; ++chunk) {
    rates[chunk] = Wide::ShiftedNarrow(Load(step.percentages->data() + chunk * Wide::kLanes));
    seen = _mm256_or_si256(seen, rates[chunk]);
  }
#pragma GCC unroll 2
  for (int h = 0; h < kHalves; ++h) {
    const TaxHalf& half = step.halves[h];
#pragma GCC unroll 3
    for (int chunk = 0; chunk < Wide::kChunks; ++chunk) {
      const int start = chunk * Wide::kLanes;
      __m256i amount = Load(half.base->data() + start);
      if (onRaised) amount = _mm256_add_epi64(amount, Load(half.raised->data() + start));
      // Kept for the second pass, which then needs neither to load the base again nor to add the
      // raised tax to it.
      amounts[h][chunk] = Wide::ShiftedNarrow(amount);
      seen = _mm256_or_si256(seen, amounts[h][chunk]);
    }
  }
  // Nothing has been stored yet at this point, so the plain form can start from unchanged figures.
  if (Wide::PastNarrow(seen)) return false;
#pragma GCC unroll 2
  for (int h = 0; h < kHalves; ++h) {
    const TaxHalf& half = step.halves[h];
#pragma GCC unroll 3
    for (int chunk = 0; chunk < Wide::kChunks; ++chunk) {
      const int start = chunk * Wide::kLanes;
      const __m256i tax = Wide::PercentOf(amounts[h][chunk], rates[chunk]);
      Store(half.summary->data() + start, _mm256_add_epi64(Load(half.summary->data() + start), tax));
      Store(half.raised->data() + start, step.first ? tax : _mm256_add_epi64(Load(half.raised->data() + start), tax));
    }
  }
  return true;
}

}  // namespace

bool RaiseTaxOfMonthsWide(const TaxStep& step) { return Wide::Available() && RaiseOnVectors(step); }

#else

bool RaiseTaxOfMonthsWide(const TaxStep&) { return false; }

#endif

void RaiseTaxOfMonths(const TaxStep& step) {
  if (!RaiseTaxOfMonthsWide(step)) RaiseTaxOfMonthsPlain(step);
}

}  // namespace Item
