#pragma once
// CPERT: the workbook root. It owns the views and the workbook-wide settings, and offers the
// structural operations, which always act on every copy (every view, scenario, company and year)
// so that all copies keep the same shape.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/base.h"
#include "model/object_address.h"
#include "model/tab_view.h"

namespace Database {

enum class ObjectKind { View, Scenario, Company };

class CPERT : public CBase {
 public:
  CPERT() = default;
  CPERT(CPERT&&) noexcept = default;
  CPERT& operator=(CPERT&&) noexcept = default;
  const char* ClassName() const override { return "CPERT"; }
  // A copy of the whole tree in memory, computed figures included, that shares nothing with this one:
  // a worker reads it while this workbook goes on changing.
  CPERT Clone() const;

  // Lookups; each fails with "Not Found".
  CTabView& GetView(int position) const;
  CBase& Resolve(const CObjectAddress& address) const;
  // Counts as the model reports them: views, real scenarios of view 0, real companies of view 0's
  // weighted scenario, years of its consolidated company.
  int ViewCount() const { return static_cast<int>(views.size()); }
  int ScenarioCount() const;
  int CompanyCount() const;
  int YearCount() const;

  // Structural operations: 0 on success, 1 on failure.
  int AddView(const std::string& viewName, int sourcePosition);
  int AddScenario(const std::string& scenarioName, std::int32_t weight, std::optional<CopyOf> source);
  int AddCompany(const std::string& companyName, double factor, std::optional<CopyOf> source);
  int AddYear(int yearNumber, int startMonth, int monthCount, CopyMode copyMode);
  int AddLine(const std::string& lineName, int lineType);
  // Removes every object the address gives, in every copy; raises "Remove failed".
  void RemoveObject(const CObjectAddress& address);
  int MoveLine(int lineType, int from, int after);
  // Hides or shows the line of one year in every copy; 1 when the year or line does not exist.
  int SetLineHidden(int year, int lineType, int position, bool flag);
  using CBase::SetHidden;  // the root's own flag, beside the copies' below
  int SetHidden(ObjectKind kind, int index, bool flag);
  int Rename(ObjectKind kind, int index, const std::string& newName);
  int SetWeight(int scenarioIndex, std::int32_t weight);
  int SetFactor(int companyIndex, double factor);
  // Moves the real scenario or company at index from to index to, in every copy; 1 for a view or an
  // index that names no real one.
  int MoveObject(ObjectKind kind, int from, int to);
  int SetLastYearMonthCount(int monthCount);
  int RemoveYear(int position);
  // Carries the first oldCount years into the years after them; run Recalculate first, since the
  // carried opening balances are the ones the engine computed.
  int RebaseYears(int oldCount);
  int SetTaxExclusive(bool exclusive);

  // Line operations on the same line of every year of every company.
  int SetLineProperties(int lineType, int position, const std::string& lineName, int taxIndex, int rate,
                        int newLineType);
  int MergeLines(int lineType, int from, int into);

  // Tax operations on every company.
  int AddTaxType(const std::string& taxName, int periodStart, int periodLength, int paymentDelay, bool compound);
  int SetTaxType(int taxIndex, const std::string& taxName, int periodStart, int periodLength, int paymentDelay,
                 bool compound);
  int RemoveTaxType(int taxIndex);
  int MoveTaxType(int taxIndex, int afterIndex);
  int AddRate(int taxIndex, const std::string& code);
  int AddDatedPercentage(int taxIndex, int rateIndex, int fromYear, int fromMonth, Rate percentage);
  int ReplaceRate(int taxIndex, int rateIndex, const CTaxRate& source);
  int AppendRateCopy(int taxIndex, const CTaxRate& source);
  int RemoveRate(int taxIndex, int rateIndex);

  // The engine pass over every view.
  void Recalculate();

  // Every company of every scenario of every view, weighted and consolidated copies included.
  void ForEachCompany(const std::function<void(CCompany&)>& visit) const;
  // Stops at and returns the first failure.
  int ForEachCompanyUntilFailure(const std::function<int(CCompany&)>& visit) const;

  std::int32_t brackets = 1;
  std::int32_t cents = 1;
  std::int32_t percentageColumn = 1;
  std::int32_t marginTop = 0, marginLeft = 0, marginBottom = 0, marginRight = 0;  // millimetres
  std::int32_t printSelection = 2;  // kept and stored
  std::vector<std::unique_ptr<CTabView>> views;

 private:
  void ApplyHiddenRules();
};

}  // namespace Database
