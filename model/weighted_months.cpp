#include "model/weighted_months.h"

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

// ScaleRounded on four lanes: floor(value × scale + 0.5) as a truncation stepped down below it.
VANTRELL_WIDE __m256i Rounded(__m256i value, double scale) {
  const __m256d scaled = _mm256_add_pd(_mm256_mul_pd(_mm256_cvtepi64_pd(value), _mm256_set1_pd(scale)),
                                       _mm256_set1_pd(0.5));
  const __m256i truncated = HeldTruncation(scaled);
  const __mmask8 above = _mm256_cmp_pd_mask(scaled, _mm256_cvtepi64_pd(truncated), _CMP_LT_OQ);
  return _mm256_mask_sub_epi64(truncated, above, truncated, _mm256_set1_epi64x(1));
}

VANTRELL_WIDE void GatherChunk(Money* into, std::span<const MonthsSource> sources, bool afresh, bool last,
                               double scale, int start) {
  auto* at = reinterpret_cast<__m256i*>(into + start);
  __m256i sum = afresh ? _mm256_setzero_si256() : _mm256_loadu_si256(at);
  for (const MonthsSource& source : sources) {
    const __m256i figures = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source.from->data() + start));
    const __m256d weighted = _mm256_mul_pd(_mm256_set1_pd(source.weight), _mm256_cvtepi64_pd(figures));
    sum = _mm256_add_epi64(sum, HeldTruncation(weighted));
  }
  if (last) sum = Rounded(sum, scale);
  _mm256_storeu_si256(at, sum);
}

VANTRELL_WIDE void GatherWide(Months<Money>& into, std::span<const MonthsSource> sources, bool afresh, bool last,
                              double scale) {
  for (int chunk = 0; chunk < Wide::kChunks; ++chunk)
    GatherChunk(into.data(), sources, afresh, last, scale, chunk * Wide::kLanes);
}

}  // namespace

bool GatherMonthsWide(Months<Money>& into, std::span<const MonthsSource> sources, bool afresh, bool last,
                      double scale) {
  if (!Wide::Available()) return false;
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
