#include "view/shown_page.h"

#include "model/pert.h"

namespace View {

const Database::CCompany* ShownCompany(const Database::CPERT& pert) {
  if (pert.views.empty() || pert.views.front()->ScenarioCount() < 1) return nullptr;
  const Database::CScenario& scenario = pert.views.front()->GetScenario(0);
  return scenario.CompanyCount() < 1 ? nullptr : &scenario.GetCompany(0);
}

int YearCount(const Database::CPERT& pert) {
  const Database::CCompany* company = ShownCompany(pert);
  return company ? company->YearCount() : 0;
}

const Database::CYear* ShownYear(const Database::CPERT& pert, int yearIndex) {
  const Database::CCompany* company = ShownCompany(pert);
  if (!company || yearIndex < 0 || yearIndex >= company->YearCount()) return nullptr;
  return company->years[yearIndex].get();
}

bool HasTaxType(const Database::CPERT& pert) {
  const Database::CCompany* company = ShownCompany(pert);
  return company && company->TaxTypeCount() > 0;
}

}  // namespace View
