#pragma once
// CTaxSum: the tax summary line of one tax type in a year. The ordinary lines' evaluation fills the
// tax on sales and on expenses; the summary turns them into settlements.
#include <cstdint>

#include "model/base_item.h"

namespace Item {

class CTaxSum : public CBaseItem {
 public:
  const char* ClassName() const override { return "CTaxSum"; }

  int CopyMonthFrom(int month, const CBaseItem& source, int sourceMonth) override;
  int CopyLineFrom(const CBaseItem& source, int copyMode, bool copyActuals, bool full) override;
  void ClearMonth(int month) override;
  void ClearMonthPart(int month, bool actualPart) override;
  void BeginRecalculation(bool firstYear, bool clearEntered) override;
  void AccumulateWeighted(const CBaseItem& source, double a, double b, int mode) override;
  void ScaleRounded(double x) override;
  std::int32_t* ExtraSetting() override { return &displaySetting; }

  // Computed by the engine.
  Months<Money> expectedTaxOnSales{}, actualTaxOnSales{};
  Months<Money> expectedTaxOnExpenses{}, actualTaxOnExpenses{};
  Months<Money> expectedPayments{}, actualPayments{};
  Months<Money> expectedRefunds{}, actualRefunds{};
  // Entered.
  Months<Money> expectedAdjustments{}, actualAdjustments{};
  Months<bool> useActuals{};  // settle the month's expected tax from its actual tax
  std::int32_t displaySetting = 1;
};

}  // namespace Item
