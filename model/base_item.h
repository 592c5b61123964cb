#pragma once
// CBaseItem: a forecast line of any type. Each virtual operation does nothing in the base class; the
// line classes override what applies to them. Boolean results are true on failure, integer results
// 0 on success and 1 on failure; a form that takes only some cases says with `Formed` what it did.
#include <cstdint>
#include <memory>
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
struct CopyPlan;

// A real company's line as a weighted or consolidated copy takes it in an engine pass.
struct CopySource {
  const CBaseItem* line;  // the real company's line at the copy's place
  double factor;          // as for accumulate weighted
  double share;
  Database::WeightingMode mode;
  bool takes;  // false: the copy takes nothing from this company (the weights sum to 0)
};

// The most sources a copy gathers from in one call.
inline constexpr std::size_t kMaxSourcesAtOnce = 16;

// Which part of a copy's sources a call gathers: the first part starts the copy afresh (begin
// recalculation of a copy), the last completes it (scale rounded).
struct GatherPart {
  bool first;
  bool last;
};

// What a form that takes only some cases did with one: formed the figures, or left them untouched for
// the general form to make. Leaving a case is no failure.
enum class Formed : bool { kLeftAlone, kDone };

class CBaseItem : public Database::CBase {
 public:
  // Every line, of whatever class, lives in the line pool (line_pool.h).
  static void* operator new(std::size_t size) { return AllocateLine(size); }
  static void operator delete(void* line, std::size_t size) noexcept { FreeLine(line, size); }

  // A line of the same class with every field, entered and computed, as this one has it.
  virtual std::unique_ptr<CBaseItem> Clone() const = 0;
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
  // Forms this line of a copy from its sources' lines, in their order: begin recalculation of a copy
  // for the first part, accumulate weighted for each source that gives, scale rounded for the last.
  virtual void GatherFrom(std::span<const CopySource> sources, GatherPart part, bool firstYear, double scale);
  // Forms this place of every copy of a year (this line being the first copy's) from the real companies'
  // lines at the place, as the plan says, all in one part. Left alone where the lines are not all of
  // one class that forms its copies so; the caller then forms each copy by itself.
  virtual Formed GatherPlace(std::span<CBaseItem* const> copies, std::span<const CBaseItem* const> sources,
                           const CopyPlan& plan, bool firstYear, double scale);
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
