#include "model/regional_presets.h"

#include <string_view>
#include <vector>

namespace Database {
namespace {

struct DatedRate {
  int fromYear;
  int fromMonth;  // 0 = January
  Rate percentage;
};

struct TaxCode {
  std::string_view code;
  std::vector<DatedRate> history;
};

struct RegionalPreset {
  int yearStartMonth;
  std::string_view taxName;  // empty: the region starts without a tax type
  int periodStart;
  int periodLength;
  std::vector<TaxCode> codes;
};

// Canadian provinces share the federal calendar: years and quarters from April, rates since 1950.
RegionalPreset CanadianPreset(std::string_view taxName, std::vector<TaxCode> codes) {
  return {3, taxName, 3, 3, std::move(codes)};
}

RegionalPreset PresetOf(int region) {
  switch (region) {
    case kRegionAustralia:
      return {6, "GST", 6, 3,
              {{"CAF", {{2000, 6, 0}}},
               {"CAG", {{2000, 6, 1000}}},
               {"CAI", {{2000, 6, 0}}},
               {"EXP", {{2000, 6, 0}}},
               {"FRE", {{2000, 6, 0}}},
               {"GST", {{2000, 6, 1000}}},
               {"NCF", {{2000, 6, 0}}},
               {"NCG", {{2000, 6, 1000}}},
               {"NCI", {{2000, 6, 0}}}}};
    case kRegionUnitedKingdom:
      return {3, "VAT", 3, 3,
              {{"S", {{1973, 3, 1750}, {2008, 11, 1500}, {2010, 0, 1750}}},
               {"R", {{1973, 3, 500}}},
               {"Z", {{1973, 3, 0}}}}};
    case kRegionCanadaGst:
      return CanadianPreset("GST", {{"GST", {{1950, 0, 600}}}, {"E", {{1950, 0, 0}}}});
    case kRegionCanadaHst:
      return CanadianPreset("HST", {{"HST", {{1950, 0, 1400}}}, {"E", {{1950, 0, 0}}}});
    case kRegionCanadaWest:
      return CanadianPreset("GST", {{"GST", {{1950, 0, 600}}},
                                    {"PST", {{1950, 0, 700}}},
                                    {"G&P", {{1950, 0, 1300}}},
                                    {"E", {{1950, 0, 0}}}});
    case kRegionOntario:
      return CanadianPreset("GST", {{"GST", {{1950, 0, 600}}},
                                    {"PST", {{1950, 0, 800}}},
                                    {"G&P", {{1950, 0, 1400}}},
                                    {"E", {{1950, 0, 0}}}});
    case kRegionPrinceEdwardIsland:
      return CanadianPreset("GST", {{"GST", {{1950, 0, 600}}},
                                    {"PST", {{1950, 0, 1000}}},
                                    {"G&P", {{1950, 0, 1670}}},
                                    {"E", {{1950, 0, 0}}}});
    case kRegionQuebec:
      return CanadianPreset("GST", {{"TPS", {{1950, 0, 600}}},
                                    {"TVQ", {{1950, 0, 750}}},
                                    {"T&T", {{1950, 0, 1395}}},
                                    {"E", {{1950, 0, 0}}}});
    case kRegionBlank:
      return {9, "", 0, 1, {}};
    default:
      return {3, "GST", 3, 2,
              {{"E", {{1986, 0, 0}}},
               {"S", {{1986, 9, 1000}, {1989, 6, 1250}, {2010, 9, 1500}}},
               {"N", {{1986, 0, 0}}},
               {"Z", {{1986, 0, 0}}}}};
  }
}

// Every preset's tax type settles one month after its period ends and stands alone.
void AddPresetTaxType(CPERT& workbook, const RegionalPreset& preset) {
  if (preset.taxName.empty()) return;
  constexpr int kPaymentDelay = 1;
  workbook.AddTaxType(std::string(preset.taxName), preset.periodStart, preset.periodLength, kPaymentDelay, false);
  for (int r = 0; r < static_cast<int>(preset.codes.size()); ++r) {
    const TaxCode& code = preset.codes[r];
    workbook.AddRate(0, std::string(code.code));
    for (const DatedRate& entry : code.history)
      workbook.AddDatedPercentage(0, r, entry.fromYear, entry.fromMonth, entry.percentage);
  }
}

}  // namespace

void BuildRegionalWorkbook(CPERT& workbook, int region, int todayYear, int todayMonth) {
  const RegionalPreset preset = PresetOf(region);
  // 2. Nothing of the previous workbook stays.
  workbook.views.clear();
  // 4. One view, hidden while it is the only one.
  workbook.AddView("Default", -1);
  workbook.views.front()->SetHidden(true);
  // 5. The weighted scenario, kept hidden while there is one real scenario.
  workbook.AddScenario("Consolidated", 0, std::nullopt);
  workbook.SetHidden(ObjectKind::Scenario, -1, true);
  // 6. The consolidated company, likewise.
  workbook.AddCompany("Consolidated", 1.0, std::nullopt);
  workbook.SetHidden(ObjectKind::Company, -1, true);
  // 7. The first year is the financial year that holds today: it is numbered by the calendar year it ends in.
  const int yearNumber = todayMonth <= preset.yearStartMonth ? todayYear : todayYear + 1;
  workbook.AddYear(yearNumber, preset.yearStartMonth, 12, kCopyExpected);
  // 8. The region's tax type with its codes and their dated rates.
  AddPresetTaxType(workbook, preset);
  // 9. The real company starts as a copy of the consolidated one, year and tax setup included.
  workbook.AddCompany("Company 1", 1.0, CopyOf{-1});
  workbook.SetHidden(ObjectKind::Company, 0, false);
  // 10. The real scenario starts as a copy of the weighted one.
  workbook.AddScenario("Scenario 1", 1, CopyOf{-1});
  workbook.SetHidden(ObjectKind::Scenario, 0, false);
}

}  // namespace Database
