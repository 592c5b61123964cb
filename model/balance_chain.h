#pragma once
// What the bank account and the investments and loans share: a month's interest at a yearly rate and
// the carry of a month's closing balances into the opening balances that follow.
#include <cmath>

#include "model/money.h"

namespace Item {

// A yearly rate in hundredths of a percent, applied for one month: trunc(balance × (1 ÷ 120000) × rate).
inline Database::Money MonthlyInterest(Database::Money balance, Database::Rate yearlyRate) {
  return static_cast<Database::Money>(
      std::trunc(static_cast<double>(balance) * (1.0 / 120000.0) * static_cast<double>(yearlyRate)));
}

// The closing balances open the next month, opened by nothing else; with reset to actual the expected
// chain restarts from the actual opening balance instead of running on from its own closing.
inline void OpenWithClosing(Database::Money& actualOpening, Database::Money& expectedOpening,
                            Database::Money actualClosing, Database::Money expectedClosing, bool resetToActual) {
  actualOpening = actualClosing;
  expectedOpening = resetToActual ? actualOpening : expectedClosing;
}

// The closing balances add into what follows; with reset to actual the expected chain restarts from the
// actual opening balance instead of running on from its own closing.
inline void CarryClosing(Database::Money& actualOpening, Database::Money& expectedOpening,
                         Database::Money actualClosing, Database::Money expectedClosing, bool resetToActual) {
  actualOpening += actualClosing;
  expectedOpening = resetToActual ? actualOpening : expectedOpening + expectedClosing;
}

}  // namespace Item
