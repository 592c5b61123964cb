#include "model/weighted_months.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define VANTRELL_WIDE_MONTHS 1
// The compiler's own vector minimum and maximum start from a deliberately undefined vector, which its
// flow analysis takes for an uninitialised one.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#endif

namespace Item {

void AddMonthsIntoCopiesPlain(const Months<Money>& from, std::span<const MonthsShare> shares, double scale) {
  Months<double> source;
  for (int m = 0; m < 12; ++m) source[m] = static_cast<double>(from[m]);
  for (const MonthsShare& share : shares) {
    Months<Money>& into = *share.into;
    if (share.takes && share.afresh) {
      for (int m = 0; m < 12; ++m) into[m] = Database::TruncatedCents(share.weight * source[m]);
    } else if (share.takes) {
      for (int m = 0; m < 12; ++m) into[m] += Database::TruncatedCents(share.weight * source[m]);
    } else if (share.afresh) {
      into.fill(0);
    }
    if (share.last)
      for (Money& value : into) value = Database::ScaleRounded(value, scale);
  }
}

#ifdef VANTRELL_WIDE_MONTHS

namespace {

#define WIDE [[gnu::target("avx512f,avx512dq")]]

// The twelve months as one full vector of eight and one of four.
constexpr int kChunkStart[] = {0, 8};
constexpr __mmask8 kChunkLanes[] = {0xFF, 0x0F};

// TruncatedCents on eight lanes: held at the bound, truncated, and 0 where the value is not a number.
WIDE __m512i HeldTruncation(__m512d value) {
  constexpr double bound = static_cast<double>(Database::kMaxAmount);
  const __m512d held = _mm512_min_pd(_mm512_max_pd(value, _mm512_set1_pd(-bound)), _mm512_set1_pd(bound));
  const __mmask8 isNumber = _mm512_cmp_pd_mask(value, value, _CMP_ORD_Q);
  return _mm512_maskz_cvttpd_epi64(isNumber, held);
}

// ScaleRounded on eight lanes: floor(value × scale + 0.5) as a truncation stepped down below it.
WIDE __m512i Rounded(__m512i value, double scale) {
  const __m512d scaled = _mm512_add_pd(_mm512_mul_pd(_mm512_cvtepi64_pd(value), _mm512_set1_pd(scale)),
                                       _mm512_set1_pd(0.5));
  const __m512i truncated = HeldTruncation(scaled);
  const __mmask8 above = _mm512_cmp_pd_mask(scaled, _mm512_cvtepi64_pd(truncated), _CMP_LT_OQ);
  return _mm512_mask_sub_epi64(truncated, above, truncated, _mm512_set1_epi64(1));
}

WIDE void AddChunk(const Money* from, std::span<const MonthsShare> shares, double scale, int start, __mmask8 lanes) {
  const __m512d source = _mm512_cvtepi64_pd(_mm512_maskz_loadu_epi64(lanes, from + start));
  for (const MonthsShare& share : shares) {
    if (!share.takes && !share.afresh && !share.last) continue;  // the copy's amount stays as it is
    Money* into = share.into->data() + start;
    __m512i value = _mm512_maskz_loadu_epi64(lanes, into);
    if (share.takes) {
      const __m512i added = HeldTruncation(_mm512_mul_pd(_mm512_set1_pd(share.weight), source));
      value = share.afresh ? added : _mm512_add_epi64(value, added);
    } else if (share.afresh) {
      value = _mm512_setzero_si512();
    }
    if (share.last) value = Rounded(value, scale);
    _mm512_mask_storeu_epi64(into, lanes, value);
  }
}

WIDE void AddMonthsWide(const Months<Money>& from, std::span<const MonthsShare> shares, double scale) {
  for (int chunk = 0; chunk < 2; ++chunk) AddChunk(from.data(), shares, scale, kChunkStart[chunk], kChunkLanes[chunk]);
}

bool HasWideVectors() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
}

}  // namespace

bool AddMonthsIntoCopiesWide(const Months<Money>& from, std::span<const MonthsShare> shares, double scale) {
  static const bool available = HasWideVectors();
  if (!available) return false;
  AddMonthsWide(from, shares, scale);
  return true;
}

#else

bool AddMonthsIntoCopiesWide(const Months<Money>&, std::span<const MonthsShare>, double) { return false; }

#endif

void AddMonthsIntoCopies(const Months<Money>& from, std::span<const MonthsShare> shares, double scale) {
  if (!AddMonthsIntoCopiesWide(from, shares, scale)) AddMonthsIntoCopiesPlain(from, shares, scale);
}

}  // namespace Item
