#pragma once
// The percentage of every rate of every tax type of a company in each month of one year, looked up once
// for the company's year rather than once for every line that chose the rate. The table lives on the
// stack of the engine pass: a company with more tax types or rates than it holds has the rest looked up
// as they are asked for, with the same results.
#include <array>

#include "model/money.h"

namespace Item {
class CTaxSum;
}

namespace Database {

class CCompany;
class CTaxSetup;
class CYear;

class TaxRateTable {
 public:
  TaxRateTable(const CCompany& company, const CYear& year);

  int TaxTypeCount() const { return taxTypeCount_; }
  // Every line asks these for each of its tax choices, so what the table holds is answered inline.
  // Whether tax type i has a rate at the index; tax types and rates that do not exist have none.
  bool HasRate(int taxIndex, int rateIndex) const {
    if (taxIndex < 0 || taxIndex >= taxTypeCount_ || rateIndex < 0) return false;
    return taxIndex < kTaxTypes ? rateIndex < rateCounts_[taxIndex] : HasRateBeyond(taxIndex, rateIndex);
  }
  // The rate's percentage in each calendar month of the year: the table's own, or for a rate the table
  // does not hold, looked up into spare.
  const Months<Rate>& Percentages(int taxIndex, int rateIndex, Months<Rate>& spare) const {
    if (Held(taxIndex, rateIndex)) return percentages_[taxIndex][rateIndex];
    return PercentagesBeyond(taxIndex, rateIndex, spare);
  }
  bool Compound(int taxIndex) const { return taxIndex < kTaxTypes ? compound_[taxIndex] : CompoundBeyond(taxIndex); }
  // The year's summary line of the tax type, or nullptr.
  Item::CTaxSum* Summary(int taxIndex) const {
    return taxIndex < kTaxTypes ? summaries_[taxIndex] : SummaryBeyond(taxIndex);
  }

 private:
  static constexpr int kTaxTypes = 4;
  static constexpr int kRates = 8;
  bool Held(int taxIndex, int rateIndex) const { return taxIndex < kTaxTypes && rateIndex < kRates; }
  // The same, for tax types and rates past what the table holds.
  bool HasRateBeyond(int taxIndex, int rateIndex) const;
  const Months<Rate>& PercentagesBeyond(int taxIndex, int rateIndex, Months<Rate>& spare) const;
  bool CompoundBeyond(int taxIndex) const;
  Item::CTaxSum* SummaryBeyond(int taxIndex) const;

  const CCompany& company_;
  const CYear& year_;
  int taxTypeCount_ = 0;
  std::array<int, kTaxTypes> rateCounts_{};
  std::array<bool, kTaxTypes> compound_{};
  std::array<Item::CTaxSum*, kTaxTypes> summaries_{};
  std::array<std::array<Months<Rate>, kRates>, kTaxTypes> percentages_{};
};

}  // namespace Database
