#include "model/scenario.h"

#include "model/errors.h"

namespace Database {

CCompany& CScenario::GetCompany(int index) const {
  if (index < -1 || index >= CompanyCount()) ThrowNotFound();
  return *companies[index + 1];
}

int CScenario::AddCompany(const std::string& companyName, double factor, int sourcePosition) {
  companies.push_back(std::make_unique<CCompany>());
  CCompany& company = *companies.back();
  const int newPosition = static_cast<int>(companies.size()) - 1;
  if (sourcePosition >= 0 && sourcePosition < newPosition) {
    const int copyMode = sourcePosition >= 1 ? 1 : 0;
    if (company.CopyFrom(*companies[sourcePosition], copyMode, false, true) != 0) {
      companies.pop_back();
      return 1;
    }
  }
  company.name = NonEmptyName(companyName);
  company.consolidationFactor = factor;
  return 0;
}

int CScenario::CopyFrom(const CScenario& source, int copyMode, bool copyActuals, bool full) {
  if (full) {
    name = source.name;
    weight = source.weight;
  }
  for (int p = 0; p < static_cast<int>(source.companies.size()); ++p) {
    if (p >= static_cast<int>(companies.size())) companies.push_back(std::make_unique<CCompany>());
    if (companies[p]->CopyFrom(*source.companies[p], copyMode, copyActuals, full) != 0) return 1;
  }
  HideConsolidatedIfSingle();
  return 0;
}

void CScenario::HideConsolidatedIfSingle() {
  if (CompanyCount() == 1) companies.front()->SetHidden(true);
}

}  // namespace Database
