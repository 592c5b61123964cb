/*
 * Answers which years and further pages the tabs stand for, and which tab to keep when their
 * number changes. Years take the indexes from 0, and a copy without a company counts as having
 * none.
 */
#include "view/shown_page.h"

#include <algorithm>

#include "model/pert.h"
#include "model/shown_copy.h"
#include "view/layout/compare_figures.h"

namespace View {

int YearCount(const Database::CPERT& pert, const Database::CopyAddress& copy) {
  const Database::CCompany* company = Database::ShownCompany(pert, copy);
  return company ? company->YearCount() : 0;
}

const Database::CYear* ShownYear(const Database::CPERT& pert, const Database::CopyAddress& copy, int yearIndex) {
  const Database::CCompany* company = Database::ShownCompany(pert, copy);
  if (!company || yearIndex < 0 || yearIndex >= company->YearCount()) return nullptr;
  return company->years[yearIndex].get();
}

int KeptTab(int yearIndex, int tabsBefore, int pagesBefore, int years, int pages) {
  const int yearsBefore = tabsBefore - pagesBefore;
  // Of 3 years and 2 pages, tab 4 is page 1; with 2 years and 1 page left it becomes 2 + min(1, 0)
  // = 2, the graph page.
  if (tabsBefore > 0 && yearIndex >= yearsBefore) return years + std::min(yearIndex - yearsBefore, pages - 1);
  // The inner max keeps the clamp's upper bound from falling below 0 when no year is left.
  return std::clamp(yearIndex, 0, std::max(years - 1, 0));
}

int PagesAfterYears(const Database::CPERT& pert) { return Layout::HasComparePage(pert) ? 2 : 1; }

bool HasTaxType(const Database::CPERT& pert, const Database::CopyAddress& copy) {
  const Database::CCompany* company = Database::ShownCompany(pert, copy);
  return company && company->TaxTypeCount() > 0;
}

}  // namespace View
