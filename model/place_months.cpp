#include "model/place_months.h"

#include <algorithm>
#include <cmath>

#include "model/wide_months.h"

namespace Item {

namespace {

bool Skipped(unsigned skipped, int source) { return (skipped >> source & 1u) != 0; }

}  // namespace

void GatherPlaceMonthsPlain(const PlaceAmount& amount, unsigned skipped, bool afresh, double scale) {
  for (std::size_t c = 0; c < amount.into.size(); ++c) {
    std::array<MonthsSource, kMaxSourcesAtOnce> taken;
    std::size_t count = 0;
    if (!amount.halves.empty()) {
      const CopyHalf& half = amount.halves[c];
      for (int i = 0; i < half.count; ++i)
        if (!Skipped(skipped, half.source[i])) taken[count++] = {amount.from[half.source[i]], half.weight[i]};
    }
    GatherMonthsPlain(*amount.into[c], std::span(taken).first(count), afresh, true, scale);
  }
}

#ifdef VANTRELL_WIDE_MONTHS

namespace {

// Every source's months as doubles, four to a vector.
struct SourceFigures {
  __m256d months[kMaxSourcesAtOnce][Wide::kChunks];
};

// Converts the figures of every source taken; false when one lies past ±2^51. largest: the largest size
// of any of them. A source whose months are all 0 joins the skipped ones: every share of it is 0.
VANTRELL_WIDE bool ConvertSources(std::span<const Months<Money>* const> from, unsigned& skipped,
                                  SourceFigures& figures, double& largest) {
  const __m256d noSign = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFF'FFFF'FFFF'FFFF));
  __m256i seen = _mm256_setzero_si256();
  __m256d size = _mm256_setzero_pd();
  for (std::size_t s = 0; s < from.size(); ++s) {
    if (Skipped(skipped, static_cast<int>(s))) continue;
    __m256i any = _mm256_setzero_si256();
#pragma GCC unroll 3
    for (int chunk = 0; chunk < Wide::kChunks; ++chunk) {
      const __m256i months = Wide::Load(from[s]->data() + chunk * Wide::kLanes);
      any = _mm256_or_si256(any, months);
      const __m256i shifted = Wide::ShiftedNarrow(months);
      seen = _mm256_or_si256(seen, shifted);
      figures.months[s][chunk] = Wide::NarrowToDoubles(shifted);
      size = _mm256_max_pd(size, _mm256_and_pd(figures.months[s][chunk], noSign));
    }
    if (_mm256_testz_si256(any, any)) skipped |= 1u << s;
  }
  if (Wide::PastNarrow(seen)) return false;
  alignas(32) double sizes[Wide::kLanes];
  _mm256_store_pd(sizes, size);
  largest = *std::max_element(sizes, sizes + Wide::kLanes);
  return true;
}

// One copy's sums, four months to a vector, the shares of each source added in turn, each held at the
// bound.
VANTRELL_WIDE void AddHeldShares(__m256i (&sums)[Wide::kChunks], const CopyHalf& half, unsigned skipped,
                                 const SourceFigures& figures) {
  std::uint64_t shares = 0;
  for (int i = 0; i < half.count; ++i) {
    const int s = half.source[i];
    if (Skipped(skipped, s)) continue;
    const __m256d weight = _mm256_set1_pd(half.weight[i]);
#pragma GCC unroll 3
    for (int chunk = 0; chunk < Wide::kChunks; ++chunk) {
      const __m256d share = _mm256_mul_pd(weight, figures.months[s][chunk]);
      sums[chunk] = _mm256_add_epi64(sums[chunk], Wide::WholeBits(Wide::HeldWhole(share)));
    }
    ++shares;
  }
#pragma GCC unroll 3
  for (__m256i& sum : sums) sum = Wide::WithoutBases(sum, shares);
}

VANTRELL_WIDE void FormCopies(const PlaceAmount& amount, unsigned skipped, bool afresh, double scale,
                              const SourceFigures& figures) {
  for (std::size_t c = 0; c < amount.into.size(); ++c) {
    Money* into = amount.into[c]->data();
    __m256i sums[Wide::kChunks];
#pragma GCC unroll 3
    for (int chunk = 0; chunk < Wide::kChunks; ++chunk)
      sums[chunk] = afresh ? _mm256_setzero_si256() : Wide::Load(into + chunk * Wide::kLanes);
    if (!amount.halves.empty()) AddHeldShares(sums, amount.halves[c], skipped, figures);
#pragma GCC unroll 3
    for (int chunk = 0; chunk < Wide::kChunks; ++chunk)
      Wide::Store(into + chunk * Wide::kLanes, Wide::Rounded(sums[chunk], scale));
  }
}

// A copy's shares when every weight is the same whole number: each share is a whole product, which a
// double holds exactly, so that summing the figures and multiplying once gives the same sum.
VANTRELL_WIDE void SumSameWholeShares(__m256d (&sums)[Wide::kChunks], const CopyHalf& half, unsigned skipped,
                                      const SourceFigures& figures) {
  for (int i = 0; i < half.count; ++i) {
    const int s = half.source[i];
    if (Skipped(skipped, s)) continue;
#pragma GCC unroll 3
    for (int chunk = 0; chunk < Wide::kChunks; ++chunk) sums[chunk] = _mm256_add_pd(sums[chunk], figures.months[s][chunk]);
  }
  const __m256d weight = _mm256_set1_pd(half.weight[0]);
#pragma GCC unroll 3
  for (__m256d& sum : sums) sum = _mm256_mul_pd(sum, weight);
}

VANTRELL_WIDE void SumTruncatedShares(__m256d (&sums)[Wide::kChunks], const CopyHalf& half, unsigned skipped,
                                      const SourceFigures& figures) {
  for (int i = 0; i < half.count; ++i) {
    const int s = half.source[i];
    if (Skipped(skipped, s)) continue;
    const __m256d weight = _mm256_set1_pd(half.weight[i]);
#pragma GCC unroll 3
    for (int chunk = 0; chunk < Wide::kChunks; ++chunk) {
      const __m256d share = _mm256_mul_pd(weight, figures.months[s][chunk]);
      sums[chunk] = _mm256_add_pd(sums[chunk], _mm256_round_pd(share, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC));
    }
  }
}

// Every copy starting afresh, no share past 2^45 and a scale of at most 1 either way: no share is held,
// and every sum is a whole number within ±2^49, which a double holds exactly however it is added up; nor
// does its scaled value come near the bound. The shares are summed as doubles.
VANTRELL_WIDE void FormSmallCopies(const PlaceAmount& amount, unsigned skipped, double scale,
                                   const SourceFigures& figures) {
  for (std::size_t c = 0; c < amount.into.size(); ++c) {
    __m256d sums[Wide::kChunks] = {_mm256_setzero_pd(), _mm256_setzero_pd(), _mm256_setzero_pd()};
    if (!amount.halves.empty()) {
      const CopyHalf& half = amount.halves[c];
      if (half.sameWholeWeight)
        SumSameWholeShares(sums, half, skipped, figures);
      else
        SumTruncatedShares(sums, half, skipped, figures);
    }
#pragma GCC unroll 3
    for (int chunk = 0; chunk < Wide::kChunks; ++chunk) {
      const __m256d scaled = _mm256_add_pd(_mm256_mul_pd(sums[chunk], _mm256_set1_pd(scale)), _mm256_set1_pd(0.5));
      const __m256d floor = _mm256_round_pd(scaled, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
      Wide::Store(amount.into[c]->data() + chunk * Wide::kLanes, Wide::WholeToMoney(floor));
    }
  }
}

}  // namespace

Formed GatherPlaceMonthsWide(const PlaceAmount& amount, unsigned skipped, bool afresh, double scale) {
  if (!Wide::Available() || !std::isfinite(scale) || !std::isfinite(amount.largestWeight)) return Formed::kLeftAlone;
  SourceFigures figures;
  double largest = 0;
  if (!ConvertSources(amount.from, skipped, figures, largest)) return Formed::kLeftAlone;
  // No product of sizes up to these comes past 2^45, even rounded; at most 16 such shares sum within
  // ±2^49.
  static_assert(kMaxSourcesAtOnce <= 16);
  constexpr double kSmallShare = 0x1p45;
  if (afresh && largest * amount.largestWeight <= kSmallShare && std::fabs(scale) <= 1.0)
    FormSmallCopies(amount, skipped, scale, figures);
  else
    FormCopies(amount, skipped, afresh, scale, figures);
  return Formed::kDone;
}

#else

Formed GatherPlaceMonthsWide(const PlaceAmount&, unsigned, bool, double) { return Formed::kLeftAlone; }

#endif

void GatherPlaceMonths(const PlaceAmount& amount, unsigned skipped, bool afresh, double scale) {
  if (GatherPlaceMonthsWide(amount, skipped, afresh, scale) == Formed::kLeftAlone)
    GatherPlaceMonthsPlain(amount, skipped, afresh, scale);
}

}  // namespace Item
