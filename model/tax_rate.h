#pragma once
// CTaxRate: a tax code with its dated history of percentages.
#include <memory>
#include <string>
#include <vector>

#include "model/base.h"
#include "model/tax_sub_rate.h"

namespace Database {

class CTaxRate : public CBase {
 public:
  const char* ClassName() const override { return "CTaxRate"; }
  // A rate is known by its code.
  std::string GetName() const override { return code; }

  // The percentage that applies in a calendar month: that of the last entry in list order dated on or
  // before it (not the latest date), or 0 when none is.
  Rate Lookup(int calendarYear, int calendarMonth) const;
  // Becomes a copy of the source: its code and every history entry.
  void DeepCopyFrom(const CTaxRate& source);
  CTaxSubRate& AddDatedPercentage(int fromYear, int fromMonth, Rate percent);

  std::string code = "N";
  std::vector<std::unique_ptr<CTaxSubRate>> history;
};

}  // namespace Database
