#pragma once
// The arithmetic shared by every line's weighted accumulation and rounding (the consolidated and the
// weighted copies): expected figures take a × b, actual ones a (mode 1), a × b (mode 2) or nothing.
#include <array>
#include <cmath>
#include <span>

#include "model/money.h"

namespace Item {

// What one contribution of a real company's line does to one of the copies it goes into: the copy's
// first contribution starts it afresh (begin), and its last is followed by the rounding away of the
// extra digit (round). Expected figures go in times expectedFactor, actual ones times actualFactor
// when addActual is set; nothing goes in unless add is set.
struct CopyStep {
  bool begin;
  bool add;
  bool addActual;
  bool round;
  double expectedFactor;
  double actualFactor;
};

inline void AddWeighted(Database::Months<Database::Money>& into, const Database::Months<Database::Money>& from,
                        double factor) {
  for (int m = 0; m < 12; ++m) into[m] += static_cast<Database::Money>(std::trunc(factor * static_cast<double>(from[m])));
}

// The factor of the actual figures for a weighting mode, or 0 when the mode leaves them alone.
inline double ActualWeight(double a, double b, int mode) { return mode == 1 ? a : mode == 2 ? a * b : 0.0; }

inline void ScaleAll(Database::Months<Database::Money>& values, double x) {
  for (auto& value : values) value = Database::ScaleRounded(value, x);
}

// The money arrays of a line class that the copies weight and round, as members of that class.
template <class Line>
using MoneyField = Database::Months<Database::Money> Line::*;

template <class Line>
void AccumulateFields(Line& into, const Line& from, std::span<const MoneyField<Line>> expected,
                      std::span<const MoneyField<Line>> actual, double a, double b, int mode) {
  for (MoneyField<Line> field : expected) AddWeighted(into.*field, from.*field, a * b);
  if (mode != 1 && mode != 2) return;
  for (MoneyField<Line> field : actual) AddWeighted(into.*field, from.*field, ActualWeight(a, b, mode));
}

template <class Line>
void ScaleFields(Line& line, std::span<const MoneyField<Line>> fields, double x) {
  for (MoneyField<Line> field : fields) ScaleAll(line.*field, x);
}

// One array of one copy for one contribution. The choices are made once for the array so that each
// loop runs straight through its twelve months.
inline void FormCopyArray(Database::Months<Database::Money>& into, const Database::Months<Database::Money>& from,
                          bool begin, bool add, bool round, double factor) {
  if (begin) into.fill(0);
  if (add)
    for (int m = 0; m < 12; ++m)
      into[m] += static_cast<Database::Money>(std::trunc(factor * static_cast<double>(from[m])));
  if (round) ScaleAll(into, 0.1);
}

// The fields of a line, weighted into the three copies of one contribution in one step: a copy starts
// afresh on its first contribution instead of being zeroed in a pass of its own, and is rounded right
// after its last, while its figures are still at hand. A hidden source adds nothing.
template <class Line>
void FormCopyFields(const Line& from, const std::array<Line*, 3>& copies, const std::array<CopyStep, 3>& steps,
                    std::span<const MoneyField<Line>> expected, std::span<const MoneyField<Line>> actual) {
  for (int c = 0; c < 3; ++c) {
    const CopyStep step = steps[c];
    Line& copy = *copies[c];
    const bool add = step.add && !from.hidden;
    for (MoneyField<Line> field : expected)
      FormCopyArray(copy.*field, from.*field, step.begin, add, step.round, step.expectedFactor);
    for (MoneyField<Line> field : actual)
      FormCopyArray(copy.*field, from.*field, step.begin, add && step.addActual, step.round, step.actualFactor);
  }
}

}  // namespace Item
