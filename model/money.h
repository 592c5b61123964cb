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

template <class T>
using Months = std::array<T, 12>;  // indexed by calendar month, 0 = January

__extension__ using WideProduct = __int128;  // holds any product of two 64-bit figures exactly

// trunc(amount × percentage × 0.0001): the product is formed exactly before it is scaled.
inline Money PercentOf(Money amount, Rate percentage) {
  const WideProduct product = static_cast<WideProduct>(amount) * percentage;
  return static_cast<Money>(std::trunc(static_cast<double>(product) * 0.0001));
}

// floor(value × x + 0.5): the rounding of the weighted and consolidated copies.
inline Money ScaleRounded(Money value, double x) {
  return static_cast<Money>(std::floor(static_cast<double>(value) * x + 0.5));
}

}  // namespace Database
