/*
 * Translates between figure sets and their words through one table, so both directions agree.
 */
#include "view/layout/figure_set.h"

#include <array>

namespace Layout {

namespace {

// Indexed by the enum's value, so the order must follow FigureSet; an unknown word gives nothing.
constexpr std::array<std::string_view, 3> kWords = {"expected", "actual", "variance"};

}  // namespace

std::string_view FigureSetWord(FigureSet figures) { return kWords[static_cast<int>(figures)]; }

std::optional<FigureSet> FigureSetOfWord(std::string_view word) {
  for (std::size_t i = 0; i < kWords.size(); ++i)
    if (kWords[i] == word) return static_cast<FigureSet>(i);
  return std::nullopt;
}

}  // namespace Layout
