#include "model/tax_sum.h"

#include "model/line_fields.h"

namespace Item {
namespace {

// The tax collected and settled: the engine computes it from the lines every pass.
constexpr unsigned kComputedTax = kComputed | kWeighted;
constexpr unsigned kAdjustment = kCopiedByMonth | kClearedByMonth | kClearedWithPart | kClearedForCopies | kWeighted;

constexpr Field<CTaxSum, Months<Money>> kFigures[] = {
    {&CTaxSum::expectedTaxOnSales, Half::kExpected, kComputedTax},
    {&CTaxSum::actualTaxOnSales, Half::kActual, kComputedTax},
    {&CTaxSum::expectedTaxOnExpenses, Half::kExpected, kComputedTax},
    {&CTaxSum::actualTaxOnExpenses, Half::kActual, kComputedTax},
    {&CTaxSum::expectedPayments, Half::kExpected, kComputedTax},
    {&CTaxSum::actualPayments, Half::kActual, kComputedTax},
    {&CTaxSum::expectedRefunds, Half::kExpected, kComputedTax},
    {&CTaxSum::actualRefunds, Half::kActual, kComputedTax},
    {&CTaxSum::expectedAdjustments, Half::kExpected, kAdjustment | kCopiedAsExpected, &CTaxSum::actualAdjustments},
    {&CTaxSum::actualAdjustments, Half::kActual, kAdjustment | kCopiedWithActuals},
};
// A copy without the actuals settles every month from its expected tax again.
constexpr Field<CTaxSum, Months<bool>> kMonthFlags[] = {
    {&CTaxSum::useActuals, Half::kNeither,
     kCopiedWithActuals | kDroppedWithoutActuals | kCopiedByMonth | kClearedByMonth},
};
constexpr Field<CTaxSum, std::int32_t> kSettings[] = {
    {&CTaxSum::displaySetting, Half::kNeither, 0},
};
// The name is the tax type's; the hidden flag stays with the target.
constexpr FieldTable<CTaxSum> kFields{
    .figures = kFigures, .monthFlags = kMonthFlags, .settings = kSettings, .texts = kLineName<CTaxSum>};

}  // namespace

const FieldTable<CTaxSum>& CTaxSum::Fields() { return kFields; }

}  // namespace Item
