// The weighted and consolidated copies of a year. Where the view is small enough and its lists agree in
// length, every copy of a place is formed at once, each real figure converted once for all the copies
// that take it; otherwise each copy is formed by itself, from a bounded number of sources at a time.
#include "model/year_copies.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "model/errors.h"
#include "model/line_fields.h"
#include "model/pass_threads.h"
#include "model/pert.h"

namespace Database {
namespace {

// A real company's year as one copy takes it. Its lines go in with ten times their figures, one extra
// digit that the rounding of the copy takes away, weighted by lineFactor and share in mode. Its income
// totals carry no extra digit: each adds trunc(total × weight × factor / divisor), the order in which
// the figures were always multiplied.
struct Source {
  const CYear* year;
  double lineFactor;
  double share;
  WeightingMode mode;
  bool takes;  // false when the scenario weights sum to 0: the weighted copies stay zero
  double weight;
  double factor;
  double divisor;
  int real;  // the place of the company's year among the view's real ones
};

void GatherIncomeTotals(CYear& copy, std::span<const Source> sources, Item::GatherPart part) {
  for (Money CYear::*total : {&CYear::expectedIncomeTotal, &CYear::actualIncomeTotal}) {
    if (part.first) copy.*total = 0;
    for (const Source& source : sources)
      if (source.takes)
        copy.*total += Database::TruncatedCents(static_cast<double>(source.year->*total) * source.weight *
                                                source.factor / source.divisor);
  }
}

constexpr double kRoundedToCents = 0.1;

// One line of a copy, from the lines at its place of those of its sources that have one.
void GatherLineOfCopy(CYear& copy, std::span<const Source> sources, int t, int p, Item::GatherPart part,
                      bool firstYear) {
  std::array<Item::CopySource, Item::kMaxSourcesAtOnce> lines;
  std::size_t taken = 0;
  for (const Source& source : sources) {
    const LineList& from = source.year->lines[t];
    if (p < static_cast<int>(from.size()))
      lines[taken++] = {from[p].get(), source.lineFactor, source.share, source.mode, source.takes};
  }
  copy.lines[t][p]->GatherFrom(std::span(lines).first(taken), part, firstYear, kRoundedToCents);
}

// Not prefetched: the sources are the lines the year's run has just computed, and the lines of a list lie
// in order, so that asking for them ahead only took time.
void GatherLines(CYear& copy, std::span<const Source> sources, Item::GatherPart part, bool firstYear) {
  for (int t = kIncome; t <= kTotal; ++t) {
    int count = 0;
    for (const Source& source : sources) count = std::max(count, source.year->LineCount(t));
    if (copy.LineCount(t) < count) ThrowNotFound();
    for (int p = 0; p < count; ++p) GatherLineOfCopy(copy, sources, t, p, part, firstYear);
  }
}

// Forms a copy's year from its sourceCount sources, source i being sourceAt(i), a bounded number at a
// time so that nothing is allocated.
template <class SourceAt>
void GatherYear(CYear& copy, int sourceCount, SourceAt sourceAt, bool firstYear) {
  std::array<Source, Item::kMaxSourcesAtOnce> batch;
  for (int done = 0; done < sourceCount;) {
    const int size = std::min(static_cast<int>(batch.size()), sourceCount - done);
    for (int i = 0; i < size; ++i) batch[i] = sourceAt(done + i);
    const Item::GatherPart part{done == 0, done + size == sourceCount};
    GatherIncomeTotals(copy, std::span(batch).first(size), part);
    GatherLines(copy, std::span(batch).first(size), part, firstYear);
    done += size;
  }
}

// Calls visit(copy, sourceCount, sourceAt) for every copy of year y, in the order they are formed,
// source i of the copy being sourceAt(i).
template <class Visit>
void ForEachCopy(CTabView& view, int y, Visit visit) {
  constexpr double kExtraDigit = 10.0;
  CScenario& weighted = view.GetScenario(-1);
  const int scenarios = view.ScenarioCount();
  const int companies = weighted.CompanyCount();
  std::int64_t weightSum = 0;
  for (int j = 0; j < scenarios; ++j) weightSum += view.GetScenario(j).weight;
  const bool takes = weightSum != 0;
  const double divisor = static_cast<double>(weightSum);
  auto year = [&](int j, int k) -> const CYear& { return view.GetScenario(j).GetCompany(k).GetYear(y); };
  auto factor = [&](int j, int k) { return view.GetScenario(j).GetCompany(k).consolidationFactor; };
  auto weight = [&](int j) { return static_cast<double>(view.GetScenario(j).weight); };
  auto share = [&](int j) { return takes ? weight(j) / divisor : 0.0; };

  for (int j = 0; j < scenarios; ++j)
    visit(view.GetScenario(j).GetCompany(-1).GetYear(y), companies, [&](int k) {
      return Source{.year = &year(j, k),
                    .lineFactor = kExtraDigit * factor(j, k),
                    .share = 1.0,
                    .mode = kWeightActualByFactor,
                    .takes = true,
                    .weight = 1.0,
                    .factor = factor(j, k),
                    .divisor = 1.0,
                    .real = j * companies + k};
    });
  for (int k = 0; k < companies; ++k)
    visit(weighted.GetCompany(k).GetYear(y), scenarios, [&](int j) {
      return Source{.year = &year(j, k),
                    .lineFactor = kExtraDigit,
                    .share = share(j),
                    .mode = j == 0 ? kWeightActualByFactor : kWeightExpectedOnly,
                    .takes = takes,
                    .weight = weight(j),
                    .factor = 1.0,
                    .divisor = divisor,
                    .real = j * companies + k};
    });
  visit(weighted.GetCompany(-1).GetYear(y), scenarios * companies, [&](int i) {
    const int j = i / companies;
    const int k = i % companies;
    return Source{.year = &year(j, k),
                  .lineFactor = kExtraDigit * factor(j, k),
                  .share = share(j),
                  .mode = kWeightActualByShare,
                  .takes = takes,
                  .weight = weight(j),
                  .factor = factor(j, k),
                  .divisor = divisor,
                  .real = i};
  });
}

// The copies of a year with their sources, for forming them a place at a time.
struct YearCopies {
  Item::CopyPlan plan;
  std::array<CYear*, Item::kMaxCopiesAtOnce> copies{};
  std::array<const CYear*, Item::kMaxSourcesAtOnce> reals{};  // by place among the real companies
  std::array<std::array<Source, Item::kMaxSourcesAtOnce>, Item::kMaxCopiesAtOnce> sources;
  std::array<int, Item::kMaxCopiesAtOnce> sourceCounts{};

  std::span<const Source> SourcesOf(int copy) const { return std::span(sources[copy]).first(sourceCounts[copy]); }
};

// Adds a source's weight to one half of a copy's plan; false when the weight is not finite.
bool AddShare(Item::CopyPlan& plan, Item::CopyHalf& half, int real, Item::HalfWeight weight) {
  if (!weight.weighted) return true;
  if (!std::isfinite(weight.weight)) return false;
  half.Add(real, weight.weight);
  plan.largestWeight = std::max(plan.largestWeight, std::fabs(weight.weight));
  return true;
}

// Whether every real company's year and every copy hold the same number of lines of each type.
bool SameLineCounts(const YearCopies& year) {
  for (int t = kIncome; t <= kTotal; ++t) {
    const int count = year.reals[0]->LineCount(t);
    for (int s = 0; s < year.plan.sources; ++s)
      if (year.reals[s]->LineCount(t) != count) return false;
    for (int c = 0; c < year.plan.copies; ++c)
      if (year.copies[c]->LineCount(t) != count) return false;
  }
  return true;
}

// Plans the copies of year y. False where they are formed one by one instead: no real company, more
// than a place takes at once, a weight that is not finite, or lists that differ in length.
bool PlanYearCopies(CTabView& view, int y, YearCopies& year) {
  const int reals = view.ScenarioCount() * view.GetScenario(-1).CompanyCount();
  if (reals == 0 || reals > static_cast<int>(Item::kMaxSourcesAtOnce)) return false;
  year.plan.sources = reals;
  bool finite = true;
  ForEachCopy(view, y, [&](CYear& copy, int count, auto sourceAt) {
    const int c = year.plan.copies++;
    year.copies[c] = &copy;
    year.sourceCounts[c] = count;
    for (int i = 0; i < count; ++i) {
      const Source source = sourceAt(i);
      year.sources[c][i] = source;
      year.reals[source.real] = source.year;
      if (!source.takes) continue;
      for (Item::Half half : {Item::Half::kExpected, Item::Half::kActual}) {
        Item::CopyHalf& planned = half == Item::Half::kExpected ? year.plan.expected[c] : year.plan.actual[c];
        finite = AddShare(year.plan, planned, source.real,
                          Item::WeightOf(half, source.lineFactor, source.share, source.mode)) &&
                 finite;
      }
    }
  });
  return finite && SameLineCounts(year);
}

// One place of every copy; where its lines are not all of one class, each copy forms its line by itself.
void GatherPlace(const YearCopies& year, int t, int p, bool firstYear) {
  std::array<Item::CBaseItem*, Item::kMaxCopiesAtOnce> copies;
  std::array<const Item::CBaseItem*, Item::kMaxSourcesAtOnce> sources;
  const int copyCount = year.plan.copies;
  const int sourceCount = year.plan.sources;
  for (int c = 0; c < copyCount; ++c) copies[c] = year.copies[c]->lines[t][p].get();
  for (int s = 0; s < sourceCount; ++s) sources[s] = year.reals[s]->lines[t][p].get();
  if (copies[0]->GatherPlace(std::span(copies).first(copyCount), std::span(sources).first(sourceCount), year.plan,
                             firstYear, kRoundedToCents) == Item::Formed::kDone)
    return;
  for (int c = 0; c < copyCount; ++c)
    GatherLineOfCopy(*year.copies[c], year.SourcesOf(c), t, p, {true, true}, firstYear);
}

// The places of a year in line type order, as many of them as one part of the work forms.
constexpr int kPlacesAPart = 64;

}  // namespace

void GatherCopies(CTabView& view, int y, bool inParallel) {
  const bool firstYear = y == 0;
  YearCopies year;
  if (!PlanYearCopies(view, y, year)) {
    ForEachCopy(view, y, [&](CYear& copy, int count, auto sourceAt) { GatherYear(copy, count, sourceAt, firstYear); });
    return;
  }
  for (int c = 0; c < year.plan.copies; ++c) GatherIncomeTotals(*year.copies[c], year.SourcesOf(c), {true, true});
  // Place q of the year is position q - start[t] of the line type t whose places it falls among.
  std::array<int, kTotal + 2> start{};
  for (int t = kIncome; t <= kTotal; ++t) start[t + 1] = start[t] + year.reals[0]->LineCount(t);
  const int places = start[kTotal + 1];
  ShareOut((places + kPlacesAPart - 1) / kPlacesAPart, inParallel, [&](int part) {
    const int from = part * kPlacesAPart;
    const int to = std::min(places, from + kPlacesAPart);
    int t = kIncome;
    for (int q = from; q < to; ++q) {
      while (q >= start[t + 1]) ++t;
      GatherPlace(year, t, q - start[t], firstYear);
    }
  });
}

}  // namespace Database
