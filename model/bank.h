#pragma once
// CBank: the year's bank account line with its interest settings; the engine runs its balance chains.
#include <cstdint>

#include "model/base_item.h"

namespace Item {

class CBank : public CBaseItem {
 public:
  CBank() { name = "Bank A/C"; }
  const char* ClassName() const override { return "CBank"; }

  int CopyMonthFrom(int month, const CBaseItem& source, int sourceMonth) override;
  int CopyLineFrom(const CBaseItem& source, int copyMode, bool copyActuals, bool full) override;
  void ClearMonth(int month) override;
  void ClearMonthPart(int month, bool actualPart) override;
  void BeginRecalculation(bool firstYear, bool clearEntered) override;
  void AccumulateWeighted(const CBaseItem& source, double a, double b, int mode) override;
  void ScaleRounded(double x) override;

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
