// The vector form of the copies' inner step gives the cents of the plain form on every kind of figure:
// halves that round either way, amounts past the bound, weights that are not numbers or overflow.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/weighted_months.h"

namespace {

using Database::kMaxAmount;
using Database::Money;
using Database::Months;
using Item::MonthsShare;

struct Flags {
  bool takes;
  bool afresh;
  bool last;
};

// Runs one form on copies that start from `start`, and gives what the copies hold afterwards.
template <class Form>
std::vector<Months<Money>> RunForm(Form form, const Months<Money>& from, const Months<Money>& start, double weight,
                               const std::array<Flags, 3>& flags, double scale) {
  std::vector<Months<Money>> copies(3, start);
  std::array<MonthsShare, 3> shares{};
  for (int c = 0; c < 3; ++c)
    shares[c] = {&copies[c], weight * (c + 1), flags[c].takes, flags[c].afresh, flags[c].last};
  form(from, shares, scale);
  return copies;
}

TEST(WeightedMonths, WideFormGivesThePlainFormsCents) {
  const Months<Money> edges = {0, 1, -1, 5, -5, 15, -15, 999'999'999'999, -999'999'999'999, kMaxAmount, -kMaxAmount,
                               kMaxAmount - 1};
  Months<Money> spread{};
  std::uint64_t state = 12345;
  for (Money& value : spread) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    value = static_cast<Money>(state >> 20) % 2'000'000'001 - 1'000'000'000;
  }
  const double weights[] = {10.0,   8.5, -10.0, 0.1 * 3, 1.0 / 3.0, 1e266, -1e300,
                            0.0,    std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
  const std::array<Flags, 3> flagSets[] = {
      {{{true, true, false}, {true, false, true}, {false, true, true}}},
      {{{true, false, false}, {false, false, true}, {true, true, true}}},
      {{{false, false, false}, {true, false, false}, {false, true, false}}},
  };
  bool wide = true;
  for (const Months<Money>& from : {edges, spread})
    for (const Months<Money>& start : {spread, edges})
      for (double weight : weights)
        for (const auto& flags : flagSets)
          for (double scale : {0.1, 1.0, 1e-300}) {
            const auto plain = RunForm(Item::AddMonthsIntoCopiesPlain, from, start, weight, flags, scale);
            const auto vector = RunForm(
                [&](const Months<Money>& f, std::span<const MonthsShare> s, double sc) {
                  wide = Item::AddMonthsIntoCopiesWide(f, s, sc);
                },
                from, start, weight, flags, scale);
            if (!wide) GTEST_SKIP() << "this processor has no 512-bit vectors";
            EXPECT_EQ(vector, plain) << "weight " << weight << " scale " << scale;
          }
}

TEST(WeightedMonths, PlainFormTruncatesEachShareAndRoundsTheLast) {
  const Months<Money> from = {15, -15, 7, -7, 0, 1, 2, 3, 4, 5, 6, 9};
  // A share of 0.35 with the engine's extra digit (× 10), then rounded back to cents.
  std::vector<Months<Money>> copies(1, Months<Money>{});
  const MonthsShare shares[] = {{&copies[0], 3.5, true, true, true}};
  Item::AddMonthsIntoCopiesPlain(from, shares, 0.1);
  // 15 × 3.5 = 52.5 → 52 → 5.2 → 5; −52.5 → −52 → −5.2 → −5; 7 × 3.5 = 24.5 → 24 → 2.4 → 2.
  EXPECT_EQ(copies[0], (Months<Money>{5, -5, 2, -2, 0, 0, 1, 1, 1, 2, 2, 3}));
}

}  // namespace
