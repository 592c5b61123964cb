#include "model/loan.h"

#include <cmath>

#include "model/line_fields.h"

namespace Item {
namespace {

// An entered amount: copied with its half, cleared with its part and on the copies, weighted.
constexpr unsigned kEnteredExpected =
    kCopiedAsExpected | kCopiedByMonth | kClearedByMonth | kClearedWithPart | kClearedForCopies | kWeighted;
constexpr unsigned kEnteredActual =
    kCopiedWithActuals | kCopiedByMonth | kClearedByMonth | kClearedWithPart | kClearedForCopies | kWeighted;
// A figure the engine computes: copied and cleared with its month, weighted.
constexpr unsigned kComputedAmount = kCopiedByMonth | kClearedByMonth | kComputed | kWeighted;

constexpr Field<CLoan, Months<Money>> kFigures[] = {
    {&CLoan::expectedAdvances, Half::kExpected, kEnteredExpected, &CLoan::actualAdvances},
    {&CLoan::interestRate, Half::kNeither, kCopiedAsSetting | kCopiedByMonth | kClearedByMonth},
    {&CLoan::expectedPayments, Half::kExpected, kEnteredExpected, &CLoan::actualPayments},
    {&CLoan::expectedAdjustments, Half::kExpected, kEnteredExpected, &CLoan::actualAdjustments},
    {&CLoan::actualAdvances, Half::kActual, kEnteredActual},
    {&CLoan::actualInterest, Half::kActual, kEnteredActual},
    {&CLoan::actualPayments, Half::kActual, kEnteredActual},
    {&CLoan::actualAdjustments, Half::kActual, kEnteredActual},
    {&CLoan::expectedOpening, Half::kExpected, kComputedAmount},
    // The expected part of a month is its advances, interest, payments and adjustments, as the actual one.
    {&CLoan::expectedInterest, Half::kExpected, kComputedAmount | kClearedWithPart},
    {&CLoan::expectedInterestPaid, Half::kExpected, kComputedAmount},
    {&CLoan::expectedPrincipalPaid, Half::kExpected, kComputedAmount},
    {&CLoan::actualOpening, Half::kActual, kComputedAmount},
    {&CLoan::actualInterestPaid, Half::kActual, kComputedAmount},
    {&CLoan::actualPrincipalPaid, Half::kActual, kComputedAmount},
};
constexpr Field<CLoan, Months<bool>> kMonthFlags[] = {
    {&CLoan::resetToActual, Half::kNeither, kCopiedWithActuals | kCopiedByMonth | kClearedByMonth},
};
constexpr Field<CLoan, Money> kBalances[] = {
    {&CLoan::expectedOpeningBalance, Half::kExpected, kCopiedAsExpected | kCarriedFromLastYear,
     &CLoan::actualOpeningBalance},
    {&CLoan::actualOpeningBalance, Half::kActual, kCopiedWithActuals | kCarriedFromLastYear},
};
// Set from the line type and kept.
constexpr Field<CLoan, std::int32_t> kSettings[] = {
    {&CLoan::direction, Half::kNeither, 0},
    {&CLoan::displaySetting, Half::kNeither, 0},
};

constexpr FieldTable<CLoan> kFields{.figures = kFigures,
                                   .monthFlags = kMonthFlags,
                                   .balances = kBalances,
                                   .switches = kLineHidden<CLoan>,
                                   .settings = kSettings,
                                   .texts = kLineName<CLoan>};

}  // namespace

const FieldTable<CLoan>& CLoan::Fields() { return kFields; }

void CLoan::MergeFrom(const CLoan& other) {
  for (const auto& balance : Fields().balances) this->*balance.member += other.*balance.member;
  for (const auto& field : Fields().figures) {
    if (!(field.uses & kWeighted)) continue;
    for (int m = 0; m < 12; ++m) (this->*field.member)[m] += (other.*field.member)[m];
  }
  // A month whose merged opening balance is zero gives no rate to derive: it keeps the target's.
  for (int m = 0; m < 12; ++m) {
    if (expectedOpening[m] == 0) continue;
    interestRate[m] = Database::TruncatedCents(static_cast<double>(expectedInterest[m]) /
                                               static_cast<double>(expectedOpening[m]) * 120000.0);
  }
}

}  // namespace Item
