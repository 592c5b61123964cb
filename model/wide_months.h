#pragma once
// What the vector forms of the month kernels share: the 256-bit integer and floating-point
// instructions, used on vectors of four months. Those instructions convert between 64-bit integers and
// doubles only through the steps below, each exact where the kernels use it. Each kernel keeps a plain
// form for processors without them; both forms give the same cents. Included by the kernels' sources
// only.
#include <bit>
#include <cstdint>

#include "model/money.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define VANTRELL_WIDE_MONTHS 1

#define VANTRELL_WIDE [[gnu::target("avx2")]]

namespace Item::Wide {

using Database::Money;

// The twelve months as three vectors of four. The loops over the three are unrolled ("#pragma GCC
// unroll"), so that what they sum stays in registers rather than on the stack.
inline constexpr int kChunks = 3;
inline constexpr int kLanes = 4;

VANTRELL_WIDE inline __m256i Load(const Money* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }
VANTRELL_WIDE inline void Store(Money* at, __m256i value) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), value);
}

// Each lane's figure as the double nearest it, as converting one figure gives. The upper 16 bits and
// the lower 48 are each placed in the last digits of a double whose last digit is worth what theirs
// is, and taken out again exactly; adding the two halves rounds once.
VANTRELL_WIDE inline __m256d ToDoubles(__m256i figures) {
  constexpr double kUpperBase = 0x1.8p68;  // 3 × 2^67: its last digit is worth 2^16
  constexpr double kLowerBase = 0x1p52;    // its last digit is worth 1
  // Shifted by 16 in each 32-bit half, the upper half holds figure >> 48; the lower half is cleared.
  __m256i upper = _mm256_blend_epi16(_mm256_srai_epi32(figures, 16), _mm256_setzero_si256(), 0x33);
  upper = _mm256_add_epi64(upper, _mm256_castpd_si256(_mm256_set1_pd(kUpperBase)));
  // The top 16 bits of each figure replaced by those of the lower base.
  const __m256i lower = _mm256_blend_epi16(figures, _mm256_castpd_si256(_mm256_set1_pd(kLowerBase)), 0x88);
  const __m256d high = _mm256_sub_pd(_mm256_castsi256_pd(upper), _mm256_set1_pd(kUpperBase + kLowerBase));
  return _mm256_add_pd(high, _mm256_castsi256_pd(lower));
}

// A figure within ±2^51 converts in two steps: shifted up by 2^51 it lies in the last 52 bits, where
// the bits of 2^52 take it as a double exactly. The shifted figures of a step, joined by "or", show
// whether any lay past.
VANTRELL_WIDE inline __m256i ShiftedNarrow(__m256i figures) {
  return _mm256_add_epi64(figures, _mm256_set1_epi64x(1LL << 51));
}

VANTRELL_WIDE inline __m256d NarrowToDoubles(__m256i shifted) {
  const __m256i bits = _mm256_or_si256(shifted, _mm256_castpd_si256(_mm256_set1_pd(0x1p52)));
  return _mm256_sub_pd(_mm256_castsi256_pd(bits), _mm256_set1_pd(0x1p52 + 0x1p51));
}

VANTRELL_WIDE inline bool PastNarrow(__m256i joinedShifted) {
  return !_mm256_testz_si256(joinedShifted, _mm256_set1_epi64x(~((1LL << 52) - 1)));
}

// A whole double of at most 2^51 either side, added to 1.5 × 2^52, lies in that double's last digits:
// its bits are the bits of the base plus the whole number. Sums of such bits are whole numbers plus a
// base each, taken away once.
inline constexpr double kWholeBase = 0x1.8p52;

VANTRELL_WIDE inline __m256i WholeBits(__m256d whole) {
  return _mm256_castpd_si256(_mm256_add_pd(whole, _mm256_set1_pd(kWholeBase)));
}

// A sum of the bits of `shares` whole doubles, each carrying the base once, as the sum of the whole
// numbers. The count of bases wraps as the sums may, and the difference is exact.
VANTRELL_WIDE inline __m256i WithoutBases(__m256i sum, std::uint64_t shares) {
  const std::uint64_t bases = std::bit_cast<std::uint64_t>(kWholeBase) * shares;
  return _mm256_sub_epi64(sum, _mm256_set1_epi64x(static_cast<long long>(bases)));
}

VANTRELL_WIDE inline __m256i WholeToMoney(__m256d whole) {
  return _mm256_sub_epi64(WholeBits(whole), _mm256_castpd_si256(_mm256_set1_pd(kWholeBase)));
}

// The value held at ±kMaxAmount and truncated toward zero, still as a double. The lanes must hold
// numbers: the maximum of a lane that is not one gives the bound.
VANTRELL_WIDE inline __m256d HeldWhole(__m256d value) {
  constexpr double bound = static_cast<double>(Database::kMaxAmount);
  const __m256d held = _mm256_min_pd(_mm256_max_pd(value, _mm256_set1_pd(-bound)), _mm256_set1_pd(bound));
  return _mm256_round_pd(held, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
}

// TruncatedCents on four lanes that hold numbers.
VANTRELL_WIDE inline __m256i HeldTruncation(__m256d value) { return WholeToMoney(HeldWhole(value)); }

// PercentOf on four lanes of amounts and percentages within ±2^51, each shifted by ShiftedNarrow. A
// double holds every such figure, so that the product of their doubles is the exact product rounded
// once, as the plain form converts it, and a number.
VANTRELL_WIDE inline __m256i PercentOf(__m256i shiftedAmounts, __m256i shiftedPercentages) {
  const __m256d product = _mm256_mul_pd(NarrowToDoubles(shiftedAmounts), NarrowToDoubles(shiftedPercentages));
  return HeldTruncation(_mm256_mul_pd(product, _mm256_set1_pd(0.0001)));
}

// ScaleRounded on four lanes: floor(value × scale + 0.5), held at kMaxAmount above and, as the plain
// form's truncation stepped down gives, one below −kMaxAmount. The value is a whole number, so the
// scaled one is a number for any finite scale.
VANTRELL_WIDE inline __m256i Rounded(__m256i value, double scale) {
  constexpr double bound = static_cast<double>(Database::kMaxAmount);
  const __m256d scaled = _mm256_add_pd(_mm256_mul_pd(ToDoubles(value), _mm256_set1_pd(scale)), _mm256_set1_pd(0.5));
  const __m256d held = _mm256_min_pd(_mm256_max_pd(scaled, _mm256_set1_pd(-bound - 1)), _mm256_set1_pd(bound));
  return WholeToMoney(_mm256_round_pd(held, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
}

// Whether this processor has the vectors, asked once.
inline bool Available() {
  static const bool available = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return available;
}

}  // namespace Item::Wide

#endif
