// The vector form of the copies' inner step gives the cents of the plain form on every kind of figure:
// halves that round either way, amounts past the bound, sums past what a double holds exactly, weights
// that overflow; weights that are not finite and sources past ±2^51 are left to the plain form.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/weighted_months.h"

namespace {

using Database::kMaxAmount;
using Database::Money;
using Database::Months;
using Item::MonthsSource;

struct Step {
  bool afresh;
  bool last;
};

// Runs one form on a copy that starts from `start`, with up to three sources weighted weight, 2 weight
// and 3 weight, and gives what the copy holds afterwards.
template <class Form>
Months<Money> RunForm(Form form, const std::vector<Months<Money>>& sources, const Months<Money>& start,
                      double weight, Step step, double scale) {
  Months<Money> copy = start;
  std::vector<MonthsSource> taken;
  for (std::size_t i = 0; i < sources.size(); ++i)
    taken.push_back({&sources[i], weight * static_cast<double>(i + 1)});
  form(copy, taken, step.afresh, step.last, scale);
  return copy;
}

TEST(WeightedMonths, WideFormGivesThePlainFormsCents) {
  const Months<Money> edges = {0, 1, -1, 5, -5, 15, -15, 999'999'999'999, -999'999'999'999, kMaxAmount, -kMaxAmount,
                               kMaxAmount - 1};
  // Sums of many shares that a double no longer holds exactly: each rounds to the nearest double, ties to
  // even, as converting one figure does.
  constexpr Money kExact = Money{1} << 53;
  constexpr Money kHuge = Money{1} << 62;
  const Months<Money> past = {kExact + 1,   -(kExact + 1),        kExact + 3,           kHuge + 12345,
                              -kHuge,       (Money{1} << 55) + 7, -(Money{1} << 55) - 9, kHuge - 1,
                              (Money{1} << 48) - 1, -(Money{1} << 48), (Money{1} << 51) + 1, -(Money{1} << 51) - 1};
  Months<Money> spread{};
  std::uint64_t state = 12345;
  for (Money& value : spread) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    value = static_cast<Money>(state >> 20) % 2'000'000'001 - 1'000'000'000;
  }
  Months<Money> probe{};
  if (!Item::GatherMonthsWide(probe, {}, true, true, 0.1))
    GTEST_SKIP() << "this processor lacks the 256-bit vector instructions";
  const std::vector<Months<Money>> sourceSets[] = {{}, {edges}, {spread, edges, spread}, {spread, past}};
  const double weights[] = {10.0,   8.5, -10.0, 0.1 * 3, 1.0 / 3.0, 1e266, -1e300,
                            0.0,    std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
  for (const auto& sources : sourceSets)
    for (const Months<Money>& start : {spread, edges, past})
      for (double weight : weights)
        for (Step step : {Step{true, true}, Step{true, false}, Step{false, true}, Step{false, false}})
          for (double scale : {0.1, 1.0, 1e-300}) {
            const Months<Money> plain = RunForm(Item::GatherMonthsPlain, sources, start, weight, step, scale);
            bool wide = false;
            const Months<Money> vector = RunForm(
                [&](Months<Money>& into, std::span<const MonthsSource> from, bool afresh, bool last, double sc) {
                  wide = Item::GatherMonthsWide(into, from, afresh, last, sc);
                },
                sources, start, weight, step, scale);
            // A weight that is not a finite number, or a source figure past ±2^51, is left to the plain
            // form, whole.
            const bool taken = (std::isfinite(weight) || sources.empty()) && (sources.size() < 2 || sources[1] != past);
            EXPECT_EQ(wide, taken) << sources.size() << " sources, weight " << weight;
            EXPECT_EQ(vector, taken ? plain : start)
                << sources.size() << " sources, weight " << weight << ", scale " << scale;
          }
}

TEST(WeightedMonths, PlainFormTruncatesEachShareAndRoundsTheSum) {
  const Months<Money> from = {15, -15, 7, -7, 0, 1, 2, 3, 4, 5, 6, 9};
  // A share of 0.35 with the engine's extra digit (× 10) from one source and 0.65 from another, each
  // truncated, then the sum rounded back to cents.
  Months<Money> copy{};
  const MonthsSource sources[] = {{&from, 3.5}, {&from, 6.5}};
  Item::GatherMonthsPlain(copy, sources, true, true, 0.1);
  // 15: 52 + 97 = 149 → 14.9 + 0.5 → 15; −15: −52 − 97 = −149 → −14.9 + 0.5 → −15; 1: 3 + 6 = 9 → 1.
  EXPECT_EQ(copy, (Months<Money>{15, -15, 7, -7, 0, 1, 2, 3, 4, 5, 6, 9}));

  // A copy that does not start afresh keeps what it held; one not yet complete is not rounded.
  Months<Money> partial = {100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Item::GatherMonthsPlain(partial, std::span(sources).first(1), false, false, 0.1);
  EXPECT_EQ(partial[0], 100 + 52);
  EXPECT_EQ(partial[1], -52);
}

}  // namespace
