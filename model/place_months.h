#pragma once
// Every copy of one place at once: the same amount of the same line in each weighted and consolidated
// copy of a year, summed from that amount of the real companies' lines at the place. Each real figure
// is converted once for every copy that takes it, and the copies' lines are formed in one call, which
// is most of what forming the copies one by one cost. It has a vector form, taken where the processor
// has the 256-bit vector instructions; both forms give the cents of GatherMonths on each copy alone.
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "model/base_item.h"
#include "model/weighted_months.h"

namespace Item {

// The most copies of a year formed at once: a consolidated company for each scenario, a company of the
// weighted scenario for each company, and the weighted scenario's consolidated company.
inline constexpr std::size_t kMaxCopiesAtOnce = kMaxSourcesAtOnce + 2;

// The sources that one half of a copy's figures takes, by their place among the real companies' lines,
// and what each one's figures are multiplied by.
struct CopyHalf {
  std::array<std::uint8_t, kMaxSourcesAtOnce> source{};
  std::array<double, kMaxSourcesAtOnce> weight{};
  int count = 0;
  // Every weight the same whole number, as a consolidated copy of companies that count in full takes
  // them: the figures can be summed first and multiplied once.
  bool sameWholeWeight = false;

  void Add(int from, double by) {
    sameWholeWeight = count == 0 ? by == std::trunc(by) : sameWholeWeight && by == weight[0];
    source[count] = static_cast<std::uint8_t>(from);
    weight[count++] = by;
  }
};

// What each copy of a year takes, for either half of the figures. Every weight is finite.
struct CopyPlan {
  int copies = 0;
  int sources = 0;
  std::array<CopyHalf, kMaxCopiesAtOnce> expected;
  std::array<CopyHalf, kMaxCopiesAtOnce> actual;
  double largestWeight = 0;  // the largest size of any weight
};

// One amount of one place: its months in every source's line and in every copy's line, and the half of
// each copy that the amount belongs to; with no halves, no copy takes anything of it.
struct PlaceAmount {
  std::span<const Months<Money>* const> from;  // by source
  std::span<Months<Money>* const> into;        // by copy
  std::span<const CopyHalf> halves;            // by copy, or none
  double largestWeight;                        // at least the size of every weight of the halves
};

// For every copy c: into[c] = (afresh ? 0 : into[c]) + the sum over the sources that halves[c] takes,
// but for those whose bit is set in skipped, of trunc(weight × month), each held at ±kMaxAmount; then
// every month rounded as ScaleRounded does. GatherMonths on each copy alone, as its last part, gives the
// same.
void GatherPlaceMonths(const PlaceAmount& amount, unsigned skipped, bool afresh, double scale);

// The two forms, for the tests that hold them to the same cents. The wide one leaves the copies alone
// on a processor without those instructions, for a largest weight that is not finite and for source
// figures past ±2^51.
void GatherPlaceMonthsPlain(const PlaceAmount& amount, unsigned skipped, bool afresh, double scale);
Formed GatherPlaceMonthsWide(const PlaceAmount& amount, unsigned skipped, bool afresh, double scale);

}  // namespace Item
