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

// The fields of a line, weighted into the three copies of one contribution in one step: each figure
// of the source is converted once, a copy starts afresh on its first contribution instead of being
// zeroed beforehand, and is rounded right after its last. A hidden source adds nothing.
template <class Line>
void FormCopyFields(const Line& from, const std::array<Line*, 3>& copies, const std::array<CopyStep, 3>& steps,
                    std::span<const MoneyField<Line>> expected, std::span<const MoneyField<Line>> actual) {
  auto form = [&](MoneyField<Line> field, bool isActual) {
    for (int m = 0; m < 12; ++m) {
      const double figure = static_cast<double>((from.*field)[m]);
      for (int c = 0; c < 3; ++c) {
        const CopyStep& step = steps[c];
        Database::Money& into = (copies[c]->*field)[m];
        Database::Money value = step.begin ? 0 : into;
        if (step.add && !from.hidden && (!isActual || step.addActual))
          value += static_cast<Database::Money>(std::trunc((isActual ? step.actualFactor : step.expectedFactor) * figure));
        into = step.round ? Database::ScaleRounded(value, 0.1) : value;
      }
    }
  };
  for (MoneyField<Line> field : expected) form(field, false);
  for (MoneyField<Line> field : actual) form(field, true);
}

}  // namespace Item
