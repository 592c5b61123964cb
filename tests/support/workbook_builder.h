#pragma once
// Builds workbooks for tests the way a new document builds them, without the regional tax presets.
#include <algorithm>
#include <string>

#include "model/item.h"
#include "model/pert.h"

namespace TestSupport {

// One view "Default", the weighted scenario and `scenarios` real ones, the consolidated company and
// `companies` real ones, and one year.
inline Database::CPERT NewWorkbook(int yearNumber = 2010, int startMonth = 3, int monthCount = 12, int scenarios = 1,
                                   int companies = 1) {
  Database::CPERT pert;
  pert.AddView("Default", -1);
  pert.SetHidden(Database::ObjectKind::View, 0, true);
  pert.AddScenario("Consolidated", 0, std::nullopt);
  pert.SetHidden(Database::ObjectKind::Scenario, -1, true);
  pert.AddCompany("Consolidated", 1.0, std::nullopt);
  pert.SetHidden(Database::ObjectKind::Company, -1, true);
  pert.AddYear(yearNumber, startMonth, monthCount, Database::kCopyExpected);
  for (int c = 0; c < companies; ++c)
    pert.AddCompany("Company " + std::to_string(c + 1), 1.0, Database::CopyOf{-1});
  pert.SetHidden(Database::ObjectKind::Company, 0, false);
  for (int s = 0; s < scenarios; ++s)
    pert.AddScenario("Scenario " + std::to_string(s + 1), 1, Database::CopyOf{-1});
  pert.SetHidden(Database::ObjectKind::Scenario, 0, false);
  return pert;
}

// The ordinary line at a type and position of a year of scenario 0, company 0 of view 0.
inline Item::CItem& LineOf(const Database::CPERT& pert, int year, int lineType, int position, int scenario = 0,
                           int company = 0) {
  return dynamic_cast<Item::CItem&>(
      pert.GetView(0).GetScenario(scenario).GetCompany(company).GetYear(year).GetLine(lineType, position));
}

inline Database::CYear& YearOf(const Database::CPERT& pert, int year, int scenario = 0, int company = 0) {
  return pert.GetView(0).GetScenario(scenario).GetCompany(company).GetYear(year);
}

// The first year edited as the Edit Year command does: the new sequence is added after the old years,
// re-based on them, and the old years are dropped. 0 on success, 1 when a step fails.
inline int EditFirstYear(Database::CPERT& pert, int yearNumber, int startMonth, int monthCount) {
  const int oldCount = pert.YearCount();
  int total = 0;
  for (int y = 0; y < oldCount; ++y) total += YearOf(pert, y).monthCount;
  if (pert.AddYear(yearNumber, startMonth, monthCount, Database::kCopyExpected) != 0) return 1;
  for (int i = 1, rest = total - monthCount; rest > 0; ++i, rest -= 12)
    if (pert.AddYear(yearNumber + i, (startMonth + monthCount) % 12, std::min(rest, 12), Database::kCopyExpected) != 0) return 1;
  if (pert.RebaseYears(oldCount) != 0) return 1;
  for (int y = 0; y < oldCount; ++y)
    if (pert.RemoveYear(0) != 0) return 1;
  return 0;
}

}  // namespace TestSupport
