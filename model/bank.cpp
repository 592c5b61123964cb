#include "model/bank.h"

#include "model/weighting.h"

namespace Item {
namespace {

// What the consolidated and weighted copies carry of a bank account.
constexpr MoneyField<CBank> kExpectedWeighted[] = {&CBank::expectedOpening, &CBank::expectedCreditInterest,
                                                   &CBank::expectedOdInterest, &CBank::expectedAdjustments};
constexpr MoneyField<CBank> kActualWeighted[] = {&CBank::actualOpening, &CBank::actualCreditInterest,
                                                 &CBank::actualOdInterest, &CBank::actualAdjustments};

}  // namespace

int CBank::CopyMonthFrom(int month, const CBaseItem& source, int sourceMonth) {
  const auto* other = dynamic_cast<const CBank*>(&source);
  if (!other) return 1;
  for (auto field : {&CBank::expectedAdjustments, &CBank::odLimit, &CBank::odRate, &CBank::excessOdRate,
                     &CBank::creditRate, &CBank::actualCreditInterest, &CBank::actualOdInterest,
                     &CBank::actualAdjustments, &CBank::actualOdLimit, &CBank::expectedCreditInterest,
                     &CBank::expectedOdInterest})
    (this->*field)[month] = (other->*field)[sourceMonth];
  resetToActual[month] = other->resetToActual[sourceMonth];
  return 0;
}

int CBank::CopyLineFrom(const CBaseItem& source, int copyMode, bool copyActuals, bool full) {
  const auto* other = dynamic_cast<const CBank*>(&source);
  if (!other) return 1;
  if (full) {
    name = other->name;
    hidden = other->hidden;
    creditInterestOff = other->creditInterestOff;
    odInterestOff = other->odInterestOff;
    thirdFlag = other->thirdFlag;
  }
  if (copyActuals) {
    actualOpeningBalance = other->actualOpeningBalance;
    actualCreditInterest = other->actualCreditInterest;
    actualOdInterest = other->actualOdInterest;
    actualAdjustments = other->actualAdjustments;
    actualOdLimit = other->actualOdLimit;
    actualOpening = other->actualOpening;
    resetToActual = other->resetToActual;
  }
  if (copyMode == 1) {
    expectedOpeningBalance = other->expectedOpeningBalance;
    expectedAdjustments = other->expectedAdjustments;
    odLimit = other->odLimit;
  } else if (copyMode == 2) {
    expectedOpeningBalance = other->actualOpeningBalance;
    expectedAdjustments = other->actualAdjustments;
    odLimit = other->actualOdLimit;
  }
  if (copyMode == 1 || copyMode == 2) {
    odRate = other->odRate;
    excessOdRate = other->excessOdRate;
    creditRate = other->creditRate;
  }
  return 0;
}

void CBank::ClearMonth(int month) {
  for (auto field : {&CBank::expectedAdjustments, &CBank::odLimit, &CBank::odRate, &CBank::excessOdRate,
                     &CBank::creditRate, &CBank::actualCreditInterest, &CBank::actualOdInterest,
                     &CBank::actualAdjustments, &CBank::actualOdLimit, &CBank::actualOpening,
                     &CBank::expectedOpening, &CBank::expectedCreditInterest, &CBank::expectedOdInterest})
    (this->*field)[month] = 0;
  resetToActual[month] = false;
}

void CBank::ClearMonthPart(int month, bool actualPart) {
  if (actualPart) {
    actualCreditInterest[month] = 0;
    actualOdInterest[month] = 0;
    actualAdjustments[month] = 0;
  } else {
    expectedAdjustments[month] = 0;
  }
}

void CBank::BeginRecalculation(bool firstYear, bool clearEntered) {
  if (!firstYear) {
    actualOpeningBalance = 0;
    expectedOpeningBalance = 0;
  }
  actualOpening.fill(0);
  expectedOpening.fill(0);
  expectedCreditInterest.fill(0);
  expectedOdInterest.fill(0);
  if (clearEntered) {
    actualCreditInterest.fill(0);
    actualOdInterest.fill(0);
    actualAdjustments.fill(0);
    expectedAdjustments.fill(0);
  }
}

// A hidden bank line still counts in the copies: the account is there whether shown or not.
void CBank::AccumulateWeighted(const CBaseItem& source, double a, double b, int mode) {
  const auto* other = ExactlyAs<const CBank>(&source);
  if (!other) return;
  AccumulateFields<CBank>(*this, *other, kExpectedWeighted, kActualWeighted, a, b, mode);
}

void CBank::ScaleRounded(double x) {
  ScaleFields<CBank>(*this, kExpectedWeighted, x);
  ScaleFields<CBank>(*this, kActualWeighted, x);
}

}  // namespace Item
