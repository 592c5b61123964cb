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

using Wide::HeldTruncation;

// ScaleRounded on four lanes: floor(value × scale + 0.5) as a truncation stepped down below it. The
// value is a whole number, so the scaled one is a number for any finite scale.
VANTRELL_WIDE __m256i Rounded(__m256i value, double scale) {
  const __m256d scaled = _mm256_add_pd(_mm256_mul_pd(Wide::ToDoubles(value), _mm256_set1_pd(scale)),
                                       _mm256_set1_pd(0.5));
  const __m256d whole = Wide::HeldWhole(scaled);
  // All ones, which is −1, where the truncation lies above.
  const __m256i above = _mm256_castpd_si256(_mm256_cmp_pd(scaled, whole, _CMP_LT_OQ));
  return _mm256_add_epi64(Wide::WholeToMoney(whole), above);
}

VANTRELL_WIDE void GatherChunk(Money* into, std::span<const MonthsSource> sources, bool afresh, bool last,
                               double scale, int start) {
  __m256i sum = afresh ? _mm256_setzero_si256() : Wide::Load(into + start);
  for (const MonthsSource& source : sources) {
    const __m256d figures = Wide::ToDoubles(Wide::Load(source.from->data() + start));
    sum = _mm256_add_epi64(sum, HeldTruncation(_mm256_mul_pd(_mm256_set1_pd(source.weight), figures)));
  }
  if (last) sum = Rounded(sum, scale);
  Wide::Store(into + start, sum);
}

VANTRELL_WIDE void GatherWide(Months<Money>& into, std::span<const MonthsSource> sources, bool afresh, bool last,
                              double scale) {
  for (int chunk = 0; chunk < Wide::kChunks; ++chunk)
    GatherChunk(into.data(), sources, afresh, last, scale, chunk * Wide::kLanes);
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
  if (!Wide::Available() || !WeightsAreFinite(sources) || !std::isfinite(scale)) return false;
  GatherWide(into, sources, afresh, last, scale);
  return true;
}

#else

bool GatherMonthsWide(Months<Money>&, std::span<const MonthsSource>, bool, bool, double) { return false; }

#endif

void GatherMonths(Months<Money>& into, std::span<const MonthsSource> sources, bool afresh, bool last, double scale) {
  if (!GatherMonthsWide(into, sources, afresh, last, scale)) GatherMonthsPlain(into, sources, afresh, last, scale);
}

}  // namespace Item
