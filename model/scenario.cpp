/*
 * Adds and copies a scenario's companies through the shared list helpers, returning 1 when a
 * helper fails and 0 otherwise.
 */
#include "model/scenario.h"

namespace Database {

CCompany& CScenario::GetCompany(int index) const { return AtIndex(companies, index); }

int CScenario::AddCompany(const std::string& companyName, double factor, std::optional<CopyOf> source) {
  CCompany* company = AppendCopy(companies, source, false);
  if (!company) return 1;
  company->name = NonEmptyName(companyName);
  company->consolidationFactor = factor;
  return 0;
}

int CScenario::CopyFrom(const CScenario& source, CopyMode copyMode, bool copyActuals, bool full) {
  if (full) {
    name = source.name;
    weight = source.weight;
  }
  if (CopyEachInto(companies, source.companies, [&](CCompany& into, const CCompany& from) {
        return into.CopyFrom(from, copyMode, copyActuals, full);
      }) != 0)
    return 1;
  // Comes after the copying, since it goes by the resulting company count.
  HideConsolidatedIfSingle();
  return 0;
}

void CScenario::HideConsolidatedIfSingle() {
  // The count leaves out the consolidated company, so 1 means two list entries; any other count
  // leaves the hidden flag unchanged.
  if (CompanyCount() == 1) companies.front()->SetHidden(true);
}

}  // namespace Database
