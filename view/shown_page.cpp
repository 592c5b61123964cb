#include "view/shown_page.h"

#include "model/pert.h"
#include "model/shown_copy.h"

namespace View {

int YearCount(const Database::CPERT& pert) {
  const Database::CCompany* company = Database::ShownCompany(pert);
  return company ? company->YearCount() : 0;
}

const Database::CYear* ShownYear(const Database::CPERT& pert, int yearIndex) {
  const Database::CCompany* company = Database::ShownCompany(pert);
  if (!company || yearIndex < 0 || yearIndex >= company->YearCount()) return nullptr;
  return company->years[yearIndex].get();
}

bool HasTaxType(const Database::CPERT& pert) {
  const Database::CCompany* company = Database::ShownCompany(pert);
  return company && company->TaxTypeCount() > 0;
}

}  // namespace View
