#pragma once
// CScenario: one scenario of a view. Position 0 of its companies is the consolidated company.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/base.h"
#include "model/company.h"
#include "model/object_lists.h"

namespace Database {

class CScenario : public CBase {
 public:
  const char* ClassName() const override { return "CScenario"; }

  // Index -1 is the consolidated company, 0.. the real ones; "Not Found" when missing.
  CCompany& GetCompany(int index) const;
  int CompanyCount() const { return static_cast<int>(companies.size()) - 1; }  // real ones
  // Appends a company, a copy of the one at the source's index when there is one.
  int AddCompany(const std::string& companyName, double factor, std::optional<CopyOf> source);
  // Scenario copy: every company, index -1 first (and when full, the name and weight).
  int CopyFrom(const CScenario& source, CopyMode copyMode, bool copyActuals, bool full);
  // The consolidated company is hidden while there is only one real company.
  void HideConsolidatedIfSingle();

  std::int32_t weight = 0;
  ObjectList<CCompany> companies;
};

}  // namespace Database
