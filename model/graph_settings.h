#pragma once
// CGraphSettings: per-series graph choices of other editions, kept, copied and stored.
#include <array>
#include <cstdint>

#include "model/base.h"
#include "model/copy_modes.h"
#include "model/money.h"

namespace Database {

class CGraphSettings : public CBase {
 public:
  static constexpr int kSeries = 18;
  static constexpr int kKinds = 3;

  CGraphSettings() {
    for (auto& series : monthFlags)
      for (auto& kind : series) kind.fill(true);
  }
  const char* ClassName() const override { return "CGraphSettings"; }

  // All fields when the copy mode is not 0, otherwise the name only.
  void CopyFrom(const CGraphSettings& source, CopyMode copyMode);
  // Takes the month flags of every series and kind of one month.
  void CopyMonthFlags(int month, const CGraphSettings& source, int sourceMonth);

  std::array<std::array<Months<bool>, kKinds>, kSeries> monthFlags;
  std::array<std::array<bool, kKinds>, kSeries> kindFlags{};
  std::array<std::array<std::int32_t, kKinds>, kSeries> kindValues{};
};

}  // namespace Database
