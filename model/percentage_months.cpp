/*
 * Gives each month whose mode takes a percentage a new expected figure worked out from a base
 * amount, and leaves the other months alone. ApplyMonthPercentages returns early when all twelve
 * modes are 0; otherwise it tries the vector form and, when that returns false, goes month by
 * month. The fallback still finds the original figures because the vector form refuses before its
 * first store. Without VANTRELL_WIDE_MONTHS the vector form is a stub that refuses every line.
 */
#include "model/percentage_months.h"

#include <cstring>

#include "model/item.h"
#include "model/wide_months.h"

namespace Item {

namespace {

// The default stands for kModeOfPreviousActual only because the caller has asked TakesPercentage
// first. A new percentage mode needs a place in both functions, and in the vector form.
const Months<Money>* BaseOf(std::int32_t monthMode, const PercentageBases& bases) {
  switch (monthMode) {
    case kModeOfIncome:
      return bases.income;
    case kModeOfPreviousExpected:
      return bases.previousExpected;
    default:
      return bases.previousActual;
  }
}

bool TakesPercentage(std::int32_t monthMode) {
  return monthMode == kModeOfIncome || monthMode == kModeOfPreviousExpected || monthMode == kModeOfPreviousActual;
}

}  // namespace

void ApplyMonthPercentagesPlain(Months<Money>& expected, const Months<Rate>& percentage,
                                const Months<std::int32_t>& mode, const PercentageBases& bases) {
  for (int m = 0; m < 12; ++m) {
    if (!TakesPercentage(mode[m])) continue;
    const Months<Money>* base = BaseOf(mode[m], bases);
    // A missing base overwrites the month with 0 instead of keeping its figure: 500 under
    // kModeOfIncome becomes 0 when income is null.
    expected[m] = base ? Database::PercentOf((*base)[m], percentage[m]) : 0;
  }
}

#ifdef VANTRELL_WIDE_MONTHS

namespace {

// Where a lane's mode is monthMode, the base's figure; elsewhere what was chosen before. A base that is
// not there gives 0, which is also every percentage of 0.
VANTRELL_WIDE __m256i Choose(__m256i chosen, __m256i modes, std::int32_t monthMode, const Months<Money>* base,
                             int start) {
  if (!base) return chosen;
  const __m256i here = _mm256_cmpeq_epi64(modes, _mm256_set1_epi64x(monthMode));
  return _mm256_blendv_epi8(chosen, Wide::Load(base->data() + start), here);
}

// Every figure is checked before anything is written, so that a line with one past ±2^51 is left whole
// to the plain form.
VANTRELL_WIDE bool ApplyOnVectors(Months<Money>& expected, const Months<Rate>& percentage,
                                  const Months<std::int32_t>& mode, const PercentageBases& bases) {
  __m256i figures[Wide::kChunks];
  __m256i rates[Wide::kChunks];
  __m256i taken[Wide::kChunks];
  // Collects the shifted bits of all twelve chosen figures and all twelve rates, for one range
  // test after the loop. Rates count even in months that take no percentage, so an outsized one
  // there also sends the line to the plain form.
  __m256i seen = _mm256_setzero_si256();
#pragma GCC unroll 3
  for (int chunk = 0; chunk < Wide::kChunks; ++chunk) {
    const int start = chunk * Wide::kLanes;
    const __m256i modes = _mm256_cvtepi32_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(mode.data() + start)));
    __m256i chosen = _mm256_setzero_si256();
    chosen = Choose(chosen, modes, kModeOfIncome, bases.income, start);
    chosen = Choose(chosen, modes, kModeOfPreviousExpected, bases.previousExpected, start);
    chosen = Choose(chosen, modes, kModeOfPreviousActual, bases.previousActual, start);
    // The modes that take a percentage are 1 to 3.
    taken[chunk] = _mm256_and_si256(_mm256_cmpgt_epi64(modes, _mm256_setzero_si256()),
                                    _mm256_cmpgt_epi64(_mm256_set1_epi64x(kModeOfPreviousActual + 1), modes));
    figures[chunk] = Wide::ShiftedNarrow(chosen);
    rates[chunk] = Wide::ShiftedNarrow(Wide::Load(percentage.data() + start));
    seen = _mm256_or_si256(seen, _mm256_or_si256(figures[chunk], rates[chunk]));
  }
  if (Wide::PastNarrow(seen)) return false;
#pragma GCC unroll 3
  for (int chunk = 0; chunk < Wide::kChunks; ++chunk) {
    const int start = chunk * Wide::kLanes;
    const __m256i percent = Wide::PercentOf(figures[chunk], rates[chunk]);
    const __m256i kept = Wide::Load(expected.data() + start);
    // Four months are stored at a time, so those not taken must get their old figure back here.
    Wide::Store(expected.data() + start, _mm256_blendv_epi8(kept, percent, taken[chunk]));
  }
  return true;
}

}  // namespace

bool ApplyMonthPercentagesWide(Months<Money>& expected, const Months<Rate>& percentage,
                               const Months<std::int32_t>& mode, const PercentageBases& bases) {
  // Available is asked first, so that no vector instruction runs on a processor lacking them.
  return Wide::Available() && ApplyOnVectors(expected, percentage, mode, bases);
}

#else

bool ApplyMonthPercentagesWide(Months<Money>&, const Months<Rate>&, const Months<std::int32_t>&,
                               const PercentageBases&) {
  return false;
}

#endif

void ApplyMonthPercentages(Months<Money>& expected, const Months<Rate>& percentage, const Months<std::int32_t>& mode,
                           const PercentageBases& bases) {
  // Most lines are entered in every month: their modes, read eight bytes at a time, are all 0.
  static_assert(kModeEntered == 0);
  std::uint64_t joined = 0;
#pragma GCC unroll 6
  for (int m = 0; m < 12; m += 2) {
    std::uint64_t pair = 0;
    // Each copy covers two 32-bit modes, the last one months 10 and 11; memcpy reads them without
    // breaking the aliasing rules.
    std::memcpy(&pair, mode.data() + m, sizeof pair);
    joined |= pair;
  }
  if (joined == 0) return;
  if (!ApplyMonthPercentagesWide(expected, percentage, mode, bases))
    ApplyMonthPercentagesPlain(expected, percentage, mode, bases);
}

}  // namespace Item
