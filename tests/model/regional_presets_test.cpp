// The workbook of each regional preset: its shape, its first year and its tax type with codes and
// dated rates, the same in every copy.
#include "model/regional_presets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/item.h"
#include "model/tax_sum.h"
#include "tests/support/shape_check.h"

using namespace Database;

namespace {

// A tax type's codes and histories as "S 1986-10:1000 1989-07:1250; Z 1986-01:0", months from 01.
std::string RatesText(const CTaxSetup& taxType) {
  // Flattens the whole history into one string, so a single comparison covers codes, dates,
  // percentages and their order. Percentages stay in hundredths of a percent: 1250 is 12.5 %.
  std::string text;
  for (const auto& rate : taxType.rates) {
    if (!text.empty()) text += "; ";
    text += rate->code;
    for (const auto& entry : rate->history) {
      // Room enough for the widest values: two ints of 11 characters, a long long of 20, three
      // separators and the closing zero make 46.
      char dated[48];
      // fromMonth counts from 0, so October, stored as 9, is written as 10.
      std::snprintf(dated, sizeof dated, " %04d-%02d:%lld", entry->fromYear, entry->fromMonth + 1,
                    static_cast<long long>(entry->percentage));
      text += dated;
    }
  }
  return text;
}

// Shared by the New Zealand cases, the regions outside the list and the replacement test below,
// which relies on "S" being second, at index 1.
const char* const kNewZealandRates = "E 1986-01:0; S 1986-10:1000 1989-07:1250 2010-10:1500; N 1986-01:0; Z 1986-01:0";

}  // namespace

TEST(RegionalPresets, EachRegionGetsItsYearAndTaxSetup) {
  struct Case {
    const char* what;
    // todayMonth counts from 1, unlike startMonth below: today's 3 is March, a start month of 3 is
    // April.
    int region, todayYear, todayMonth;
    // The year is numbered by the calendar year it ends in. With a start in April, March 2024
    // still belongs to 2024 and April 2024 opens 2025.
    int startMonth, yearNumber;
    const char* taxName;  // "" for none
    int periodStart, periodLength;
    const char* rates;
  };
  // Several regions are tried on both sides of the month their year starts in, where the year
  // number moves on: Australia between June and July, the blank workbook between September and
  // October. Regions 10 and -1 fall outside the list and are expected to give the New Zealand
  // workbook.
  const Case cases[] = {
      {"New Zealand in March", 0, 2024, 3, 3, 2024, "GST", 3, 2, kNewZealandRates},
      {"New Zealand in April", 0, 2024, 4, 3, 2025, "GST", 3, 2, kNewZealandRates},
      {"Australia in June", 1, 2024, 6, 6, 2024, "GST", 6, 3,
       "CAF 2000-07:0; CAG 2000-07:1000; CAI 2000-07:0; EXP 2000-07:0; FRE 2000-07:0; GST 2000-07:1000; "
       "NCF 2000-07:0; NCG 2000-07:1000; NCI 2000-07:0"},
      {"Australia in July", 1, 2024, 7, 6, 2025, "GST", 6, 3,
       "CAF 2000-07:0; CAG 2000-07:1000; CAI 2000-07:0; EXP 2000-07:0; FRE 2000-07:0; GST 2000-07:1000; "
       "NCF 2000-07:0; NCG 2000-07:1000; NCI 2000-07:0"},
      {"United Kingdom in January", 2, 2023, 1, 3, 2023, "VAT", 3, 3,
       "S 1973-04:1750 2008-12:1500 2010-01:1750; R 1973-04:500; Z 1973-04:0"},
      {"United Kingdom in December", 2, 2023, 12, 3, 2024, "VAT", 3, 3,
       "S 1973-04:1750 2008-12:1500 2010-01:1750; R 1973-04:500; Z 1973-04:0"},
      {"Alberta and the territories", 3, 2024, 5, 3, 2025, "GST", 3, 3, "GST 1950-01:600; E 1950-01:0"},
      {"the Atlantic provinces", 4, 2024, 2, 3, 2024, "HST", 3, 3, "HST 1950-01:1400; E 1950-01:0"},
      {"British Columbia, Manitoba, Saskatchewan", 5, 2024, 4, 3, 2025, "GST", 3, 3,
       "GST 1950-01:600; PST 1950-01:700; G&P 1950-01:1300; E 1950-01:0"},
      {"Ontario", 6, 2024, 3, 3, 2024, "GST", 3, 3, "GST 1950-01:600; PST 1950-01:800; G&P 1950-01:1400; E 1950-01:0"},
      {"Prince Edward Island", 7, 2024, 11, 3, 2025, "GST", 3, 3,
       "GST 1950-01:600; PST 1950-01:1000; G&P 1950-01:1670; E 1950-01:0"},
      {"Quebec", 8, 2024, 1, 3, 2024, "GST", 3, 3, "TPS 1950-01:600; TVQ 1950-01:750; T&T 1950-01:1395; E 1950-01:0"},
      {"Blank in September", 9, 2024, 9, 9, 2024, "", 0, 0, ""},
      {"Blank in October", 9, 2024, 10, 9, 2025, "", 0, 0, ""},
      {"a region past the list", 10, 2024, 4, 3, 2025, "GST", 3, 2, kNewZealandRates},
      {"a negative region", -1, 2024, 3, 3, 2024, "GST", 3, 2, kNewZealandRates},
  };
  for (const Case& c : cases) {
    // Adds the case's name to failures, including those raised inside the lambda and the helper,
    // which would not tell the cases apart.
    SCOPED_TRACE(c.what);
    CPERT pert;
    BuildRegionalWorkbook(pert, c.region, c.todayYear, c.todayMonth);
    const bool taxed = *c.taxName != '\0';
    ASSERT_EQ(pert.YearCount(), 1);
    // A failed ASSERT in the lambda leaves just that call, so the remaining copies are still
    // visited.
    pert.ForEachCompany([&](CCompany& company) {
      const CYear& year = company.GetYear(0);
      EXPECT_EQ(year.startMonth, c.startMonth);
      EXPECT_EQ(year.monthCount, 12);
      EXPECT_EQ(year.yearNumber, c.yearNumber);
      // Has to be an ASSERT: the tax type at index 0 is read further down.
      ASSERT_EQ(company.TaxTypeCount(), taxed ? 1 : 0);
      ASSERT_EQ(year.LineCount(kTax), taxed ? 1 : 0);
      // The total rows take their labels only once a tax type is added.
      EXPECT_EQ(year.Total(kTotalNetMovementBeforeTax).name,
                taxed ? std::string("NET MOVEMENT BEFORE ") + c.taxName : "Net Movement Before ");
      if (!taxed) return;
      const CTaxSetup& taxType = *company.GetTaxType(0);
      EXPECT_EQ(taxType.name, c.taxName);
      EXPECT_EQ(year.TaxLine(0)->name, c.taxName);
      EXPECT_EQ(taxType.periodStart, c.periodStart);
      EXPECT_EQ(taxType.periodLength, c.periodLength);
      EXPECT_EQ(taxType.paymentDelay, 1);
      EXPECT_FALSE(taxType.compound);
      EXPECT_EQ(RatesText(taxType), c.rates);
    });
    TestSupport::ExpectAllCopiesAgree(pert);
  }
}

TEST(RegionalPresets, ReplacesTheWorkbookWithOneHiddenViewAndOneVisibleScenarioAndCompany) {
  CPERT pert;
  BuildRegionalWorkbook(pert, kRegionUnitedKingdom, 2024, 5);
  // The extra company, the income line and the other region's tax type are there to be swept away;
  // anything left of them after the second build shows in the counts, names and rates below.
  pert.AddCompany("Company 2", 1.0, Database::CopyOf{0});
  pert.AddLine("Sales", kIncome);
  BuildRegionalWorkbook(pert, kRegionNewZealand, 2024, 5);

  ASSERT_EQ(pert.ViewCount(), 1);
  const CTabView& view = pert.GetView(0);
  EXPECT_EQ(view.name, "Default");
  EXPECT_TRUE(view.GetHidden());
  ASSERT_EQ(view.ScenarioCount(), 1);
  // Index -1 reaches the consolidated scenario, which ScenarioCount leaves out: the count is 1
  // although two scenarios are read here. Companies follow the same rule.
  const CScenario& weighted = view.GetScenario(-1);
  EXPECT_EQ(weighted.name, "Consolidated");
  EXPECT_EQ(weighted.weight, 0);
  EXPECT_TRUE(weighted.GetHidden());
  const CScenario& scenario = view.GetScenario(0);
  EXPECT_EQ(scenario.name, "Scenario 1");
  EXPECT_EQ(scenario.weight, 1);
  EXPECT_FALSE(scenario.GetHidden());
  // The consolidated scenario has to hold the same two companies as the ordinary one.
  for (const CScenario* s : {&weighted, &scenario}) {
    ASSERT_EQ(s->CompanyCount(), 1);
    EXPECT_EQ(s->GetCompany(-1).name, "Consolidated");
    EXPECT_TRUE(s->GetCompany(-1).GetHidden());
    EXPECT_EQ(s->GetCompany(0).name, "Company 1");
    EXPECT_EQ(s->GetCompany(0).consolidationFactor, 1.0);
    EXPECT_FALSE(s->GetCompany(0).GetHidden());
  }
  const CYear& year = scenario.GetCompany(0).GetYear(0);
  EXPECT_EQ(year.LineCount(kIncome), 0) << "nothing of the previous workbook stays";
  EXPECT_EQ(year.LineCount(kBankAccount), 1);
  EXPECT_EQ(RatesText(*scenario.GetCompany(0).GetTaxType(0)), kNewZealandRates);
  // The rate a line of the preset's "S" code is taxed at in the year's first month.
  EXPECT_EQ(scenario.GetCompany(0).GetTaxType(0)->GetRate(1)->Lookup(year.CalendarYearAt(0), year.MonthAt(0)), 1500);
}
