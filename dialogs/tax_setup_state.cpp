/*
 * Moves one tax type between the workbook and the dialog's state. LoadTaxSetup fills the state
 * from the shown company and blanks a period setting on which companies disagree; SaveTaxSetup
 * writes the settings and rates back. Each working rate carries the model index it was loaded
 * from, and saving matches rates by that index. Saving does not refresh those indexes, so the
 * state has to be loaded again before a further save.
 */
#include "dialogs/tax_setup_state.h"

#include <algorithm>
#include <set>

#include "model/company.h"
#include "model/pert.h"

namespace Dialog {

namespace {

const Database::CTaxSetup* ShownTaxType(const Database::CPERT& pert, const TaxSetupState& state, int index) {
  const Database::CCompany* company = Database::ShownCompany(pert, state.copy);
  return company ? company->GetTaxType(index) : nullptr;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

int PeriodLengthIndex(int months) {
  // A length of 6 gives index 4; 5 is not in the list and gives kBlank.
  const auto* found = std::find(kPeriodLengths.begin(), kPeriodLengths.end(), months);
  return found == kPeriodLengths.end() ? kBlank : static_cast<int>(found - kPeriodLengths.begin());
}

void LoadTaxSetup(const Database::CPERT& pert, TaxSetupState& state) {
  state.rates.clear();
  state.changed = false;
  const Database::CTaxSetup* taxType = state.current == kNoTaxType ? nullptr : ShownTaxType(pert, state, state.current);
  if (!taxType) {
    state.current = kNoTaxType;
    state.name.clear();
    state.periodStart = state.periodLength = state.paymentDelay = kBlank;
    state.compound = false;
    return;
  }
  state.name = taxType->name;
  state.periodStart = taxType->periodStart;
  state.periodLength = PeriodLengthIndex(taxType->periodLength);
  state.paymentDelay = taxType->paymentDelay;
  state.compound = taxType->compound;
  // Each company is compared with the shown one, not with the state, so a field once blanked stays
  // blank. Name, compound flag and rates are taken from the shown company alone.
  pert.ForEachCompany([&](Database::CCompany& company) {
    const Database::CTaxSetup* other = company.GetTaxType(state.current);
    if (!other) return;
    if (other->periodStart != taxType->periodStart) state.periodStart = kBlank;
    if (other->periodLength != taxType->periodLength) state.periodLength = kBlank;
    if (other->paymentDelay != taxType->paymentDelay) state.paymentDelay = kBlank;
  });
  for (int i = 0; i < taxType->RateCount(); ++i) {
    // A deep copy keeps edits in the dialog away from the workbook until saving.
    auto copy = std::make_unique<Database::CTaxRate>();
    copy->DeepCopyFrom(*taxType->rates[i]);
    state.rates.push_back({std::move(copy), i});
  }
}

bool SaveTaxSetup(Database::CPERT& pert, TaxSetupState& state) {
  state.changed = false;
  const Database::CTaxSetup* taxType = state.current == kNoTaxType ? nullptr : ShownTaxType(pert, state, state.current);
  if (!taxType) return false;
  // Read before any rate is appended, because the removal loop below must cover the old rates
  // only.
  const int oldRateCount = taxType->RateCount();
  const std::string name = Database::NonEmptyName(Trimmed(state.name));
  const int length = state.periodLength == kBlank ? kBlank : kPeriodLengths[state.periodLength];
  state.name = name;
  pert.SetTaxType(state.current, name, state.periodStart, length, state.paymentDelay, state.compound);

  // Old indexes still in use. With four old rates and 0 and 2 kept, the loop below removes 3 and
  // then 1; going downwards keeps the lower indexes valid.
  std::set<int> kept;
  for (const WorkingRate& working : state.rates) {
    if (working.modelIndex == kNewRate) {
      pert.AppendRateCopy(state.current, *working.rate);
    } else {
      pert.ReplaceRate(state.current, working.modelIndex, *working.rate);
      kept.insert(working.modelIndex);
    }
  }
  // Only the rates the tax type had before: the ones just appended sit after them.
  for (int index = oldRateCount - 1; index >= 0; --index)
    if (!kept.contains(index)) pert.RemoveRate(state.current, index);
  return true;
}

}  // namespace Dialog
