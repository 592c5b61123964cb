/*
 * Gives bounds-checked access to a tax type's rates and copies its settings, cloning each rate so
 * that the copy owns its own history.
 */
#include "model/tax_setup.h"

namespace Database {

CTaxRate* CTaxSetup::GetRate(int index) const {
  return index >= 0 && index < RateCount() ? rates[index].get() : nullptr;
}

void CTaxSetup::DeepCopyFrom(const CTaxSetup& source) {
  rates.clear();
  for (const auto& rate : source.rates) {
    auto copy = std::make_unique<CTaxRate>();
    copy->DeepCopyFrom(*rate);
    rates.push_back(std::move(copy));
  }
  name = source.name;
  periodStart = source.periodStart;
  periodLength = source.periodLength;
  paymentDelay = source.paymentDelay;
  compound = source.compound;
}

}  // namespace Database
