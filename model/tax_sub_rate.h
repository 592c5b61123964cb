#pragma once
// CTaxSubRate: one dated percentage of a tax rate's history.
#include <cstdint>

#include "model/base.h"
#include "model/money.h"

namespace Database {

class CTaxSubRate : public CBase {
 public:
  const char* ClassName() const override { return "CTaxSubRate"; }

  std::int32_t fromYear = 1950;
  std::int32_t fromMonth = 0;  // calendar month 0..11
  Rate percentage = 0;
};

}  // namespace Database
