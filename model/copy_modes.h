#pragma once
// How a structural copy carries figures, and how the engine weights a line into the consolidated and
// weighted copies. The values are the ones the dialogs list in this order.
#include <cstdint>

namespace Database {

// What a structural copy (a new year, view, scenario or company) takes of the source's figures.
enum CopyMode : std::int32_t {
  kCopyNoFigures = 0,
  kCopyExpected = 1,          // the expected figures as they are
  kCopyActualAsExpected = 2,  // the actual figures become the expected ones
};

// What a weighted accumulation does with the actual figures; the expected ones always take
// factor × share.
enum WeightingMode : std::int32_t {
  kWeightExpectedOnly = 0,    // the actual figures are left alone
  kWeightActualByFactor = 1,  // actual × factor: actuals do not depend on the scenario's share
  kWeightActualByShare = 2,   // actual × factor × share, like the expected ones
};

}  // namespace Database
