#pragma once
// CTaxSetup: a tax type of a company (GST, VAT, ...) with its settlement calendar and its rates.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/base.h"
#include "model/tax_rate.h"

namespace Database {

class CTaxSetup : public CBase {
 public:
  CTaxSetup() { name = "Tax"; }
  const char* ClassName() const override { return "CTaxSetup"; }

  // The rate at an index, or nullptr when there is none.
  CTaxRate* GetRate(int index) const;
  int RateCount() const { return static_cast<int>(rates.size()); }
  // Replaces the rates and settings with copies of the source's.
  void DeepCopyFrom(const CTaxSetup& source);

  std::int32_t periodStart = 0;    // calendar month in which a settlement period begins
  std::int32_t periodLength = 1;   // months
  std::int32_t paymentDelay = 0;   // months between a period's end and its settlement
  bool compound = false;           // levied on the amount plus the earlier tax types' tax
  std::vector<std::unique_ptr<CTaxRate>> rates;
};

}  // namespace Database
