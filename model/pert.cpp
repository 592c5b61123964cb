/*
 * Walks the tree of views, scenarios, companies and years to find objects by position and to apply
 * one edit to all their parallel copies. Company edits mostly go through
 * ForEachCompanyUntilFailure, which turns a visitor's failure into 1; the setters that look
 * objects up by index catch ModelError and return 1 as well. Scenario and company lists hold the
 * combined entry at stored position 0, so real index i sits at i + 1 and the lookups take -1 for
 * the combined one. RemoveObject throws instead of returning a code, and ends by reapplying the
 * hiding rules.
 */
#include "model/pert.h"

#include <algorithm>

#include "model/errors.h"

namespace Database {

CTabView& CPERT::GetView(int position) const {
  if (position < 0 || position >= ViewCount()) ThrowNotFound();
  return *views[position];
}

int CPERT::ScenarioCount() const { return views.empty() ? 0 : views.front()->ScenarioCount(); }

// An empty scenario list is ruled out first, because index -1 reads the combined entry, which must
// then exist.
int CPERT::CompanyCount() const {
  return views.empty() || views.front()->scenarios.empty() ? 0 : views.front()->GetScenario(-1).CompanyCount();
}

int CPERT::YearCount() const {
  if (views.empty() || views.front()->scenarios.empty() || views.front()->scenarios.front()->companies.empty())
    return 0;
  return views.front()->GetScenario(-1).GetCompany(-1).YearCount();
}

// Goes down one level for each part the address gives and returns the object where the parts stop.
// A part below a missing one is ignored: with a view and a year but no scenario, the result is the
// view.
CBase& CPERT::Resolve(const CObjectAddress& address) const {
  constexpr int kNo = CObjectAddress::kNotGiven;
  // The method is const but hands out a changeable object, so the root needs the cast; the objects
  // below it are reached through pointers and need none.
  if (address.view == kNo) return const_cast<CPERT&>(*this);
  CTabView& view = GetView(address.view);
  if (address.scenario == kNo) return view;
  CScenario& scenario = view.GetScenario(address.scenario);
  if (address.company == kNo) return scenario;
  CCompany& company = scenario.GetCompany(address.company);
  if (address.year == kNo) return company;
  CYear& year = company.GetYear(address.year);
  // A graph is looked for before a line, so an address that gives both resolves to the graph.
  if (address.graph != kNo) {
    CGraphSettings* graph = year.FindGraph(address.graph);
    if (!graph) ThrowNotFound();
    return *graph;
  }
  // A line needs both its type and its position; with only one of them the address stops at the
  // year.
  if (address.lineType == kNo || address.linePosition == kNo) return year;
  return year.GetLine(address.lineType, address.linePosition);
}

void CPERT::ForEachCompany(const std::function<void(CCompany&)>& visit) const {
  for (auto& view : views)
    for (auto& scenario : view->scenarios)
      for (auto& company : scenario->companies) visit(*company);
}

// Any non-zero result ends the walk and comes back as 1. Companies visited earlier keep what the
// visitor did to them, so a visitor should check its arguments before it changes anything.
int CPERT::ForEachCompanyUntilFailure(const std::function<int(CCompany&)>& visit) const {
  for (auto& view : views)
    for (auto& scenario : view->scenarios)
      for (auto& company : scenario->companies)
        if (visit(*company) != 0) return 1;
  return 0;
}

int CPERT::AddView(const std::string& viewName, int sourcePosition) {
  views.push_back(std::make_unique<CTabView>());
  CTabView& view = *views.back();
  // The new view is already in the list, so the last position is left out as a source. With two
  // views before the call, ViewCount() is now 3 and only 0 and 1 are copied from; any other
  // position gives a view without copied content, and still 0.
  if (sourcePosition >= 0 && sourcePosition < ViewCount() - 1) {
    if (view.CopyFrom(*views[sourcePosition]) != 0) {
      // The half-made view is taken off again, so a failed copy leaves the list as it was.
      views.pop_back();
      return 1;
    }
    view.HideWeightedIfSingle();
  }
  view.name = NonEmptyName(viewName);
  return 0;
}

int CPERT::AddScenario(const std::string& scenarioName, std::int32_t weight, std::optional<CopyOf> source) {
  for (auto& view : views)
    if (view->AddScenario(scenarioName, weight, source) != 0) return 1;
  return 0;
}

int CPERT::AddCompany(const std::string& companyName, double factor, std::optional<CopyOf> source) {
  for (auto& view : views)
    for (auto& scenario : view->scenarios)
      if (scenario->AddCompany(companyName, factor, source) != 0) return 1;
  return 0;
}

int CPERT::AddYear(int yearNumber, int startMonth, int monthCount, CopyMode copyMode) {
  // Months count from 0, so 11 is the last start month. The check comes before the walk, so a bad
  // range changes no company.
  if (startMonth < 0 || startMonth > 11 || monthCount < 1 || monthCount > 12) return 1;
  return ForEachCompanyUntilFailure(
      [&](CCompany& company) { return company.AddYear(yearNumber, startMonth, monthCount, copyMode); });
}

int CPERT::AddLine(const std::string& lineName, int lineType) {
  if (!IsValidLineType(lineType)) return 1;
  return ForEachCompanyUntilFailure([&](CCompany& company) { return company.AddLine(lineName, lineType); });
}

// Each part given is handled by itself, in the order view, scenario, company, year, line, graph,
// so later parts act on the views that remain. Indexes are checked before each erase, since
// erasing outside a list is undefined.
void CPERT::RemoveObject(const CObjectAddress& address) {
  constexpr int kNo = CObjectAddress::kNotGiven;
  auto fail = [] { throw ModelError(kRemoveFailed); };
  if (address.view != kNo) {
    if (address.view < 0 || address.view >= ViewCount()) fail();
    views.erase(views.begin() + address.view);
  }
  // The weighted scenario and the consolidated company are never removed: the copies rest on them.
  if (address.scenario != kNo) {
    for (auto& view : views) {
      if (address.scenario < 0 || address.scenario >= view->ScenarioCount()) fail();
      // The + 1 steps over the weighted scenario: real index 0 erases stored position 1, and a
      // negative index has already failed above.
      view->scenarios.erase(view->scenarios.begin() + address.scenario + 1);
    }
  }
  if (address.company != kNo) {
    for (auto& view : views)
      for (auto& scenario : view->scenarios) {
        if (address.company < 0 || address.company >= scenario->CompanyCount()) fail();
        scenario->companies.erase(scenario->companies.begin() + address.company + 1);
      }
  }
  if (address.year != kNo) {
    ForEachCompany([&](CCompany& company) {
      if (address.year < 0 || address.year >= company.YearCount()) fail();
      // Years have no combined entry in front, so the index is used as it stands.
      company.years.erase(company.years.begin() + address.year);
    });
  }
  if (address.lineType != kNo || address.linePosition != kNo) {
    ForEachCompany([&](CCompany& company) {
      if (!company.RemoveLine(address.lineType, address.linePosition)) fail();
    });
  }
  if (address.graph != kNo) {
    ForEachCompany([&](CCompany& company) {
      for (auto& year : company.years) {
        if (!year->FindGraph(address.graph)) fail();
        year->graphs.erase(year->graphs.begin() + address.graph);
      }
    });
  }
  // A removal can leave a single view, scenario or company, which changes what should be hidden.
  ApplyHiddenRules();
}

void CPERT::ApplyHiddenRules() {
  if (ViewCount() == 1) views.front()->SetHidden(true);
  for (auto& view : views) {
    view->HideWeightedIfSingle();
    for (auto& scenario : view->scenarios) scenario->HideConsolidatedIfSingle();
  }
}

int CPERT::MoveLine(int lineType, int from, int after) {
  if (lineType == kTotal) return 1;
  return ForEachCompanyUntilFailure([&](CCompany& company) { return company.MoveLine(lineType, from, after); });
}

int CPERT::SetLineHidden(int year, int lineType, int position, bool flag) {
  return ForEachCompanyUntilFailure([&](CCompany& company) {
    // The year is checked before GetYear is called, so a year out of range ends as a null line and
    // the result 1.
    Item::CBaseItem* line = year >= 0 && year < company.YearCount() ? company.GetYear(year).FindLine(lineType, position)
                                                                   : nullptr;
    if (!line) return 1;
    line->SetHidden(flag);
    return 0;
  });
}

// An index of -1 reaches the weighted scenario or the consolidated company here, unlike in
// RemoveObject and MoveObject, which take real indexes only.
int CPERT::SetHidden(ObjectKind kind, int index, bool flag) {
  try {
    switch (kind) {
      case ObjectKind::View:
        GetView(index).SetHidden(flag);
        break;
      case ObjectKind::Scenario:
        for (auto& view : views) view->GetScenario(index).SetHidden(flag);
        break;
      case ObjectKind::Company:
        for (auto& view : views)
          for (auto& scenario : view->scenarios) scenario->GetCompany(index).SetHidden(flag);
        break;
    }
  } catch (const ModelError&) {
    return 1;
  }
  return 0;
}

int CPERT::Rename(ObjectKind kind, int index, const std::string& newName) {
  try {
    switch (kind) {
      case ObjectKind::View:
        GetView(index).name = NonEmptyName(newName);
        break;
      case ObjectKind::Scenario:
        for (auto& view : views) view->GetScenario(index).name = NonEmptyName(newName);
        break;
      case ObjectKind::Company:
        for (auto& view : views)
          for (auto& scenario : view->scenarios) scenario->GetCompany(index).name = NonEmptyName(newName);
        break;
    }
  } catch (const ModelError&) {
    return 1;
  }
  return 0;
}

int CPERT::SetWeight(int scenarioIndex, std::int32_t weight) {
  try {
    for (auto& view : views) view->GetScenario(scenarioIndex).weight = weight;
  } catch (const ModelError&) {
    return 1;
  }
  return 0;
}

int CPERT::SetFactor(int companyIndex, double factor) {
  try {
    for (auto& view : views)
      for (auto& scenario : view->scenarios) scenario->GetCompany(companyIndex).consolidationFactor = factor;
  } catch (const ModelError&) {
    return 1;
  }
  return 0;
}

namespace {

// Moves the entry at real index from to real index to; position 0 holds the combined one.
template <class T>
void MoveReal(ObjectList<T>& list, int from, int to) {
  // The entry is taken out before the insert, so to is its index in the finished list. With
  // combined, A, B, C and a move from 0 to 2, A leaves, B and C close up, and A goes in at stored
  // position 3, giving combined, B, C, A.
  auto entry = std::move(list[from + 1]);
  list.erase(list.begin() + from + 1);
  list.insert(list.begin() + to + 1, std::move(entry));
}

}  // namespace

int CPERT::MoveObject(ObjectKind kind, int from, int to) {
  if (kind == ObjectKind::View || from < 0 || to < 0) return 1;
  // Every list is checked before any changes, so that a workbook whose copies disagree stays whole.
  std::vector<ObjectList<CScenario>*> scenarioLists;
  // The pointers stay good during the moves, because MoveReal changes what a list holds and not
  // where the list itself lives.
  std::vector<ObjectList<CCompany>*> companyLists;
  for (auto& view : views) {
    scenarioLists.push_back(&view->scenarios);
    for (auto& scenario : view->scenarios) companyLists.push_back(&scenario->companies);
  }
  auto holds = [&](const auto& lists) {
    return std::all_of(lists.begin(), lists.end(), [&](const auto* list) {
      // The larger index must exist behind the combined entry. With three real entries the size is
      // 4: index 2 passes as 3 < 4, index 3 fails as 4 < 4.
      return std::max(from, to) + 1 < static_cast<int>(list->size());
    });
  };
  if (kind == ObjectKind::Scenario) {
    // The test for no lists is needed because all_of is true for an empty range, which would
    // report success with nothing moved.
    if (scenarioLists.empty() || !holds(scenarioLists)) return 1;
    for (auto* list : scenarioLists) MoveReal(*list, from, to);
  } else {
    if (companyLists.empty() || !holds(companyLists)) return 1;
    for (auto* list : companyLists) MoveReal(*list, from, to);
  }
  return 0;
}

int CPERT::SetLastYearMonthCount(int monthCount) {
  return ForEachCompanyUntilFailure([&](CCompany& company) { return company.SetLastYearMonthCount(monthCount); });
}

int CPERT::RemoveYear(int position) {
  return ForEachCompanyUntilFailure([&](CCompany& company) {
    if (position < 0 || position >= company.YearCount()) return 1;
    company.years.erase(company.years.begin() + position);
    return 0;
  });
}

int CPERT::RebaseYears(int oldCount) {
  return ForEachCompanyUntilFailure([&](CCompany& company) {
    // At least one year must follow the carried ones: with three years, oldCount may be 1 or 2.
    if (oldCount < 1 || oldCount >= company.YearCount()) return 1;
    company.RebaseYears(oldCount);
    return 0;
  });
}

int CPERT::SetTaxExclusive(bool exclusive) {
  for (auto& view : views) view->SetTaxExclusive(exclusive);
  return 0;
}

int CPERT::SetLineProperties(int lineType, int position, const std::string& lineName, int taxIndex, int rate,
                             int newLineType) {
  return ForEachCompanyUntilFailure([&](CCompany& company) {
    return company.SetLineProperties(lineType, position, lineName, taxIndex, rate, newLineType);
  });
}

int CPERT::MergeLines(int lineType, int from, int into) {
  return ForEachCompanyUntilFailure([&](CCompany& company) { return company.MergeLines(lineType, from, into); });
}

}  // namespace Database
