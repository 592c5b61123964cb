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

}  // namespace

void ByteDifference::Add(std::size_t at, std::span<const std::uint8_t> before, std::span<const std::uint8_t> after) {
  runs_.push_back({at, before.size(), after.size()});
  bytes_.insert(bytes_.end(), before.begin(), before.end());
  bytes_.insert(bytes_.end(), after.begin(), after.end());
}

ByteDifference ByteDifference::Between(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after) {
  ByteDifference difference;
  const std::size_t shorter = std::min(before.size(), after.size());
  const std::size_t start = FirstDifference(before.data(), after.data(), shorter);
  if (start == shorter && before.size() == after.size()) return difference;
  const std::size_t end =
      CommonEnd(before.data() + before.size(), after.data() + after.size(), shorter - start);
  if (before.size() != after.size()) {
    difference.Add(start, before.subspan(start, before.size() - end - start), after.subspan(start, after.size() - end - start));
    return difference;
  }
  const std::size_t stop = before.size() - end;
  for (std::size_t at = start; at < stop;) {
    std::size_t runEnd = at + 1;
    for (std::size_t i = runEnd; i < stop && i - runEnd < kJoin; ++i)
      if (before[i] != after[i]) runEnd = i + 1;
    difference.Add(at, before.subspan(at, runEnd - at), after.subspan(at, runEnd - at));
    at = runEnd + FirstDifference(before.data() + runEnd, after.data() + runEnd, stop - runEnd);
  }
  difference.runs_.shrink_to_fit();
  difference.bytes_.shrink_to_fit();
  return difference;
}

ByteDifference ByteDifference::Joined(const std::vector<std::pair<std::size_t, ByteDifference>>& pieces) {
  ByteDifference joined;
  std::size_t runs = 0, bytes = 0;
  for (const auto& [offset, piece] : pieces) runs += piece.runs_.size(), bytes += piece.bytes_.size();
  joined.runs_.reserve(runs);
  joined.bytes_.reserve(bytes);
  for (const auto& [offset, piece] : pieces) {
    for (const Run& run : piece.runs_) joined.runs_.push_back({offset + run.at, run.beforeSize, run.afterSize});
    joined.bytes_.insert(joined.bytes_.end(), piece.bytes_.begin(), piece.bytes_.end());
  }
  return joined;
}

std::vector<Database::BytePatch> ByteDifference::Patches(bool toBefore) const {
  std::vector<Database::BytePatch> patches;
  patches.reserve(runs_.size());
  std::size_t held = 0;
  for (const Run& run : runs_) {
    const std::span<const std::uint8_t> before = std::span(bytes_).subspan(held, run.beforeSize);
    const std::span<const std::uint8_t> after = std::span(bytes_).subspan(held + run.beforeSize, run.afterSize);
    held += run.beforeSize + run.afterSize;
    patches.push_back(toBefore ? Database::BytePatch{run.at, after, before} : Database::BytePatch{run.at, before, after});
  }
  return patches;
}

std::size_t ByteDifference::HeldBytes() const { return runs_.capacity() * sizeof(Run) + bytes_.capacity(); }

std::vector<std::uint8_t> ByteDifference::Rebuilt(std::span<const std::uint8_t> from, bool toBefore) const {
  std::vector<std::uint8_t> out;
  std::size_t growth = 0;
  for (const Run& run : runs_) growth += toBefore ? run.beforeSize : run.afterSize;
  Archive::ReserveLarge(out, from.size() + growth);
  std::size_t position = 0;
  std::size_t held = 0;
  for (const Run& run : runs_) {
    const std::size_t was = toBefore ? run.afterSize : run.beforeSize;
    const std::span<const std::uint8_t> becomes =
        toBefore ? std::span(bytes_).subspan(held, run.beforeSize)
                 : std::span(bytes_).subspan(held + run.beforeSize, run.afterSize);
    held += run.beforeSize + run.afterSize;
    out.insert(out.end(), from.begin() + static_cast<std::ptrdiff_t>(position),
               from.begin() + static_cast<std::ptrdiff_t>(run.at));
    out.insert(out.end(), becomes.begin(), becomes.end());
    position = run.at + was;
  }
  out.insert(out.end(), from.begin() + static_cast<std::ptrdiff_t>(position), from.end());
  return out;
}

std::vector<std::uint8_t> ByteDifference::RebuiltIn(std::vector<std::uint8_t>&& from, bool toBefore) const {
  const bool sameLengths =
      std::all_of(runs_.begin(), runs_.end(), [](const Run& run) { return run.beforeSize == run.afterSize; });
  if (!sameLengths) return Rebuilt(from, toBefore);
  std::size_t held = 0;
  for (const Run& run : runs_) {
    const std::uint8_t* becomes = bytes_.data() + held + (toBefore ? 0 : run.beforeSize);
    std::memcpy(from.data() + run.at, becomes, run.beforeSize);
    held += 2 * run.beforeSize;
  }
  return std::move(from);
}
