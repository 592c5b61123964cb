#pragma once
// CCompany: a company of a scenario: its years, its tax types and its ledger matchings.
#include <memory>
#include <string>
#include <vector>

#include "model/base.h"
#include "model/copy_modes.h"
#include "model/matching_list.h"
#include "model/tax_setup.h"
#include "model/year.h"

namespace Database {

class CCompany : public CBase {
 public:
  const char* ClassName() const override { return "CCompany"; }

  CYear& GetYear(int position) const;  // "Not Found" when missing
  int YearCount() const { return static_cast<int>(years.size()); }
  CTaxSetup* GetTaxType(int position) const;  // nullptr when missing
  int TaxTypeCount() const { return static_cast<int>(taxTypes.size()); }

  // Appends a year copied from the last one (if any), spanning startMonth for monthCount months.
  int AddYear(int yearNumber, int startMonth, int monthCount, CopyMode copyMode);
  // Appends a line of the type to every year; a tax line also appends a tax type of that name.
  int AddLine(const std::string& lineName, int lineType);
  // Removes a line from every year; false when it does not exist or may not be removed.
  bool RemoveLine(int lineType, int position);
  int MoveLine(int lineType, int from, int after);
  int SetLineProperties(int lineType, int position, const std::string& lineName, int taxIndex, int rate,
                        int newLineType);
  int MergeLines(int lineType, int from, int into);
  // In the last year, changes the month count; months beyond the new span are cleared.
  int SetLastYearMonthCount(int monthCount);
  // Carries the first oldCount years' figures and balances into the years after them.
  void RebaseYears(int oldCount);
  // Company copy: years and tax types (and when full, the name and factor).
  int CopyFrom(const CCompany& source, CopyMode copyMode, bool copyActuals, bool full);

  double consolidationFactor = 1.0;
  std::string ledgerPath;               // ledger-import settings, kept and stored
  std::string ledgerSource = "QuickBooks";
  bool ledgerFlag = false;
  std::vector<std::unique_ptr<CYear>> years;
  std::vector<std::unique_ptr<CTaxSetup>> taxTypes;
  CMatchingList matchings;
};

}  // namespace Database
