#pragma once
// The workbook a new document starts with: one hidden view, the weighted scenario and consolidated
// company, one year, one company and one scenario, with the chosen region's year start and tax setup.
#include "model/pert.h"

namespace Database {

// The regions of the Regional Settings dialog, in the order of its choices.
enum Region : int {
  kRegionNewZealand = 0,
  kRegionAustralia = 1,
  kRegionUnitedKingdom = 2,
  kRegionCanadaGst = 3,   // Alberta, Northwest Territories, Nunavut, Yukon
  kRegionCanadaHst = 4,   // New Brunswick, Newfoundland, Labrador, Nova Scotia
  kRegionCanadaWest = 5,  // British Columbia, Manitoba, Saskatchewan
  kRegionOntario = 6,
  kRegionPrinceEdwardIsland = 7,
  kRegionQuebec = 8,
  kRegionBlank = 9,
};

// Replaces the whole workbook with a new one for the region; a region outside 0..9 gives New Zealand.
// todayMonth is 1..12; the first year is the financial year that holds today.
void BuildRegionalWorkbook(CPERT& workbook, int region, int todayYear, int todayMonth);

}  // namespace Database
