#include "model/tax_sum.h"

#include "model/weighting.h"

namespace Item {
namespace {

constexpr MoneyField<CTaxSum> kExpectedFields[] = {&CTaxSum::expectedTaxOnSales, &CTaxSum::expectedTaxOnExpenses,
                                                   &CTaxSum::expectedPayments, &CTaxSum::expectedRefunds,
                                                   &CTaxSum::expectedAdjustments};
constexpr MoneyField<CTaxSum> kActualFields[] = {&CTaxSum::actualTaxOnSales, &CTaxSum::actualTaxOnExpenses,
                                                 &CTaxSum::actualPayments, &CTaxSum::actualRefunds,
                                                 &CTaxSum::actualAdjustments};

}  // namespace

int CTaxSum::CopyMonthFrom(int month, const CBaseItem& source, int sourceMonth) {
  const auto* other = dynamic_cast<const CTaxSum*>(&source);
  if (!other) return 1;
  expectedAdjustments[month] = other->expectedAdjustments[sourceMonth];
  actualAdjustments[month] = other->actualAdjustments[sourceMonth];
  useActuals[month] = other->useActuals[sourceMonth];
  return 0;
}

int CTaxSum::CopyLineFrom(const CBaseItem& source, int copyMode, bool copyActuals, bool full) {
  const auto* other = dynamic_cast<const CTaxSum*>(&source);
  if (!other) return 1;
  if (full) name = other->GetName();
  for (int m = 0; m < 12; ++m) {
    useActuals[m] = false;
    if (copyActuals) {
      actualAdjustments[m] = other->actualAdjustments[m];
      useActuals[m] = other->useActuals[m];
    }
    if (copyMode == 1)
      expectedAdjustments[m] = other->expectedAdjustments[m];
    else if (copyMode == 2)
      expectedAdjustments[m] = other->actualAdjustments[m];
  }
  return 0;
}

void CTaxSum::ClearMonth(int month) {
  expectedAdjustments[month] = 0;
  actualAdjustments[month] = 0;
  useActuals[month] = false;
}

void CTaxSum::ClearMonthPart(int month, bool actualPart) {
  (actualPart ? actualAdjustments : expectedAdjustments)[month] = 0;
}

void CTaxSum::BeginRecalculation(bool, bool clearEntered) {
  for (auto* computed : {&expectedTaxOnSales, &actualTaxOnSales, &expectedTaxOnExpenses, &actualTaxOnExpenses,
                         &expectedPayments, &actualPayments, &expectedRefunds, &actualRefunds})
    computed->fill(0);
  if (clearEntered) {
    expectedAdjustments.fill(0);
    actualAdjustments.fill(0);
  }
}

void CTaxSum::AccumulateWeighted(const CBaseItem& source, double a, double b, int mode) {
  const auto* other = ExactlyAs<const CTaxSum>(&source);
  if (!other || other->hidden) return;
  AccumulateFields<CTaxSum>(*this, *other, kExpectedFields, kActualFields, a, b, mode);
}

void CTaxSum::ScaleRounded(double x) {
  ScaleFields<CTaxSum>(*this, kExpectedFields, x);
  ScaleFields<CTaxSum>(*this, kActualFields, x);
}

}  // namespace Item
