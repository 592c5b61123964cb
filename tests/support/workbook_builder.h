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

// Three real scenarios, "Expected" of weight 2 and "Worst case" and "Best case" of weight 1, each of two
// companies, "Cafe 1" counting in full and "Cafe 2" at half, in one year of 2010 from April. Each copy
// sells in April (expected, actual): the first scenario's actuals differ between scenarios so that
// the weighted scenario shows whose it takes.
inline Database::CPERT CopiesWorkbook() {
  Database::CPERT pert = NewWorkbook(2010, 3, 12, 3, 2);
  pert.AddLine("Sales", Database::kIncome);
  const char* scenarios[] = {"Expected", "Worst case", "Best case"};
  const int weights[] = {2, 1, 1};
  for (int s = 0; s < 3; ++s) {
    pert.Rename(Database::ObjectKind::Scenario, s, scenarios[s]);
    pert.SetWeight(s, weights[s]);
  }
  pert.Rename(Database::ObjectKind::Company, 0, "Cafe 1");
  pert.Rename(Database::ObjectKind::Company, 1, "Cafe 2");
  pert.SetFactor(1, 0.5);
  const Database::Money sales[3][2][2] = {{{100000, 90000}, {60000, 0}},
                                          {{40000, 11111}, {20000, 0}},
                                          {{160001, 0}, {100000, 0}}};
  for (int s = 0; s < 3; ++s)
    for (int c = 0; c < 2; ++c) LineOf(pert, 0, Database::kIncome, 0, s, c).SetMonth(3, sales[s][c][0], sales[s][c][1], 0, 0);
  return pert;
}

}  // namespace TestSupport
