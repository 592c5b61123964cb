// Every copy of a place at once gives each copy the cents that forming it alone gives, in both forms:
// with hidden sources, copies that keep what they held, figures and weights near the bound, weights
// alike, and scales past 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/place_months.h"

namespace {

using Database::kMaxAmount;
using Database::Money;
using Database::Months;
using Item::CopyHalf;
using Item::MonthsSource;
using Item::PlaceAmount;

// Three copies of four sources: the first takes sources 0 and 1, the second source 3 alone, the third
// every source; each source's weight in a copy is base times a small factor of its own, or base alone
// when the weights are alike.
std::array<CopyHalf, 3> Halves(double base, bool alike) {
  std::array<CopyHalf, 3> halves;
  auto add = [&](CopyHalf& half, int source, double factor) { half.Add(source, alike ? base : base * factor); };
  // With a base of 10 the copies' weights are 10 and 7.5, then -25, then 1, 2, 3 and 4; with
  // weights alike each of them is 10.
  add(halves[0], 0, 1.0);
  add(halves[0], 1, 0.75);
  add(halves[1], 3, -2.5);
  for (int s = 0; s < 4; ++s) add(halves[2], s, 0.1 * (s + 1));
  return halves;
}

struct Case {
  const char* name;
  std::vector<Months<Money>> sources;  // four
  double base;                          // of the weights
  // Bit s hides source s from every copy: 0b0010 leaves out source 1.
  unsigned skipped = 0;
  // When false, the sources are added to what the copies already hold.
  bool afresh = true;
  // Hands over an empty list of halves, so that no copy takes any source.
  bool noHalves = false;
  // 0.1 takes out the factor 10 that the usual base puts into the weights.
  double scale = 0.1;
  bool wideTakes = true;  // whether the vector form takes the case
  bool alike = false;
};

// Each copy formed alone from the sources its half takes, as a copy of one part.
std::vector<Months<Money>> OneByOne(const Case& c, const std::array<CopyHalf, 3>& halves,
                                    std::vector<Months<Money>> copies) {
  // The reference result. It comes from a different function, GatherMonthsPlain, called once per
  // copy, so a mistake in the code that forms the copies together cannot hide in both. The copies
  // are taken by value, which leaves the caller's starting figures as they were for the next form.
  for (std::size_t i = 0; i < copies.size(); ++i) {
    std::vector<MonthsSource> taken;
    if (!c.noHalves)
      for (int k = 0; k < halves[i].count; ++k)
        if (!(c.skipped >> halves[i].source[k] & 1u))
          taken.push_back({&c.sources[halves[i].source[k]], halves[i].weight[k]});
    Item::GatherMonthsPlain(copies[i], taken, c.afresh, true, c.scale);
  }
  return copies;
}

template <class Form>
std::vector<Months<Money>> AtOnce(Form form, const Case& c, const std::array<CopyHalf, 3>& halves,
                                  std::vector<Months<Money>> copies) {
  // The form writes through pointers into this function's own copies, which are then returned; the
  // starting figures of the caller stay untouched.
  std::array<const Months<Money>*, 4> from;
  for (int s = 0; s < 4; ++s) from[s] = &c.sources[s];
  std::array<Months<Money>*, 3> into;
  for (int i = 0; i < 3; ++i) into[i] = &copies[i];
  // The largest weight by size, whatever its sign: for a base of 10 it is 25, from the -25 of the
  // second copy.
  double largest = 0;
  for (const CopyHalf& half : halves)
    for (int k = 0; k < half.count; ++k) largest = std::max(largest, std::fabs(half.weight[k]));
  // Both arms are spelled out as spans because a conditional needs one common type. The amount
  // refers to the local arrays above, so they have to live until the form returns.
  const PlaceAmount amount{from, into, c.noHalves ? std::span<const CopyHalf>() : std::span<const CopyHalf>(halves),
                           largest};
  form(amount, c.skipped, c.afresh, c.scale);
  return copies;
}

TEST(PlaceMonths, EveryCopyAtOnceGivesTheCentsOfEachCopyAlone) {
  Months<Money> spread{};
  std::uint64_t state = 99;
  // A fixed seed gives the same figures on every run. The shift leaves 44 bits, so the value is
  // not negative before the remainder, and the figures fall between -1'000'000'000 and
  // 1'000'000'000.
  for (Money& value : spread) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    value = static_cast<Money>(state >> 20) % 2'000'000'001 - 1'000'000'000;
  }
  // Small figures that land on half a cent once weighted and scaled: 5 × -25 × 0.1 = -12.5. A form
  // that rounds halves differently shows up here.
  const Months<Money> halves = {15, -15, 5, -5, 25, -25, 1, -1, 0, 3, 7, -7};
  // The last two are the outermost figures the vector form still takes: 2^51 - 1 above and -2^51
  // below.
  const Months<Money> edges = {0, kMaxAmount, -kMaxAmount, kMaxAmount - 1, 999'999'999'999, -999'999'999'999,
                               1, -1, 12345, -12345, (Money{1} << 51) - 1, -(Money{1} << 51)};
  // One month a single step beyond that range is enough for the vector form to decline the whole
  // place, unless its source is hidden.
  Months<Money> past = spread;
  past[7] = Money{1} << 51;
  const std::vector<Months<Money>> small = {spread, halves, spread, halves};
  const Case cases[] = {
      {.name = "small figures by the engine's weights", .sources = small, .base = 10.0},
      {.name = "a hidden source", .sources = small, .base = 10.0, .skipped = 0b0010},
      {.name = "copies that keep what they held", .sources = small, .base = 10.0, .afresh = false},
      {.name = "shares kept to the unit", .sources = small, .base = 10.0, .scale = 1.0},
      {.name = "weights that split every figure", .sources = small, .base = 2.3, .scale = 1.0},
      {.name = "a scale past 1", .sources = small, .base = 10.0, .scale = 3.0},
      {.name = "no copy takes the amount", .sources = small, .base = 10.0, .noHalves = true},
      {.name = "figures at the bound", .sources = {edges, spread, edges, halves}, .base = 10.0},
      {.name = "weights that overflow", .sources = small, .base = 1e300},
      {.name = "negative weights", .sources = {edges, halves, spread, edges}, .base = -3.3},
      {.name = "a source of nothing but zeros",
       .sources = {spread, Months<Money>{}, Months<Money>{}, halves},
       .base = 10.0,
       .scale = 1.0},
      {.name = "a figure past 2^51", .sources = {spread, past, spread, halves}, .base = 10.0, .wideTakes = false},
      {.name = "a figure past 2^51 that is hidden",
       .sources = {spread, past, spread, halves},
       .base = 10.0,
       .skipped = 0b0010},
      {.name = "weights alike and whole", .sources = small, .base = 10.0, .alike = true},
      {.name = "weights alike, whole and negative, with a hidden source",
       .sources = small,
       .base = -10.0,
       .skipped = 0b0001,
       .alike = true},
      {.name = "weights alike, whole and zero", .sources = small, .base = 0.0, .alike = true},
      {.name = "weights alike but not whole", .sources = small, .base = 2.5, .alike = true},
      {.name = "weights alike and whole on figures at the bound",
       .sources = {edges, spread, edges, halves},
       .base = 10.0,
       .alike = true},
  };
  // The copies start out filled, so a form that fails to clear them when afresh, or to add to them
  // when not, gives other cents.
  const std::vector<Months<Money>> start = {spread, halves, edges};
  Months<Money> probe{};
  Months<Money>* probeInto[] = {&probe};
  // An empty amount holds no figure that could be declined, so anything but kDone means that the
  // processor lacks the instructions.
  const bool wideHere = Item::GatherPlaceMonthsWide({{}, probeInto, {}, 0.0}, 0, true, 0.1) == Item::Formed::kDone;
  for (const Case& c : cases) {
    const auto plan = Halves(c.base, c.alike);
    const auto expected = OneByOne(c, plan, start);
    EXPECT_EQ(AtOnce(Item::GatherPlaceMonthsPlain, c, plan, start), expected) << c.name;
    // The plain form is still checked for every case without the vector instructions; the skip is
    // reported after the loop.
    if (!wideHere) continue;
    // AtOnce drops what a form returns, so the answer is carried out through this variable.
    bool taken = false;
    auto wideForm = [&](const PlaceAmount& amount, unsigned skipped, bool afresh, double scale) {
      taken = Item::GatherPlaceMonthsWide(amount, skipped, afresh, scale) == Item::Formed::kDone;
    };
    const auto wide = AtOnce(wideForm, c, plan, start);
    EXPECT_EQ(taken, c.wideTakes) << c.name;
    // A declined place must be left exactly as it was, because the plain form then has to work
    // from the same starting figures.
    EXPECT_EQ(wide, taken ? expected : start) << c.name;
  }
  if (!wideHere) GTEST_SKIP() << "this processor lacks the 256-bit vector instructions";
}

}  // namespace
