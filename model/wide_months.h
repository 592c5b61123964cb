#pragma once
// What the 512-bit forms of the month kernels share. Each kernel keeps a plain form for processors
// without these vectors; both forms give the same cents. Included by the kernels' sources only.
#include "model/money.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define VANTRELL_WIDE_MONTHS 1
// The compiler's own vector minimum and maximum start from a deliberately undefined vector, which its
// flow analysis takes for an uninitialised one.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define VANTRELL_WIDE [[gnu::target("avx512f,avx512dq")]]

namespace Item::Wide {

// The twelve months as one full vector of eight and one of four.
inline constexpr int kChunkStart[] = {0, 8};
inline constexpr __mmask8 kChunkLanes[] = {0xFF, 0x0F};

// TruncatedCents on eight lanes: held at the bound, truncated, and 0 where the value is not a number.
VANTRELL_WIDE inline __m512i HeldTruncation(__m512d value) {
  constexpr double bound = static_cast<double>(Database::kMaxAmount);
  const __m512d held = _mm512_min_pd(_mm512_max_pd(value, _mm512_set1_pd(-bound)), _mm512_set1_pd(bound));
  const __mmask8 isNumber = _mm512_cmp_pd_mask(value, value, _CMP_ORD_Q);
  return _mm512_maskz_cvttpd_epi64(isNumber, held);
}

// Whether this processor has the vectors, asked once.
inline bool Available() {
  static const bool available = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
  }();
  return available;
}

}  // namespace Item::Wide

#endif
