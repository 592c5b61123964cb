#pragma once
// What the Tax Setup dialog holds between its controls and the workbook: the selected tax type, its
// settings as the three period lists show them (-1 leaves a list blank), and a working copy of its
// rates that is written to the workbook only on save.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/shown_copy.h"
#include "model/tax_rate.h"

namespace Database {
class CPERT;
}

namespace Dialog {

inline constexpr int kNoTaxType = -1;
inline constexpr int kBlank = -1;
inline constexpr int kNewRate = -1;
inline constexpr std::array<int, 6> kPeriodLengths = {1, 2, 3, 4, 6, 12};

struct WorkingRate {
  std::unique_ptr<Database::CTaxRate> rate;
  int modelIndex = kNewRate;  // where the rate sits in the tax type, or kNewRate for one added here
};

struct TaxSetupState {
  Database::CopyAddress copy;  // the copy shown: its company's tax types are listed (every company has the same)
  int current = kNoTaxType;  // the selected tax type
  int companyChoice = 0;     // 0 = "All Companies"
  std::string name;
  int periodStart = kBlank;   // calendar month
  int periodLength = kBlank;  // index into kPeriodLengths
  int paymentDelay = kBlank;  // months
  bool compound = false;
  std::vector<WorkingRate> rates;
  bool changed = false;
};

// The list index of a period length, or kBlank for a length the list does not offer.
int PeriodLengthIndex(int months);

// Reads the current tax type's settings and a copy of its rates from the copy's company; a setting on which
// another company differs is left blank. With no current tax type everything is cleared.
void LoadTaxSetup(const Database::CPERT& pert, TaxSetupState& state);
// Writes the current tax type's settings to every company, blank ones leaving the workbook's values
// alone, and puts the working rates in place of the tax type's rates.
// False when no tax type is current and nothing was written.
bool SaveTaxSetup(Database::CPERT& pert, TaxSetupState& state);

}  // namespace Dialog
