#pragma once
// What the vector forms of the month kernels share: the 512-bit instruction sets, used on vectors of
// four months. Each kernel keeps a plain form for processors without them; both forms give the same
// cents. Included by the kernels' sources only.
#include "model/money.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define VANTRELL_WIDE_MONTHS 1
// The compiler's own vector minimum and maximum start from a deliberately undefined vector, which its
// flow analysis takes for an uninitialised one.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define VANTRELL_WIDE [[gnu::target("avx512f,avx512dq,avx512vl")]]

namespace Item::Wide {

// The twelve months as three vectors of four. Some processors with these instructions, this build
// machine's among them, split a vector of eight into two of four anyway, and twelve months would leave
// half of a second vector of eight idle.
inline constexpr int kChunks = 3;
inline constexpr int kLanes = 4;

// TruncatedCents on four lanes: held at the bound, truncated, and 0 where the value is not a number.
VANTRELL_WIDE inline __m256i HeldTruncation(__m256d value) {
  constexpr double bound = static_cast<double>(Database::kMaxAmount);
  const __m256d held = _mm256_min_pd(_mm256_max_pd(value, _mm256_set1_pd(-bound)), _mm256_set1_pd(bound));
  const __mmask8 isNumber = _mm256_cmp_pd_mask(value, value, _CMP_ORD_Q);
  return _mm256_maskz_cvttpd_epi64(isNumber, held);
}

// Whether this processor has the vectors, asked once.
inline bool Available() {
  static const bool available = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512vl");
  }();
  return available;
}

}  // namespace Item::Wide

#endif
