// The tax operations of the workbook root: every company of every scenario of every view keeps the
// same tax types, rates and histories, so each operation is applied to all of them.
#include "model/errors.h"
#include "model/item.h"
#include "model/pert.h"
#include "model/tax_sum.h"

namespace Database {
namespace {

// A line that chose the removed rate is left without one; a line that chose a later rate keeps it,
// now one place further up the list.
void ForgetRemovedRate(Item::CBaseItem& line, int taxIndex, int rateIndex) {
  line.ClearTaxChoiceIf(taxIndex, rateIndex);
  auto* item = dynamic_cast<Item::CItem*>(&line);
  if (!item || taxIndex >= static_cast<int>(item->taxChoices.size())) return;
  std::int32_t& choice = item->taxChoices[taxIndex];
  if (choice > rateIndex) --choice;
}

}  // namespace

int CPERT::AddTaxType(const std::string& taxName, int periodStart, int periodLength, int paymentDelay, bool compound) {
  // Adding the tax line also appends its tax type to every company.
  if (AddLine(taxName.empty() ? "Tax" : taxName, kTax) != 0) return 1;
  ForEachCompany([&](CCompany& company) {
    CTaxSetup& taxType = *company.taxTypes.back();
    taxType.periodStart = periodStart;
    taxType.periodLength = periodLength;
    taxType.paymentDelay = paymentDelay;
    taxType.compound = compound;
  });
  return 0;
}

int CPERT::SetTaxType(int taxIndex, const std::string& taxName, int periodStart, int periodLength, int paymentDelay,
                      bool compound) {
  return ForEachCompanyUntilFailure([&](CCompany& company) {
    CTaxSetup* taxType = company.GetTaxType(taxIndex);
    if (!taxType) return 1;
    if (periodStart >= 0) taxType->periodStart = periodStart;
    if (periodLength >= 0) taxType->periodLength = periodLength;
    if (paymentDelay >= 0) taxType->paymentDelay = paymentDelay;
    taxType->compound = compound;
    if (taxName.empty()) return 0;
    // The tax name also names the summary line and appears in the total rows' names.
    taxType->name = taxName;
    for (auto& year : company.years) {
      if (Item::CTaxSum* line = year->TaxLine(taxIndex)) line->name = taxName;
      year->RenameTotalLines();
    }
    return 0;
  });
}

int CPERT::RemoveTaxType(int taxIndex) {
  // Removing the summary line takes the tax type and every line's choice for it along.
  CObjectAddress address;
  address.lineType = kTax;
  address.linePosition = taxIndex;
  try {
    RemoveObject(address);
  } catch (const ModelError&) {
    return 1;
  }
  return 0;
}

int CPERT::MoveTaxType(int taxIndex, int afterIndex) { return MoveLine(kTax, taxIndex, afterIndex); }

int CPERT::AddRate(int taxIndex, const std::string& code) {
  return ForEachCompanyUntilFailure([&](CCompany& company) {
    CTaxSetup* taxType = company.GetTaxType(taxIndex);
    if (!taxType) return 1;
    auto rate = std::make_unique<CTaxRate>();
    rate->code = code;
    taxType->rates.push_back(std::move(rate));
    return 0;
  });
}

int CPERT::AddDatedPercentage(int taxIndex, int rateIndex, int fromYear, int fromMonth, Rate percentage) {
  return ForEachCompanyUntilFailure([&](CCompany& company) {
    CTaxSetup* taxType = company.GetTaxType(taxIndex);
    CTaxRate* rate = taxType ? taxType->GetRate(rateIndex) : nullptr;
    if (!rate) return 1;
    rate->AddDatedPercentage(fromYear, fromMonth, percentage);
    return 0;
  });
}

int CPERT::ReplaceRate(int taxIndex, int rateIndex, const CTaxRate& source) {
  return ForEachCompanyUntilFailure([&](CCompany& company) {
    CTaxSetup* taxType = company.GetTaxType(taxIndex);
    CTaxRate* rate = taxType ? taxType->GetRate(rateIndex) : nullptr;
    if (!rate) return 1;
    rate->DeepCopyFrom(source);
    return 0;
  });
}

int CPERT::AppendRateCopy(int taxIndex, const CTaxRate& source) {
  return ForEachCompanyUntilFailure([&](CCompany& company) {
    CTaxSetup* taxType = company.GetTaxType(taxIndex);
    if (!taxType) return 1;
    auto rate = std::make_unique<CTaxRate>();
    rate->DeepCopyFrom(source);
    taxType->rates.push_back(std::move(rate));
    return 0;
  });
}

int CPERT::RemoveRate(int taxIndex, int rateIndex) {
  return ForEachCompanyUntilFailure([&](CCompany& company) {
    CTaxSetup* taxType = company.GetTaxType(taxIndex);
    if (!taxType || !taxType->GetRate(rateIndex)) return 1;
    for (auto& year : company.years)
      for (int t = kIncome; t <= kCapitalPayment; ++t)
        for (auto& line : year->lines[t]) ForgetRemovedRate(*line, taxIndex, rateIndex);
    taxType->rates.erase(taxType->rates.begin() + rateIndex);
    return 0;
  });
}

}  // namespace Database
