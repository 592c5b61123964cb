#pragma once
// CLoan: an investment (line type 9) or a loan (line type 10); the engine runs its balance chains.
#include <cstdint>

#include "model/line_fields.h"

namespace Item {

class CLoan : public CTabledLine<CLoan> {
 public:
  const char* ClassName() const override { return "CLoan"; }
  // Every field of the class with what the line operations do with it.
  static const FieldTable<CLoan>& Fields();
  static constexpr bool kHiddenLinesCount = false;
  std::int32_t* ExtraSetting() override { return &displaySetting; }

  // Adds every money array of another line, opening balances included, and derives each month's
  // rate again from the merged interest and opening balance.
  void MergeFrom(const CLoan& other);

  // Entered.
  std::int32_t direction = 1;  // +1 investment, -1 loan; stored, not computed with
  Money expectedOpeningBalance = 0;
  Money actualOpeningBalance = 0;
  Months<Money> expectedAdvances{};
  Months<Rate> interestRate{};   // yearly, on the expected opening balance of the month
  Months<Money> expectedPayments{};
  Months<Money> expectedAdjustments{};
  Months<Money> actualAdvances{};
  Months<Money> actualInterest{};
  Months<Money> actualPayments{};
  Months<Money> actualAdjustments{};
  Months<bool> resetToActual{};
  std::int32_t displaySetting = 1;

  // Computed by the engine.
  Months<Money> expectedOpening{};
  Months<Money> expectedInterest{};
  Months<Money> expectedInterestPaid{};
  Months<Money> expectedPrincipalPaid{};
  Months<Money> actualOpening{};
  Months<Money> actualInterestPaid{};
  Months<Money> actualPrincipalPaid{};
};

}  // namespace Item
