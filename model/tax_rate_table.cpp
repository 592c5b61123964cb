/*
 * Fills fixed arrays once from a company and a year, for the header's inline getters to answer
 * from. Indexes past the arrays go through the Beyond methods, which read the company and year
 * again, so both must outlive the table.
 */
#include "model/tax_rate_table.h"

#include "model/company.h"
#include "model/tax_setup.h"
#include "model/year.h"

namespace Database {

namespace {

// By calendar month: position k of the year is the calendar month MonthAt(k).
Months<Rate> LookUpYear(const CTaxRate& rate, const CYear& year) {
  Months<Rate> percentages{};
  // Read by position but stored by calendar month: where position 0 is month 3, the first lookup
  // fills percentages[3].
  for (int k = 0; k < 12; ++k) percentages[year.MonthAt(k)] = rate.Lookup(year.CalendarYearAt(k), year.MonthAt(k));
  return percentages;
}

}  // namespace

TaxRateTable::TaxRateTable(const CCompany& company, const CYear& year)
    : company_(company), year_(year), taxTypeCount_(company.TaxTypeCount()) {
  for (int i = 0; i < taxTypeCount_ && i < kTaxTypes; ++i) {
    const CTaxSetup& taxType = *company.GetTaxType(i);
    // The full count, even above kRates, so that HasRate still accepts a rate that only
    // PercentagesBeyond can give.
    rateCounts_[i] = taxType.RateCount();
    compound_[i] = taxType.compound;
    summaries_[i] = year.TaxLine(i);
    for (int r = 0; r < rateCounts_[i] && r < kRates; ++r) percentages_[i][r] = LookUpYear(*taxType.GetRate(r), year);
  }
}

bool TaxRateTable::HasRateBeyond(int taxIndex, int rateIndex) const {
  return company_.GetTaxType(taxIndex)->GetRate(rateIndex) != nullptr;
}

const Months<Rate>& TaxRateTable::PercentagesBeyond(int taxIndex, int rateIndex, Months<Rate>& spare) const {
  spare = LookUpYear(*company_.GetTaxType(taxIndex)->GetRate(rateIndex), year_);
  return spare;
}

bool TaxRateTable::CompoundBeyond(int taxIndex) const { return company_.GetTaxType(taxIndex)->compound; }

Item::CTaxSum* TaxRateTable::SummaryBeyond(int taxIndex) const { return year_.TaxLine(taxIndex); }

}  // namespace Database
