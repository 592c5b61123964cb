// Twelve stored figures become the cents the reader gives for each one alone, in both forms: halves
// rounded away from zero, figures at and past the bound, figures that are not numbers, and lenient
// months.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "model/archive.h"
#include "model/stored_months.h"

namespace {

using Archive::StoredMonths;
using Database::Money;
using Database::Months;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The bound in whole units, as figures are stored; multiplied by 100 it is the bound in cents.
constexpr double kBoundUnits = Archive::kMaxAmount / 100.0;

// What the reader makes of one figure alone: its cents, or nothing where the read fails.
std::optional<Money> OneAlone(double value, bool lenient) {
  const double scaled = value * 100.0;
  // Comparisons with a NaN are false, so a NaN falls through here just as an infinity or too large
  // a figure does, and llround never sees one. llround takes halves away from zero: 1.125 becomes
  // 112.5 and then 113, −1.125 becomes −113.
  if (std::fabs(scaled) <= Archive::kMaxAmount) return std::llround(scaled);
  if (lenient) return 0;
  return std::nullopt;
}

struct Case {
  const char* name;
  StoredMonths stored;
  // Bit m makes month m lenient: a figure it cannot hold is read as 0 instead of failing the read.
  unsigned lenient;
};

TEST(StoredMonths, EveryFormGivesTheCentsOfEachFigureAlone) {
  const StoredMonths halves = {0.005, -0.005, 0.015, -0.015, 1.125, -1.125, 2.675, -2.675, 0.0049, -0.0049, 0.0, -0.0};
  const StoredMonths ordinary = {1234.56, -99.99, 0.01, 5000.0, 1e6, -1e6, 12.5, 3.3333, 7.0, 0.1, 0.2, 0.3};
  const StoredMonths edges = {kBoundUnits, -kBoundUnits, std::nextafter(kBoundUnits, 0.0),
                              (Archive::kMaxAmount - 0.5) / 100, 1e12, -1e12, 0, 0, 0, 0, 0, 0};
  StoredMonths past = ordinary;
  // The nearest double above the bound, so the check is tested right at its edge.
  past[5] = std::nextafter(kBoundUnits, kInfinity);
  StoredMonths notNumbers = ordinary;
  notNumbers[2] = kNaN;
  notNumbers[9] = -kInfinity;
  notNumbers[11] = kInfinity;
  const Case cases[] = {
      {"halves away from zero", halves, 0},
      {"ordinary figures", ordinary, 0},
      {"figures at the bound", edges, 0},
      {"a figure past the bound", past, 0},
      {"a figure past the bound in a lenient month", past, 1u << 5},
      {"a figure past the bound where another month is lenient", past, 1u << 4},
      {"figures that are not numbers", notNumbers, 0},
      {"figures that are not numbers in lenient months", notNumbers, 1u << 2 | 1u << 9 | 1u << 11},
      {"one such figure in a month that is not lenient", notNumbers, 1u << 2 | 1u << 9},
      {"every month lenient", notNumbers, 0xFFF},
  };
  // No case yields twelve sevens, so finding them afterwards shows that a failed read wrote
  // nothing.
  const Months<Money> before = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
  Months<Money> probe{};
  // The vector form has three answers: no value when it cannot run here, false when the read
  // fails, true when the cents are written. The ordinary figures cannot fail, so only the first
  // would leave this empty.
  const bool wideHere = Archive::CentsFromStoredWide(ordinary, 0, probe).has_value();
  for (const Case& c : cases) {
    Months<Money> alone = before;
    bool taken = true;
    for (int m = 0; m < 12; ++m) {
      const std::optional<Money> cents = OneAlone(c.stored[m], c.lenient >> m & 1u);
      if (cents) alone[m] = *cents;
      taken = taken && cents.has_value();
    }
    // The read is all or nothing: one bad month that is not lenient discards the eleven others
    // too, and the result stays as it was.
    if (!taken) alone = before;
    Months<Money> plain = before;
    EXPECT_EQ(Archive::CentsFromStoredPlain(c.stored, c.lenient, plain), taken) << c.name;
    EXPECT_EQ(plain, alone) << c.name;
    if (!wideHere) continue;
    Months<Money> wide = before;
    EXPECT_EQ(Archive::CentsFromStoredWide(c.stored, c.lenient, wide), std::optional<bool>(taken)) << c.name;
    EXPECT_EQ(wide, alone) << c.name;
  }
  if (!wideHere) GTEST_SKIP() << "this processor lacks the 256-bit vector instructions";
}

}  // namespace
