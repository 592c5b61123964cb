#pragma once
// CTaxSum: the tax summary line of one tax type in a year. The ordinary lines' evaluation fills the
// tax on sales and on expenses; the summary turns them into settlements.
#include <cstdint>

#include "model/line_fields.h"

namespace Item {

class CTaxSum : public CTabledLine<CTaxSum> {
 public:
  const char* ClassName() const override { return "CTaxSum"; }
  // Every field of the class with what the line operations do with it.
  static const FieldTable<CTaxSum>& Fields();
  static constexpr bool kHiddenLinesCount = false;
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
