#pragma once
// CBank: the year's bank account line with its interest settings; the engine runs its balance chains.
#include <cstdint>

#include "model/line_fields.h"

namespace Item {

class CBank : public CTabledLine<CBank> {
 public:
  CBank() { name = "Bank A/C"; }
  const char* ClassName() const override { return "CBank"; }
  // Every field of the class with what the line operations do with it.
  static const FieldTable<CBank>& Fields();
  // A hidden account still counts in the copies: the account is there whether shown or not.
  static constexpr bool kHiddenLinesCount = true;

  // Entered.
  Money actualOpeningBalance = 0;    // first year only; later years receive the previous closing
  Money expectedOpeningBalance = 0;
  Months<Money> expectedAdjustments{};
  Months<Money> odLimit{};           // overdrawn amount up to which the O/D rate applies
  Months<Rate> odRate{};             // yearly, within the limit
  Months<Rate> excessOdRate{};       // yearly, beyond the limit
  Months<Rate> creditRate{};         // yearly, on a positive balance
  Months<Money> actualCreditInterest{};
  Months<Money> actualOdInterest{};
  Months<Money> actualAdjustments{};
  Months<Money> actualOdLimit{};     // kept; the computation uses odLimit
  Months<bool> resetToActual{};      // next month's expected opening is this month's actual opening
  bool creditInterestOff = false;
  bool odInterestOff = false;
  bool thirdFlag = false;            // kept and stored

  // Computed by the engine.
  Months<Money> actualOpening{};
  Months<Money> expectedOpening{};
  Months<Money> expectedCreditInterest{};
  Months<Money> expectedOdInterest{};
};

}  // namespace Item
