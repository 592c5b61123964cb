#pragma once
// The field table of a line class: every field of the class with what each line operation does with
// it. Copying a line or a month, clearing a month, starting an engine pass, and the weighted and
// consolidated copies are all derived from the one table, so that a field cannot be carried by one
// operation and forgotten by another.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "model/base_item.h"
#include "model/copy_modes.h"
#include "model/place_months.h"
#include "model/weighted_months.h"

namespace Item {

// What the line operations do with a field. A field with none of these is kept and stored only.
enum FieldUse : unsigned {
  kCopiedWhenFull = 1u << 0,         // copy line, when full: the line's name and switches
  kCopiedWithActuals = 1u << 1,      // copy line, when actuals are copied
  kDroppedWithoutActuals = 1u << 2,  // copy line, when actuals are not copied: cleared
  kCopiedAsExpected = 1u << 3,       // copy line: the expected copy takes it; the actual-as-expected copy
                                     // takes its actual counterpart, or clears it when it has none
  kCopiedAsSetting = 1u << 4,        // copy line: both copies with figures take it as it is (the rates)
  kCopiedByMonth = 1u << 5,          // copy month
  kClearedByMonth = 1u << 6,         // clear month
  kClearedWithPart = 1u << 7,        // clear month part, for the field's half
  kComputed = 1u << 8,               // begin recalculation: every pass computes it afresh
  kClearedForCopies = 1u << 9,       // begin recalculation of a weighted or consolidated copy
  kCarriedFromLastYear = 1u << 10,   // begin recalculation of a later year: the previous year fills it
  kWeighted = 1u << 11,              // an amount that adds up: the copies weight and round it
};

// Which set of figures a field belongs to.
enum class Half { kNeither, kExpected, kActual };

template <class Line, class T>
struct Field {
  using Value = T;
  T Line::*member;
  Half half;
  unsigned uses;
  T Line::*actualCounterpart = nullptr;  // where the actual-as-expected copy takes an expected field from
};

// The fields of a line class by the type they hold.
template <class Line>
struct FieldTable {
  std::span<const Field<Line, Months<Money>>> figures = {};  // amounts and rates, per month
  std::span<const Field<Line, Months<bool>>> monthFlags = {};
  std::span<const Field<Line, Months<std::int32_t>>> monthCodes = {};
  std::span<const Field<Line, Money>> balances = {};
  std::span<const Field<Line, bool>> switches = {};
  std::span<const Field<Line, std::int32_t>> settings = {};
  std::span<const Field<Line, std::string>> texts = {};
};

// The name and the hidden flag of a line, which a full copy takes.
template <class Line>
inline constexpr Field<Line, std::string> kLineName[] = {{&Line::name, Half::kNeither, kCopiedWhenFull}};
template <class Line>
inline constexpr Field<Line, bool> kLineHidden[] = {{&Line::hidden, Half::kNeither, kCopiedWhenFull}};

template <class Line, class Visit>
void ForEachField(const FieldTable<Line>& table, Visit visit) {
  for (const auto& field : table.figures) visit(field);
  for (const auto& field : table.monthFlags) visit(field);
  for (const auto& field : table.monthCodes) visit(field);
  for (const auto& field : table.balances) visit(field);
  for (const auto& field : table.switches) visit(field);
  for (const auto& field : table.settings) visit(field);
  for (const auto& field : table.texts) visit(field);
}

template <class T>
inline constexpr bool kPerMonth = false;
template <class T>
inline constexpr bool kPerMonth<Months<T>> = true;

// The month operations touch only the per-month fields.
template <class Line, class Visit>
void ForEachMonthField(const FieldTable<Line>& table, unsigned use, Visit visit) {
  ForEachField(table, [&](const auto& field) {
    if constexpr (kPerMonth<typename std::remove_cvref_t<decltype(field)>::Value>)
      if (field.uses & use) visit(field);
  });
}

// The structural copy of a line from another line of its class; 1 when the source is of another class.
template <class Line>
int CopyLineFields(Line& into, const CBaseItem& source, Database::CopyMode copyMode, bool copyActuals, bool full) {
  const auto* from = dynamic_cast<const Line*>(&source);
  if (!from) return 1;
  const bool withFigures = copyMode == Database::kCopyExpected || copyMode == Database::kCopyActualAsExpected;
  ForEachField(Line::Fields(), [&](const auto& field) {
    auto& target = into.*field.member;
    using T = typename std::remove_cvref_t<decltype(field)>::Value;
    if ((field.uses & kCopiedWhenFull) && full) target = from->*field.member;
    if ((field.uses & kCopiedWithActuals) && copyActuals) target = from->*field.member;
    if ((field.uses & kDroppedWithoutActuals) && !copyActuals) target = T{};
    if ((field.uses & kCopiedAsSetting) && withFigures) target = from->*field.member;
    if (field.uses & kCopiedAsExpected) {
      if (copyMode == Database::kCopyExpected) target = from->*field.member;
      if (copyMode == Database::kCopyActualAsExpected)
        target = field.actualCounterpart ? from->*field.actualCounterpart : T{};
    }
  });
  return 0;
}

// Copies one month of a line of the same class; 1 when the source is of another class.
template <class Line>
int CopyMonthFields(Line& into, int month, const CBaseItem& source, int sourceMonth) {
  const auto* from = dynamic_cast<const Line*>(&source);
  if (!from) return 1;
  ForEachMonthField(Line::Fields(), kCopiedByMonth,
                    [&](const auto& field) { (into.*field.member)[month] = (from->*field.member)[sourceMonth]; });
  return 0;
}

template <class Line>
void ClearMonthFields(Line& line, int month) {
  ForEachMonthField(Line::Fields(), kClearedByMonth, [&](const auto& field) { (line.*field.member)[month] = {}; });
}

template <class Line>
void ClearMonthPartFields(Line& line, int month, bool actualPart) {
  const Half half = actualPart ? Half::kActual : Half::kExpected;
  ForEachMonthField(Line::Fields(), kClearedWithPart, [&](const auto& field) {
    if (field.half == half) (line.*field.member)[month] = {};
  });
}

// The uses of the fields that begin recalculation clears.
constexpr unsigned ClearedOnBegin(bool firstYear, bool clearEntered) {
  return kComputed | (clearEntered ? kClearedForCopies : 0u) | (firstYear ? 0u : kCarriedFromLastYear);
}

template <class Line>
void BeginRecalculationFields(Line& line, bool firstYear, bool clearEntered) {
  const unsigned cleared = ClearedOnBegin(firstYear, clearEntered);
  ForEachField(Line::Fields(), [&](const auto& field) {
    if (field.uses & cleared) line.*field.member = typename std::remove_cvref_t<decltype(field)>::Value{};
  });
}

inline void AddWeighted(Months<Money>& into, const Months<Money>& from, double weight) {
  for (int m = 0; m < 12; ++m) into[m] += Database::TruncatedCents(weight * static_cast<double>(from[m]));
}

// Whether the figures of a half are weighted in a weighting mode, and by what: the expected ones by
// factor × share, the actual ones as the mode says.
struct HalfWeight {
  bool weighted;
  double weight;
};

inline HalfWeight WeightOf(Half half, double factor, double share, Database::WeightingMode mode) {
  if (half == Half::kExpected) return {true, factor * share};
  if (half != Half::kActual) return {false, 0.0};
  switch (mode) {
    case Database::kWeightActualByFactor:
      return {true, factor};
    case Database::kWeightActualByShare:
      return {true, factor * share};
    default:
      return {false, 0.0};
  }
}

// Adds a weighted copy of a line's amounts.
template <class Line>
void AccumulateWeightedFields(Line& into, const Line& from, double factor, double share,
                              Database::WeightingMode mode) {
  for (const auto& field : Line::Fields().figures) {
    if (!(field.uses & kWeighted)) continue;
    const HalfWeight weight = WeightOf(field.half, factor, share, mode);
    if (weight.weighted) AddWeighted(into.*field.member, from.*field.member, weight.weight);
  }
}

// The amounts that the copies weight and round: the weighted fields among the figures.
template <class Field>
constexpr bool IsWeightedAmount(const Field& field) {
  if constexpr (std::is_same_v<typename Field::Value, Months<Money>>) return (field.uses & kWeighted) != 0;
  return false;
}

// CBaseItem::GatherFrom for sources of the copy's own class, each amount formed whole: the sources'
// shares are summed and rounded in one step and the copy's amount written once. A hidden source line
// gives nothing unless its class says that its hidden lines count.
// The uses of the fields of a class but for its weighted amounts, found once.
template <class Line>
unsigned UsesButWeightedAmounts() {
  static const unsigned uses = [] {
    unsigned found = 0;
    ForEachField(Line::Fields(), [&](const auto& field) {
      if (!IsWeightedAmount(field)) found |= field.uses;
    });
    return found;
  }();
  return uses;
}

// What begin recalculation clears on a copy, but for the amounts that the copy forms from its sources.
// Most classes clear nothing else, and every copy's line asks on every pass.
template <class Line>
void ClearAllButWeightedAmounts(Line& into, unsigned cleared) {
  if (!(UsesButWeightedAmounts<Line>() & cleared)) return;
  ForEachField(Line::Fields(), [&](const auto& field) {
    if ((field.uses & cleared) && !IsWeightedAmount(field))
      into.*field.member = typename std::remove_cvref_t<decltype(field)>::Value{};
  });
}

template <class Line>
void GatherFields(Line& into, std::span<const CopySource> sources, GatherPart part, bool firstYear, double scale) {
  if (sources.size() > kMaxSourcesAtOnce) return into.CBaseItem::GatherFrom(sources, part, firstYear, scale);
  const unsigned cleared = ClearedOnBegin(firstYear, true);
  // 1. A copy that starts afresh clears what begin recalculation clears on a copy, but for the amounts
  //    that step 2 forms.
  if (part.first) ClearAllButWeightedAmounts(into, cleared);
  // 2. The amounts, field by field, from the sources that give them. The engine hands a copy's sources
  //    over a bounded number at a time, so that they need no allocation.
  std::array<MonthsSource, kMaxSourcesAtOnce> taken;
  for (const auto& field : Line::Fields().figures) {
    if (!IsWeightedAmount(field)) continue;
    std::size_t count = 0;
    for (const CopySource& source : sources) {
      const Line& from = static_cast<const Line&>(*source.line);
      const HalfWeight weight = WeightOf(field.half, source.factor, source.share, source.mode);
      if (source.takes && weight.weighted && (Line::kHiddenLinesCount || !from.hidden))
        taken[count++] = {&(from.*field.member), weight.weight};
    }
    GatherMonths(into.*field.member, std::span(taken).first(count), part.first && (field.uses & cleared) != 0,
                 part.last, scale);
  }
}

// Every copy of one place formed at once from the place's sources, as GatherFields forms each copy from
// the sources its plan gives it in one part. Left alone when a line is of another class.
template <class Line>
Formed GatherPlaceFields(std::span<CBaseItem* const> copies, std::span<const CBaseItem* const> sources,
                         const CopyPlan& plan, bool firstYear, double scale) {
  if (copies.size() > kMaxCopiesAtOnce || sources.size() > kMaxSourcesAtOnce) return Formed::kLeftAlone;
  std::array<Line*, kMaxCopiesAtOnce> into;
  std::array<const Line*, kMaxSourcesAtOnce> from;
  unsigned skipped = 0;
  for (std::size_t c = 0; c < copies.size(); ++c)
    if (!(into[c] = ExactlyAs<Line>(copies[c]))) return Formed::kLeftAlone;
  for (std::size_t s = 0; s < sources.size(); ++s) {
    if (!(from[s] = ExactlyAs<const Line>(sources[s]))) return Formed::kLeftAlone;
    if (!Line::kHiddenLinesCount && from[s]->hidden) skipped |= 1u << s;
  }
  const unsigned cleared = ClearedOnBegin(firstYear, true);
  for (std::size_t c = 0; c < copies.size(); ++c) ClearAllButWeightedAmounts(*into[c], cleared);
  std::array<const Months<Money>*, kMaxSourcesAtOnce> fromMonths;
  std::array<Months<Money>*, kMaxCopiesAtOnce> intoMonths;
  for (const auto& field : Line::Fields().figures) {
    if (!IsWeightedAmount(field)) continue;
    for (std::size_t s = 0; s < sources.size(); ++s) fromMonths[s] = &(from[s]->*field.member);
    for (std::size_t c = 0; c < copies.size(); ++c) intoMonths[c] = &(into[c]->*field.member);
    std::span<const CopyHalf> halves;
    if (field.half == Half::kExpected) halves = std::span(plan.expected).first(copies.size());
    if (field.half == Half::kActual) halves = std::span(plan.actual).first(copies.size());
    GatherPlaceMonths({std::span(fromMonths).first(sources.size()), std::span(intoMonths).first(copies.size()),
                       halves, plan.largestWeight},
                      skipped, (field.uses & cleared) != 0, scale);
  }
  return Formed::kDone;
}

// Multiplies every amount the copies carry by scale, rounding half up.
template <class Line>
void ScaleWeightedFields(Line& line, double scale) {
  for (const auto& field : Line::Fields().figures) {
    if (!(field.uses & kWeighted)) continue;
    for (Money& value : line.*field.member) value = Database::ScaleRounded(value, scale);
  }
}

// A line class whose operations all follow its field table. The weighted and consolidated copies skip a
// hidden line unless the class says that its hidden lines count.
template <class Line>
class CTabledLine : public CBaseItem {
 public:
  std::unique_ptr<CBaseItem> Clone() const override { return std::make_unique<Line>(Self()); }
  int CopyMonthFrom(int month, const CBaseItem& source, int sourceMonth) override {
    return CopyMonthFields(Self(), month, source, sourceMonth);
  }
  int CopyLineFrom(const CBaseItem& source, Database::CopyMode copyMode, bool copyActuals, bool full) override {
    return CopyLineFields(Self(), source, copyMode, copyActuals, full);
  }
  void ClearMonth(int month) override { ClearMonthFields(Self(), month); }
  void ClearMonthPart(int month, bool actualPart) override { ClearMonthPartFields(Self(), month, actualPart); }
  void BeginRecalculation(bool firstYear, bool clearEntered) override {
    BeginRecalculationFields(Self(), firstYear, clearEntered);
  }
  void AccumulateWeighted(const CBaseItem& source, double factor, double share,
                          Database::WeightingMode mode) override {
    const Line* other = ExactlyAs<const Line>(&source);
    if (other && (Line::kHiddenLinesCount || !other->hidden))
      AccumulateWeightedFields(Self(), *other, factor, share, mode);
  }
  void ScaleRounded(double scale) override { ScaleWeightedFields(Self(), scale); }
  void GatherFrom(std::span<const CopySource> sources, GatherPart part, bool firstYear, double scale) override {
    // Sources of another class give their share through the single operations.
    for (const CopySource& source : sources)
      if (!ExactlyAs<const Line>(source.line)) return CBaseItem::GatherFrom(sources, part, firstYear, scale);
    GatherFields(Self(), sources, part, firstYear, scale);
  }
  Formed GatherPlace(std::span<CBaseItem* const> copies, std::span<const CBaseItem* const> sources,
                     const CopyPlan& plan, bool firstYear, double scale) override {
    return GatherPlaceFields<Line>(copies, sources, plan, firstYear, scale);
  }

 private:
  Line& Self() { return static_cast<Line&>(*this); }
  const Line& Self() const { return static_cast<const Line&>(*this); }
};

}  // namespace Item
