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
using Wide::kChunkLanes;
using Wide::kChunkStart;

// ScaleRounded on eight lanes: floor(value × scale + 0.5) as a truncation stepped down below it.
VANTRELL_WIDE __m512i Rounded(__m512i value, double scale) {
  const __m512d scaled = _mm512_add_pd(_mm512_mul_pd(_mm512_cvtepi64_pd(value), _mm512_set1_pd(scale)),
                                       _mm512_set1_pd(0.5));
  const __m512i truncated = HeldTruncation(scaled);
  const __mmask8 above = _mm512_cmp_pd_mask(scaled, _mm512_cvtepi64_pd(truncated), _CMP_LT_OQ);
  return _mm512_mask_sub_epi64(truncated, above, truncated, _mm512_set1_epi64(1));
}

VANTRELL_WIDE void GatherChunk(Money* into, std::span<const MonthsSource> sources, bool afresh, bool last, double scale,
                      int start, __mmask8 lanes) {
  __m512i sum = afresh ? _mm512_setzero_si512() : _mm512_maskz_loadu_epi64(lanes, into + start);
  for (const MonthsSource& source : sources) {
    const __m512d figures = _mm512_cvtepi64_pd(_mm512_maskz_loadu_epi64(lanes, source.from->data() + start));
    sum = _mm512_add_epi64(sum, HeldTruncation(_mm512_mul_pd(_mm512_set1_pd(source.weight), figures)));
  }
  if (last) sum = Rounded(sum, scale);
  _mm512_mask_storeu_epi64(into + start, lanes, sum);
}

VANTRELL_WIDE void GatherWide(Months<Money>& into, std::span<const MonthsSource> sources, bool afresh, bool last, double scale) {
  for (int chunk = 0; chunk < 2; ++chunk)
    GatherChunk(into.data(), sources, afresh, last, scale, kChunkStart[chunk], kChunkLanes[chunk]);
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
