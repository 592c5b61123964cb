// CPERT::Clone: a deep copy of the tree. Objects that own no children copy as values; each owner
// takes its own fields as a value and then copies of its children.
#include <memory>

#include "model/base_item.h"
#include "model/company.h"
#include "model/graph_settings.h"
#include "model/pert.h"
#include "model/tax_rate.h"
#include "model/tax_setup.h"
#include "model/tax_sub_rate.h"
#include "model/year.h"

namespace Database {

namespace {

// Copies the fields of CBase one by one. A field added to CBase must be added here too, or clones
// would keep its default value.
void CopyBase(CBase& copy, const CBase& source) {
  copy.name = source.name;
  copy.hidden = source.hidden;
  copy.mark = source.mark;
}

// A new object with the name, hidden flag and mark of the source; the caller copies the rest.
template <class T>
std::unique_ptr<T> Shell(const T& source) {
  // T must be default constructible, and its child lists must start empty, because the callers
  // fill them with push_back.
  auto copy = std::make_unique<T>();
  CopyBase(*copy, source);
  return copy;
}

std::unique_ptr<CTaxRate> CloneRate(const CTaxRate& source) {
  auto copy = Shell(source);
  copy->code = source.code;
  // The history is a list of owning pointers, so each entry gets a new object; copying in order
  // keeps the entries at the same positions.
  for (const auto& entry : source.history) copy->history.push_back(std::make_unique<CTaxSubRate>(*entry));
  return copy;
}

std::unique_ptr<CTaxSetup> CloneTaxType(const CTaxSetup& source) {
  auto copy = Shell(source);
  copy->periodStart = source.periodStart;
  copy->periodLength = source.periodLength;
  copy->paymentDelay = source.paymentDelay;
  copy->compound = source.compound;
  for (const auto& rate : source.rates) copy->rates.push_back(CloneRate(*rate));
  return copy;
}

std::unique_ptr<CYear> CloneYear(const CYear& source) {
  auto copy = Shell(source);
  copy->yearNumber = source.yearNumber;
  copy->startMonth = source.startMonth;
  copy->monthCount = source.monthCount;
  copy->expectedIncomeTotal = source.expectedIncomeTotal;
  copy->actualIncomeTotal = source.actualIncomeTotal;
  // Lines are held through their base type, and some are CItem objects underneath, so each makes
  // its own copy through Clone. Type and order are kept, which lets a type and position name the
  // same line in both trees.
  for (int type = 0; type < kLineTypeCount; ++type)
    for (const auto& line : source.lines[type]) copy->lines[type].push_back(line->Clone());
  copy->flags = source.flags;
  copy->displaySettings = source.displaySettings;
  for (const auto& graph : source.graphs) copy->graphs.push_back(std::make_unique<CGraphSettings>(*graph));
  copy->totalLabels = source.totalLabels;
  return copy;
}

// The ledger fields and matchings are assigned as values, while years and tax types are owned
// through pointers and are cloned one by one.
std::unique_ptr<CCompany> CloneCompany(const CCompany& source) {
  auto copy = Shell(source);
  copy->consolidationFactor = source.consolidationFactor;
  copy->ledgerPath = source.ledgerPath;
  copy->ledgerSource = source.ledgerSource;
  copy->ledgerFlag = source.ledgerFlag;
  for (const auto& year : source.years) copy->years.push_back(CloneYear(*year));
  for (const auto& tax : source.taxTypes) copy->taxTypes.push_back(CloneTaxType(*tax));
  copy->matchings = source.matchings;
  return copy;
}

std::unique_ptr<CScenario> CloneScenario(const CScenario& source) {
  auto copy = Shell(source);
  copy->weight = source.weight;
  for (const auto& company : source.companies) copy->companies.push_back(CloneCompany(*company));
  return copy;
}

std::unique_ptr<CTabView> CloneView(const CTabView& source) {
  auto copy = Shell(source);
  copy->taxExclusive = source.taxExclusive;
  for (const auto& scenario : source.scenarios) copy->scenarios.push_back(CloneScenario(*scenario));
  return copy;
}

}  // namespace

// Builds the copy from the top down, each level cloning its children before it is added to its
// parent. If an allocation throws, the part already built is freed by its owners and this workbook
// is unchanged. No lock is taken, so no other thread may change the tree while this runs.
CPERT CPERT::Clone() const {
  CPERT copy;
  CopyBase(copy, *this);
  // The settings are listed by hand, since the vector of unique_ptr rules out copying a CPERT
  // whole. One left out would fall back to its default, such as 2 for printSelection.
  copy.brackets = brackets;
  copy.cents = cents;
  copy.percentageColumn = percentageColumn;
  copy.marginTop = marginTop;
  copy.marginLeft = marginLeft;
  copy.marginBottom = marginBottom;
  copy.marginRight = marginRight;
  copy.printSelection = printSelection;
  // The combined scenarios and companies are cloned like the real ones and stay at position 0, so
  // indexes mean the same in the copy.
  for (const auto& view : views) copy.views.push_back(CloneView(*view));
  return copy;
}

}  // namespace Database
