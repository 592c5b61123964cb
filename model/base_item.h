#pragma once
// CBaseItem: a forecast line of any type. Each virtual operation does nothing in the base class; the
// line classes override what applies to them. Boolean results are true on failure, integer results
// 0 on success and 1 on failure.
#include <cstdint>
#include <span>
#include <typeinfo>

#include "model/base.h"
#include "model/copy_modes.h"
#include "model/line_pool.h"
#include "model/money.h"

namespace Database {
class CCompany;
class CYear;
}  // namespace Database

namespace Item {

using Database::Money;
using Database::Months;
using Database::Rate;

class CBaseItem;

// What one weighted or consolidated copy takes from a real company's line in an engine pass.
struct CopyShare {
  CBaseItem* line;  // the copy's line at the same place
  double factor;    // as for accumulate weighted
  double share;
  Database::WeightingMode mode;
  bool takes;  // false: the copy takes nothing from this company (the weights sum to 0)
  bool first;  // the copy starts afresh with this company's line (begin recalculation of a copy)
  bool last;   // and is complete after it, to be rounded (scale rounded)
};

class CBaseItem : public Database::CBase {
 public:
  // Every line, of whatever class, lives in the line pool (line_pool.h).
  static void* operator new(std::size_t size) { return AllocateLine(size); }
  static void operator delete(void* line, std::size_t size) noexcept { FreeLine(line, size); }

  // Copies every figure of one month from a line of the same class.
  virtual int CopyMonthFrom(int month, const CBaseItem& source, int sourceMonth);
  // The structural copy of a year.
  virtual int CopyLineFrom(const CBaseItem& source, Database::CopyMode copyMode, bool copyActuals, bool full);
  // Zeroes every entered figure of the month.
  virtual void ClearMonth(int month);
  // Zeroes the actual (true) or the expected (false) figures of the month.
  virtual void ClearMonthPart(int month, bool actualPart);
  // Prepares the line for an engine pass; clearEntered is used on the weighted and consolidated copies.
  virtual void BeginRecalculation(bool firstYear, bool clearEntered);
  // Adds each month's expected amount into sums and returns the twelve-month expected total.
  virtual Money AddExpectedTo(Months<Money>& sums) const;
  virtual Money ActualTotal() const;
  // Adds a weighted copy of another line: expected × factor × share, actual as the mode says.
  virtual void AccumulateWeighted(const CBaseItem& source, double factor, double share,
                                  Database::WeightingMode mode);
  // Multiplies every figure by scale, rounding half up.
  virtual void ScaleRounded(double scale);
  // Puts this line into each copy as its share says: begin recalculation of a copy when it is the
  // copy's first share, accumulate weighted, and scale rounded by scale when it is the copy's last.
  virtual void AddIntoCopies(std::span<const CopyShare> copies, bool firstYear, double scale) const;
  // Turns the figures into tax-exclusive or tax-inclusive ones with the company's tax types.
  virtual void ConvertTaxMode(bool toExclusive, const Database::CCompany& company, const Database::CYear& year);
  virtual bool MoveTaxChoice(int from, int after);
  virtual bool AppendTaxChoice();
  virtual bool RemoveTaxChoice(int taxIndex);
  virtual bool ClearTaxChoiceIf(int taxIndex, int rate);
  virtual bool SetTaxChoice(int taxIndex, int rate);
  // The per-line integer setting of the special lines; nullptr where a line has none.
  virtual std::int32_t* ExtraSetting();

  std::int32_t noteCount = 0;  // notes belong to other editions; only the count is kept
};

// The line as the class Line when it is exactly of that class, else nullptr. Every line is made as
// exactly its class, so comparing the dynamic types is enough, and far cheaper than a cast that searches
// the class tree: the engine asks this of every line on every pass.
template <class Line, class Base>
Line* ExactlyAs(Base* line) {
  return line && typeid(*line) == typeid(Line) ? static_cast<Line*>(line) : nullptr;
}

}  // namespace Item
