#include "model/loan.h"

#include <cmath>

#include "model/weighting.h"

namespace Item {
namespace {

using LoanField = MoneyField<CLoan>;

// The per-month money arrays, entered and computed, in their expected and actual halves.
constexpr LoanField kExpectedMoney[] = {&CLoan::expectedOpening,      &CLoan::expectedAdvances,
                                         &CLoan::expectedInterest,     &CLoan::expectedPayments,
                                         &CLoan::expectedInterestPaid, &CLoan::expectedPrincipalPaid,
                                         &CLoan::expectedAdjustments};
constexpr LoanField kActualMoney[] = {&CLoan::actualOpening,      &CLoan::actualAdvances,
                                       &CLoan::actualInterest,     &CLoan::actualPayments,
                                       &CLoan::actualInterestPaid, &CLoan::actualPrincipalPaid,
                                       &CLoan::actualAdjustments};
constexpr LoanField kEnteredMoney[] = {&CLoan::expectedAdvances, &CLoan::expectedPayments,
                                        &CLoan::expectedAdjustments, &CLoan::actualAdvances,
                                        &CLoan::actualInterest,   &CLoan::actualPayments,
                                        &CLoan::actualAdjustments};
constexpr LoanField kComputedMoney[] = {&CLoan::expectedOpening,       &CLoan::expectedInterest,
                                         &CLoan::expectedInterestPaid,  &CLoan::expectedPrincipalPaid,
                                         &CLoan::actualOpening,         &CLoan::actualInterestPaid,
                                         &CLoan::actualPrincipalPaid};

}  // namespace

int CLoan::CopyMonthFrom(int month, const CBaseItem& source, int sourceMonth) {
  const auto* other = dynamic_cast<const CLoan*>(&source);
  if (!other) return 1;
  for (LoanField field : kExpectedMoney) (this->*field)[month] = (other->*field)[sourceMonth];
  for (LoanField field : kActualMoney) (this->*field)[month] = (other->*field)[sourceMonth];
  interestRate[month] = other->interestRate[sourceMonth];
  resetToActual[month] = other->resetToActual[sourceMonth];
  return 0;
}

int CLoan::CopyLineFrom(const CBaseItem& source, int copyMode, bool copyActuals, bool full) {
  const auto* other = dynamic_cast<const CLoan*>(&source);
  if (!other) return 1;
  if (full) {
    name = other->name;
    hidden = other->hidden;
  }
  if (copyActuals) {
    actualOpeningBalance = other->actualOpeningBalance;
    actualAdvances = other->actualAdvances;
    actualInterest = other->actualInterest;
    actualPayments = other->actualPayments;
    actualAdjustments = other->actualAdjustments;
    resetToActual = other->resetToActual;
  }
  if (copyMode == 1) {
    expectedOpeningBalance = other->expectedOpeningBalance;
    expectedAdvances = other->expectedAdvances;
    interestRate = other->interestRate;
    expectedPayments = other->expectedPayments;
    expectedAdjustments = other->expectedAdjustments;
  } else if (copyMode == 2) {
    expectedOpeningBalance = other->actualOpeningBalance;
    expectedAdvances = other->actualAdvances;
    expectedPayments = other->actualPayments;
    expectedAdjustments = other->actualAdjustments;
    interestRate = other->interestRate;
  }
  return 0;
}

void CLoan::ClearMonth(int month) {
  for (LoanField field : kExpectedMoney) (this->*field)[month] = 0;
  for (LoanField field : kActualMoney) (this->*field)[month] = 0;
  interestRate[month] = 0;
  resetToActual[month] = false;
}

void CLoan::ClearMonthPart(int month, bool actualPart) {
  if (actualPart) {
    for (LoanField field : {&CLoan::actualAdvances, &CLoan::actualInterest, &CLoan::actualPayments,
                             &CLoan::actualAdjustments})
      (this->*field)[month] = 0;
  } else {
    for (LoanField field : {&CLoan::expectedAdvances, &CLoan::expectedInterest, &CLoan::expectedPayments,
                             &CLoan::expectedAdjustments})
      (this->*field)[month] = 0;
  }
}

void CLoan::BeginRecalculation(bool firstYear, bool clearEntered) {
  if (!firstYear) {
    expectedOpeningBalance = 0;
    actualOpeningBalance = 0;
  }
  for (LoanField field : kComputedMoney) (this->*field).fill(0);
  if (clearEntered)
    for (LoanField field : kEnteredMoney) (this->*field).fill(0);
}

void CLoan::AccumulateWeighted(const CBaseItem& source, double a, double b, int mode) {
  const auto* other = ExactlyAs<const CLoan>(&source);
  if (!other || other->hidden) return;
  AccumulateFields<CLoan>(*this, *other, kExpectedMoney, kActualMoney, a, b, mode);
}

bool CLoan::FormCopies(const std::array<CBaseItem*, 3>& copies, const std::array<CopyStep, 3>& steps,
                       bool firstYear) const {
  if (!ExactlyAs<const CLoan>(this)) return false;
  std::array<CLoan*, 3> lines{};
  for (int c = 0; c < 3; ++c)
    if (!(lines[c] = ExactlyAs<CLoan>(copies[c]))) return false;
  // A copy started afresh outside the first year opens with nothing of its own.
  for (int c = 0; c < 3; ++c) {
    if (!steps[c].begin || firstYear) continue;
    lines[c]->expectedOpeningBalance = 0;
    lines[c]->actualOpeningBalance = 0;
  }
  FormCopyFields<CLoan>(*this, lines, steps, kExpectedMoney, kActualMoney);
  return true;
}

void CLoan::ScaleRounded(double x) {
  ScaleFields<CLoan>(*this, kExpectedMoney, x);
  ScaleFields<CLoan>(*this, kActualMoney, x);
}

void CLoan::MergeFrom(const CLoan& other) {
  expectedOpeningBalance += other.expectedOpeningBalance;
  actualOpeningBalance += other.actualOpeningBalance;
  for (LoanField field : kExpectedMoney)
    for (int m = 0; m < 12; ++m) (this->*field)[m] += (other.*field)[m];
  for (LoanField field : kActualMoney)
    for (int m = 0; m < 12; ++m) (this->*field)[m] += (other.*field)[m];
  // A month whose merged opening balance is zero gives no rate to derive: it keeps the target's.
  for (int m = 0; m < 12; ++m) {
    if (expectedOpening[m] == 0) continue;
    interestRate[m] = static_cast<Rate>(
        std::trunc(static_cast<double>(expectedInterest[m]) / static_cast<double>(expectedOpening[m]) * 120000.0));
  }
}

}  // namespace Item
