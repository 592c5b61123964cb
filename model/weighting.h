#pragma once
// The arithmetic shared by every line's weighted accumulation and rounding (the consolidated and the
// weighted copies): expected figures take a × b, actual ones a (mode 1), a × b (mode 2) or nothing.
#include <cmath>
#include <span>

#include "model/money.h"

namespace Item {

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

}  // namespace Item
