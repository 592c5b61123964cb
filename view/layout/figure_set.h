#pragma once
// Which figures a statement shows: the expected ones, the actual ones, or actual - expected; with the
// names the menu, the settings and the command line use for them.
#include <optional>
#include <string_view>

#include "model/actuals.h"

namespace Layout {

using Actuals::FigureSet;

// "expected", "actual" or "variance": the word kept in settings and given on the command line.
std::string_view FigureSetWord(FigureSet figures);
std::optional<FigureSet> FigureSetOfWord(std::string_view word);

}  // namespace Layout
