#include "app/byte_difference.h"

#include <algorithm>
#include <cstring>

#include "model/large_buffer.h"

namespace {

// Runs of differing bytes closer than this are kept as one, which costs fewer bytes than two runs.
constexpr std::size_t kJoin = 32;

// Where a and b first differ within their first n bytes (n when they do not): whole blocks compared
// at once, the library's comparison being many times faster than a loop over bytes.
constexpr std::size_t kBlock = 4096;

std::size_t FirstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  std::size_t at = 0;
  while (n - at >= kBlock && std::memcmp(a + at, b + at, kBlock) == 0) at += kBlock;
  return static_cast<std::size_t>(std::mismatch(a + at, a + n, b + at).first - a);
}

// How many of the last n bytes before aEnd and bEnd are the same.
std::size_t CommonEnd(const std::uint8_t* aEnd, const std::uint8_t* bEnd, std::size_t n) {
  std::size_t same = 0;
  while (n - same >= kBlock && std::memcmp(aEnd - same - kBlock, bEnd - same - kBlock, kBlock) == 0) same += kBlock;
  while (same < n && aEnd[-1 - static_cast<std::ptrdiff_t>(same)] == bEnd[-1 - static_cast<std::ptrdiff_t>(same)]) ++same;
  return same;
}

std::vector<std::uint8_t> Slice(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t to) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to)};
}

}  // namespace

ByteDifference ByteDifference::Between(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after) {
  ByteDifference difference;
  const std::size_t shorter = std::min(before.size(), after.size());
  const std::size_t start = FirstDifference(before.data(), after.data(), shorter);
  if (start == shorter && before.size() == after.size()) return difference;
  const std::size_t end =
      CommonEnd(before.data() + before.size(), after.data() + after.size(), shorter - start);
  if (before.size() != after.size()) {
    difference.runs_.push_back(
        {start, Slice(before, start, before.size() - end), Slice(after, start, after.size() - end)});
    return difference;
  }
  const std::size_t stop = before.size() - end;
  for (std::size_t at = start; at < stop;) {
    std::size_t runEnd = at + 1;
    for (std::size_t i = runEnd; i < stop && i - runEnd < kJoin; ++i)
      if (before[i] != after[i]) runEnd = i + 1;
    difference.runs_.push_back({at, Slice(before, at, runEnd), Slice(after, at, runEnd)});
    at = runEnd + FirstDifference(before.data() + runEnd, after.data() + runEnd, stop - runEnd);
  }
  return difference;
}

std::vector<Database::BytePatch> ByteDifference::Patches(bool toBefore) const {
  std::vector<Database::BytePatch> patches;
  patches.reserve(runs_.size());
  for (const Run& run : runs_)
    patches.push_back(toBefore ? Database::BytePatch{run.at, run.after, run.before}
                               : Database::BytePatch{run.at, run.before, run.after});
  return patches;
}

std::size_t ByteDifference::HeldBytes() const {
  std::size_t held = 0;
  for (const Run& run : runs_) held += sizeof(Run) + run.before.size() + run.after.size();
  return held;
}

std::vector<std::uint8_t> ByteDifference::Rebuilt(std::span<const std::uint8_t> from, bool toBefore) const {
  std::vector<std::uint8_t> out;
  std::size_t growth = 0;
  for (const Run& run : runs_) growth += toBefore ? run.before.size() : run.after.size();
  Archive::ReserveLarge(out, from.size() + growth);
  std::size_t position = 0;
  for (const Run& run : runs_) {
    const std::vector<std::uint8_t>& was = toBefore ? run.after : run.before;
    const std::vector<std::uint8_t>& becomes = toBefore ? run.before : run.after;
    out.insert(out.end(), from.begin() + static_cast<std::ptrdiff_t>(position),
               from.begin() + static_cast<std::ptrdiff_t>(run.at));
    out.insert(out.end(), becomes.begin(), becomes.end());
    position = run.at + was.size();
  }
  out.insert(out.end(), from.begin() + static_cast<std::ptrdiff_t>(position), from.end());
  return out;
}
