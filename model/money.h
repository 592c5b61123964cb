#pragma once
// Money is held as whole cents and rates as hundredths of a percent, both in 64-bit integers, so that
// every figure is exact; the few places that scale through floating point truncate or round as the
// forecast's rules say, right where they do it.
#include <array>
#include <cmath>
#include <cstdint>

namespace Database {

using Money = std::int64_t;  // cents
using Rate = std::int64_t;   // hundredths of a percent (1250 = 12.50 %)

// The largest amount of either sign a workbook holds (2^50 cents): up to it an amount written as a
// double reads back as the same cents, and the engine's sums of such amounts stay within 64 bits.
inline constexpr Money kMaxAmount = Money{1} << 50;

// The largest amount, of either sign, a user can enter in a money field: 9,999,999,999.99.
inline constexpr Money kMaxEnteredAmount = 999'999'999'999;

template <class T>
using Months = std::array<T, 12>;  // indexed by calendar month, 0 = January

__extension__ using WideProduct = __int128;  // holds any product of two 64-bit figures exactly

// trunc(value) in cents. A factor or weight read from a file can carry a figure scaled through
// floating point past anything a workbook holds; it is held at ±kMaxAmount (not a number gives 0)
// rather than converted out of range.
// Written for the pass's inner loops: a figure in range costs two well-predicted comparisons, and the
// conversion itself truncates toward zero.
inline Money TruncatedCents(double value) {
  constexpr double bound = static_cast<double>(kMaxAmount);
  if (value > -bound && value < bound) return static_cast<Money>(value);
  if (value >= bound) return kMaxAmount;
  if (value <= -bound) return -kMaxAmount;
  return 0;
}

// value rounded to the nearest cent, halves away from zero, held at ±kMaxAmount like TruncatedCents.
inline Money NearestCents(double value) { return TruncatedCents(std::round(value)); }

// trunc(amount × percentage × 0.0001): the product is formed exactly before it is scaled.
// The wide product is needed only when the 64-bit one overflows; both convert to the same double.
inline Money PercentOf(Money amount, Rate percentage) {
  Money narrow = 0;
  const double product = __builtin_mul_overflow(amount, percentage, &narrow)
                             ? static_cast<double>(static_cast<WideProduct>(amount) * percentage)
                             : static_cast<double>(narrow);
  return TruncatedCents(product * 0.0001);
}

// floor(value × scale + 0.5): the rounding of the weighted and consolidated copies, held at
// ±kMaxAmount like TruncatedCents. The floor is taken as a truncation stepped down below zero: it
// runs on every figure of every copy, and the library floor is a call on this target.
inline Money ScaleRounded(Money value, double scale) {
  const double scaled = static_cast<double>(value) * scale + 0.5;
  const Money truncated = TruncatedCents(scaled);
  return scaled < static_cast<double>(truncated) ? truncated - 1 : truncated;
}

}  // namespace Database
