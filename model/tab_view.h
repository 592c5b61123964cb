#pragma once
// CTabView: a view of the workbook. Position 0 of its scenarios is the weighted scenario.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/base.h"
#include "model/object_lists.h"
#include "model/scenario.h"

namespace Database {

class CTabView : public CBase {
 public:
  const char* ClassName() const override { return "CTabView"; }

  // Index -1 is the weighted scenario, 0.. the real ones; "Not Found" when missing.
  CScenario& GetScenario(int index) const;
  int ScenarioCount() const { return static_cast<int>(scenarios.size()) - 1; }  // real ones
  // Appends a scenario, a copy of the one at the source's index when there is one.
  int AddScenario(const std::string& scenarioName, std::int32_t weight, std::optional<CopyOf> source);
  // View copy: every scenario, index -1 first.
  int CopyFrom(const CTabView& source);
  // The weighted scenario is hidden while there is only one real scenario.
  void HideWeightedIfSingle();
  // Converts every ordinary line between tax-inclusive and tax-exclusive figures.
  void SetTaxExclusive(bool exclusive);

  ObjectList<CScenario> scenarios;
  std::int32_t taxExclusive = 1;  // not stored: 1 = figures exclude tax
};

}  // namespace Database
