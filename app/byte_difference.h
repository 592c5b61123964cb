#pragma once
// ByteDifference: where two serialised states of a workbook differ, kept so that either state can be
// rebuilt byte for byte from the other. An edit of a few figures changes a few runs of bytes in place;
// a change that moves bytes (a line added or removed) keeps one run for everything between the common
// start and the common end.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/in_place_read.h"

class ByteDifference {
 public:
  static ByteDifference Between(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);

  // The state before the change, from the state after it; and the other way round.
  std::vector<std::uint8_t> Before(std::span<const std::uint8_t> after) const { return Rebuilt(after, true); }
  std::vector<std::uint8_t> After(std::span<const std::uint8_t> before) const { return Rebuilt(before, false); }
  // The runs as patches of the state after the change into the one before it (toBefore), or the other
  // way round; they point into the difference.
  std::vector<Database::BytePatch> Patches(bool toBefore) const;
  // The bytes the difference holds.
  std::size_t HeldBytes() const;
  bool Empty() const { return runs_.empty(); }

 private:
  // Bytes at `at` in both states; only the last run may have sides of different lengths.
  struct Run {
    std::size_t at;
    std::vector<std::uint8_t> before, after;
  };
  std::vector<std::uint8_t> Rebuilt(std::span<const std::uint8_t> from, bool toBefore) const;

  std::vector<Run> runs_;
};
