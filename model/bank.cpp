#include "model/bank.h"

#include "model/line_fields.h"

namespace Item {
namespace {

// An entered actual amount: copied with the actuals, cleared with its part and on the copies.
constexpr unsigned kEnteredActual =
    kCopiedWithActuals | kCopiedByMonth | kClearedByMonth | kClearedWithPart | kClearedForCopies | kWeighted;
// A rate or limit of the account: copied and cleared with its month, never weighted.
constexpr unsigned kMonthSetting = kCopiedByMonth | kClearedByMonth;

constexpr Field<CBank, Months<Money>> kFigures[] = {
    {&CBank::expectedAdjustments, Half::kExpected,
     kCopiedAsExpected | kCopiedByMonth | kClearedByMonth | kClearedWithPart | kClearedForCopies | kWeighted,
     &CBank::actualAdjustments},
    {&CBank::odLimit, Half::kExpected, kCopiedAsExpected | kMonthSetting, &CBank::actualOdLimit},
    {&CBank::odRate, Half::kNeither, kCopiedAsSetting | kMonthSetting},
    {&CBank::excessOdRate, Half::kNeither, kCopiedAsSetting | kMonthSetting},
    {&CBank::creditRate, Half::kNeither, kCopiedAsSetting | kMonthSetting},
    {&CBank::actualCreditInterest, Half::kActual, kEnteredActual},
    {&CBank::actualOdInterest, Half::kActual, kEnteredActual},
    {&CBank::actualAdjustments, Half::kActual, kEnteredActual},
    {&CBank::actualOdLimit, Half::kActual, kCopiedWithActuals | kMonthSetting},
    // The computed balances and interest; the copies carry the actual opening chain, a month copy the
    // interest, and neither the expected opening chain.
    {&CBank::actualOpening, Half::kActual, kCopiedWithActuals | kClearedByMonth | kComputed | kWeighted},
    {&CBank::expectedOpening, Half::kExpected, kClearedByMonth | kComputed | kWeighted},
    {&CBank::expectedCreditInterest, Half::kExpected, kCopiedByMonth | kClearedByMonth | kComputed | kWeighted},
    {&CBank::expectedOdInterest, Half::kExpected, kCopiedByMonth | kClearedByMonth | kComputed | kWeighted},
};
constexpr Field<CBank, Months<bool>> kMonthFlags[] = {
    {&CBank::resetToActual, Half::kNeither, kCopiedWithActuals | kCopiedByMonth | kClearedByMonth},
};
constexpr Field<CBank, Money> kBalances[] = {
    {&CBank::actualOpeningBalance, Half::kActual, kCopiedWithActuals | kCarriedFromLastYear},
    {&CBank::expectedOpeningBalance, Half::kExpected, kCopiedAsExpected | kCarriedFromLastYear,
     &CBank::actualOpeningBalance},
};
constexpr Field<CBank, bool> kSwitches[] = {
    {&CBank::hidden, Half::kNeither, kCopiedWhenFull},
    {&CBank::creditInterestOff, Half::kNeither, kCopiedWhenFull},
    {&CBank::odInterestOff, Half::kNeither, kCopiedWhenFull},
    {&CBank::thirdFlag, Half::kNeither, kCopiedWhenFull},
};

constexpr FieldTable<CBank> kFields{.figures = kFigures,
                                   .monthFlags = kMonthFlags,
                                   .balances = kBalances,
                                   .switches = kSwitches,
                                   .texts = kLineName<CBank>};

}  // namespace

const FieldTable<CBank>& CBank::Fields() { return kFields; }

}  // namespace Item
