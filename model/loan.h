#pragma once
// CLoan: an investment (line type 9) or a loan (line type 10); the engine runs its balance chains.
#include <cstdint>

#include "model/base_item.h"

namespace Item {

class CLoan : public CBaseItem {
 public:
  const char* ClassName() const override { return "CLoan"; }

  int CopyMonthFrom(int month, const CBaseItem& source, int sourceMonth) override;
  int CopyLineFrom(const CBaseItem& source, int copyMode, bool copyActuals, bool full) override;
  void ClearMonth(int month) override;
  void ClearMonthPart(int month, bool actualPart) override;
  void BeginRecalculation(bool firstYear, bool clearEntered) override;
  void AccumulateWeighted(const CBaseItem& source, double a, double b, int mode) override;
  void ScaleRounded(double x) override;
  bool FormCopies(const std::array<CBaseItem*, 3>& copies, const std::array<CopyStep, 3>& steps,
                  bool firstYear) const override;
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
