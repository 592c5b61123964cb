#include "model/weighted_months.h"

#include <cmath>

#include "model/wide_months.h"

namespace Item {

void GatherMonthsPlain(Months<Money>& into, std::span<const MonthsSource> sources, bool afresh, bool last,
                       double scale) {
  Months<Money> sum = afresh ? Months<Money>{} : into;
  for (const MonthsSource& source : sources)
    for (int m = 0; m < 12; ++m) sum[m] += Database::TruncatedCents(source.weight * static_cast<double>((*source.from)[m]));
  if (last)
    for (Money& value : sum) value = Database::ScaleRounded(value, scale);
  into = sum;
}

#ifdef VANTRELL_WIDE_MONTHS

namespace {

// The sums of every source's shares, month by month, four months to a vector. Each source is read
// whole before the next. False, writing nothing, when a source figure lies past ±2^51.
VANTRELL_WIDE bool GatherWide(Months<Money>& into, std::span<const MonthsSource> sources, bool afresh, bool last,
                              double scale) {
  __m256i sums[Wide::kChunks];
#pragma GCC unroll 3
  for (int chunk = 0; chunk < Wide::kChunks; ++chunk)
    sums[chunk] = afresh ? _mm256_setzero_si256() : Wide::Load(into.data() + chunk * Wide::kLanes);
  __m256i seen = _mm256_setzero_si256();
  for (const MonthsSource& source : sources) {
    const __m256d weight = _mm256_set1_pd(source.weight);
#pragma GCC unroll 3
    for (int chunk = 0; chunk < Wide::kChunks; ++chunk) {
      const __m256i figures = Wide::Load(source.from->data() + chunk * Wide::kLanes);
      const __m256i shifted = Wide::ShiftedNarrow(figures);
      seen = _mm256_or_si256(seen, shifted);
      const __m256d share = _mm256_mul_pd(weight, Wide::NarrowToDoubles(shifted));
      sums[chunk] = _mm256_add_epi64(sums[chunk], Wide::WholeBits(Wide::HeldWhole(share)));
    }
  }
  if (Wide::PastNarrow(seen)) return false;
#pragma GCC unroll 3
  for (int chunk = 0; chunk < Wide::kChunks; ++chunk) {
    __m256i sum = Wide::WithoutBases(sums[chunk], sources.size());
    if (last) sum = Wide::Rounded(sum, scale);
    Wide::Store(into.data() + chunk * Wide::kLanes, sum);
  }
  return true;
}

// A finite weight times any figure is a number. The rare weight that is not finite is left to the
// plain form, which gives 0 where a share is not a number.
bool WeightsAreFinite(std::span<const MonthsSource> sources) {
  for (const MonthsSource& source : sources)
    if (!std::isfinite(source.weight)) return false;
  return true;
}

}  // namespace

bool GatherMonthsWide(Months<Money>& into, std::span<const MonthsSource> sources, bool afresh, bool last,
                      double scale) {
  return Wide::Available() && WeightsAreFinite(sources) && std::isfinite(scale) &&
         GatherWide(into, sources, afresh, last, scale);
}

#else

bool GatherMonthsWide(Months<Money>&, std::span<const MonthsSource>, bool, bool, double) { return false; }

#endif

void GatherMonths(Months<Money>& into, std::span<const MonthsSource> sources, bool afresh, bool last, double scale) {
  if (!GatherMonthsWide(into, sources, afresh, last, scale)) GatherMonthsPlain(into, sources, afresh, last, scale);
}

}  // namespace Item
