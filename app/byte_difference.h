#pragma once
// ByteDifference: where two serialised states of a workbook differ, kept so that either state can be
// rebuilt byte for byte from the other. An edit of a few figures changes a few runs of bytes in place;
// a change that moves bytes (a line added or removed) keeps one run for everything between the common
// start and the common end, each of its sides packed against the other (nearly all of either is the
// other's bytes, moved), so that a line removed from a large workbook costs a step of kilobytes rather
// than two copies of the workbook. A change of the forecast's figures makes tens of thousands of short
// runs, so every run's bytes share one buffer: a run costs its place and lengths beside its bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "model/in_place_read.h"

class ByteDifference {
 public:
  static ByteDifference Between(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);

  // The state before the change, from the state after it; and the other way round.
  std::vector<std::uint8_t> Before(std::span<const std::uint8_t> after) const { return Rebuilt(after, true); }
  std::vector<std::uint8_t> After(std::span<const std::uint8_t> before) const { return Rebuilt(before, false); }
  // The same, made in the given state's own buffer where no run changes the length.
  std::vector<std::uint8_t> BeforeIn(std::vector<std::uint8_t>&& after) const { return RebuiltIn(std::move(after), true); }
  std::vector<std::uint8_t> AfterIn(std::vector<std::uint8_t>&& before) const { return RebuiltIn(std::move(before), false); }
  // Whether the change moves bytes, changing the record's length.
  bool MovesBytes() const { return !runs_.empty() && runs_.back().beforeSize != runs_.back().afterSize; }
  // The runs as patches of the state after the change into the one before it (toBefore), or the other
  // way round; they point into the difference. None for a change that moves bytes.
  std::vector<Database::BytePatch> Patches(bool toBefore) const;
  // One difference of the pieces' runs: each piece is a difference of the bytes from its offset on, and
  // lies after the piece before it.
  static ByteDifference Joined(const std::vector<std::pair<std::size_t, ByteDifference>>& pieces);
  // The bytes the difference holds.
  std::size_t HeldBytes() const;
  bool Empty() const { return runs_.empty(); }

 private:
  // Bytes at `at` in both states, held in `bytes_` after the runs before it, the state before's first;
  // only the last run may have sides of different lengths.
  struct Run {
    std::size_t at, beforeSize, afterSize;
  };
  void Add(std::size_t at, std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);
  // The run of a change that moves bytes, its sides packed against each other where they can be.
  void AddMoved(std::size_t at, std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);
  // The moved run's side, made from the other side as the state rebuilt from holds it.
  void UnpackMoved(std::span<const std::uint8_t> otherSide, bool toBefore, std::uint8_t* into) const;
  std::vector<std::uint8_t> Rebuilt(std::span<const std::uint8_t> from, bool toBefore) const;
  std::vector<std::uint8_t> RebuiltIn(std::vector<std::uint8_t>&& from, bool toBefore) const;

  std::vector<Run> runs_;
  std::vector<std::uint8_t> bytes_;
  // For a change that moves bytes: the packed length of the state before's side, which comes first in
  // `bytes_`; 0 when the sides are held as they are.
  std::size_t packedBefore_ = 0;
};
