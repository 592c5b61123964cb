/*
 * Records how one run of bytes turns into another and rebuilds either side from the opposite one.
 * Between stores sides of equal length as separate plain runs; for unequal lengths it keeps one
 * run between the common start and the common end, its two sides packed against each other by zstd
 * where possible. The entries of runs_ and the contents of bytes_ follow the same order, each
 * plain run holding its before side and then its after side, so readers walk both with a running
 * offset. A packedBefore_ above zero marks the packed form and tells where the after side begins.
 */
#include "app/byte_difference.h"

#include <zstd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>

#include "model/large_buffer.h"

namespace {

// Runs of differing bytes closer than this are kept as one, which costs fewer bytes than two runs.
constexpr std::size_t kJoin = 32;

// Where a and b first differ within their first n bytes (n when they do not): whole blocks compared
// at once, the library's comparison being many times faster than a loop over bytes.
constexpr std::size_t kBlock = 4096;

std::size_t FirstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  // With 10000 bytes that first differ at 9000, two equal blocks bring this to 8192 and the byte
  // search finds 9000 from there. A remainder shorter than a block goes straight to the byte
  // search.
  std::size_t at = 0;
  while (n - at >= kBlock && std::memcmp(a + at, b + at, kBlock) == 0) at += kBlock;
  return static_cast<std::size_t>(std::mismatch(a + at, a + n, b + at).first - a);
}

// How many of the last n bytes before aEnd and bEnd are the same.
std::size_t CommonEnd(const std::uint8_t* aEnd, const std::uint8_t* bEnd, std::size_t n) {
  // Both pointers stand just past the last byte, so the comparison reads backwards. The limit n
  // keeps it from running past the start of the shorter range.
  std::size_t same = 0;
  while (n - same >= kBlock && std::memcmp(aEnd - same - kBlock, bEnd - same - kBlock, kBlock) == 0) same += kBlock;
  while (same < n && aEnd[-1 - static_cast<std::ptrdiff_t>(same)] == bEnd[-1 - static_cast<std::ptrdiff_t>(same)]) ++same;
  return same;
}

// The window that reaches from the end of both sides back to the start of the reference, or nothing
// where zstd has none so large.
std::optional<int> WindowLog(std::size_t bytes) {
  const ZSTD_bounds bounds = ZSTD_cParam_getBounds(ZSTD_c_windowLog);
  // The bit width gives a power of two above the total: 5000 bytes need 13, a window of 8192.
  const int wanted = std::max(bounds.lowerBound, static_cast<int>(std::bit_width(bytes)));
  if (ZSTD_isError(bounds.error) || wanted > bounds.upperBound) return std::nullopt;
  return wanted;
}

// One side of a moved run packed with the other as its reference: zstd finds the moved bytes there
// however far they moved. Nothing where zstd cannot.
std::optional<std::vector<std::uint8_t>> PackAgainst(std::span<const std::uint8_t> side,
                                                     std::span<const std::uint8_t> reference) {
  // The window has to span the side and its reference together, or the start of the reference
  // would be out of reach for the last bytes of the side.
  const std::optional<int> window = WindowLog(side.size() + reference.size());
  if (!window) return std::nullopt;
  const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
  if (!context) return std::nullopt;
  ZSTD_CCtx* c = context.get();
  ZSTD_CCtx_setParameter(c, ZSTD_c_compressionLevel, 1);
  ZSTD_CCtx_setParameter(c, ZSTD_c_windowLog, *window);
  // Long distance matching finds repeats far back in the reference, which the fast level 1 search
  // alone could miss.
  ZSTD_CCtx_setParameter(c, ZSTD_c_enableLongDistanceMatching, 1);
  if (ZSTD_isError(ZSTD_CCtx_refPrefix(c, reference.data(), reference.size()))) return std::nullopt;
  // Room for the worst case, so compression cannot fail for lack of space; the surplus is given
  // back afterwards because the result is kept.
  std::vector<std::uint8_t> packed(ZSTD_compressBound(side.size()));
  const std::size_t made = ZSTD_compress2(c, packed.data(), packed.size(), side.data(), side.size());
  if (ZSTD_isError(made)) return std::nullopt;
  packed.resize(made);
  packed.shrink_to_fit();
  return packed;
}

}  // namespace

// Each side is packed with the other as its reference, so a step in either direction needs only
// the side the caller already has. The packed bytes replace bytes_, so this must be the first and
// only run of the difference.
void ByteDifference::AddMoved(std::size_t at, std::span<const std::uint8_t> before, std::span<const std::uint8_t> after) {
  // The two sides are packed side by side, each on its own core.
  std::future<std::optional<std::vector<std::uint8_t>>> packingAfter =
      std::async(std::launch::async, [before, after] { return PackAgainst(after, before); });
  std::optional<std::vector<std::uint8_t>> packedBefore = PackAgainst(before, after);
  // Waiting here comes before any return, as the other thread still reads the caller's bytes
  // through its spans.
  std::optional<std::vector<std::uint8_t>> packedAfter = packingAfter.get();
  // If either side could not be packed, both are stored plain and packedBefore_ stays unset, so
  // Rebuilt copies them instead of unpacking.
  if (!packedBefore || !packedAfter) return Add(at, before, after);
  runs_.push_back({at, before.size(), after.size()});
  // Even an empty side packs to a frame of some bytes, so this is above zero for a pure insertion
  // too.
  packedBefore_ = packedBefore->size();
  bytes_ = std::move(*packedBefore);
  bytes_.insert(bytes_.end(), packedAfter->begin(), packedAfter->end());
}

// otherSide must be exactly the bytes of the opposite side of the run, the reference it was packed
// with; into must have room for the whole side wanted.
void ByteDifference::UnpackMoved(std::span<const std::uint8_t> otherSide, bool toBefore, std::uint8_t* into) const {
  const Run& run = runs_.back();
  const std::size_t size = toBefore ? run.beforeSize : run.afterSize;
  const std::span<const std::uint8_t> packed =
      toBefore ? std::span(bytes_).first(packedBefore_) : std::span(bytes_).subspan(packedBefore_);
  const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
  ZSTD_DCtx* d = context.get();
  std::size_t made = 0;
  // The decoder refuses large windows by default, so its limit is raised to the highest it
  // supports, to match what WindowLog may have chosen.
  if (d && !ZSTD_isError(ZSTD_DCtx_setParameter(d, ZSTD_d_windowLogMax, ZSTD_dParam_getBounds(ZSTD_d_windowLogMax).upperBound)) &&
      !ZSTD_isError(ZSTD_DCtx_refPrefix(d, otherSide.data(), otherSide.size())))
    made = ZSTD_decompressDCtx(d, into, size, packed.data(), packed.size());
  // If any preparation failed, made is still 0 and the size check catches it for a side that is
  // not empty.
  if (ZSTD_isError(made) || made != size)
    throw std::runtime_error("a step of the undo history does not unpack against the workbook's record");
}

void ByteDifference::Add(std::size_t at, std::span<const std::uint8_t> before, std::span<const std::uint8_t> after) {
  runs_.push_back({at, before.size(), after.size()});
  bytes_.insert(bytes_.end(), before.begin(), before.end());
  bytes_.insert(bytes_.end(), after.begin(), after.end());
}

ByteDifference ByteDifference::Between(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after) {
  ByteDifference difference;
  const std::size_t shorter = std::min(before.size(), after.size());
  const std::size_t start = FirstDifference(before.data(), after.data(), shorter);
  // Equal sides give a difference without runs. If one side is merely the start of the other, the
  // lengths differ and the work goes on.
  if (start == shorter && before.size() == after.size()) return difference;
  // Bytes already counted in the common start are left out, so the two never overlap: "ab" to
  // "abab" has a start of 2 and an end of 0, leaving an insertion of two bytes at 2.
  const std::size_t end =
      CommonEnd(before.data() + before.size(), after.data() + after.size(), shorter - start);
  if (before.size() != after.size()) {
    difference.AddMoved(start, before.subspan(start, before.size() - end - start),
                        after.subspan(start, after.size() - end - start));
    return difference;
  }
  const std::size_t stop = before.size() - end;
  for (std::size_t at = start; at < stop;) {
    std::size_t runEnd = at + 1;
    // Differences at 100 and 120 become one run from 100 to 121, the 19 equal bytes between them
    // included. With the next one at 140 the run ends at 101, as 32 equal bytes have passed.
    for (std::size_t i = runEnd; i < stop && i - runEnd < kJoin; ++i)
      if (before[i] != after[i]) runEnd = i + 1;
    difference.Add(at, before.subspan(at, runEnd - at), after.subspan(at, runEnd - at));
    at = runEnd + FirstDifference(before.data() + runEnd, after.data() + runEnd, stop - runEnd);
  }
  difference.runs_.shrink_to_fit();
  difference.bytes_.shrink_to_fit();
  return difference;
}

// Shifts the runs of each piece by its offset into the whole. The pieces must come in ascending
// order, since Rebuilt walks the runs from front to back, and must hold plain bytes, as
// packedBefore_ is not carried over.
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
  // An empty result can thus mean moved bytes as well as no difference, so the caller has to tell
  // them apart.
  if (MovesBytes()) return patches;
  patches.reserve(runs_.size());
  std::size_t held = 0;
  for (const Run& run : runs_) {
    const std::span<const std::uint8_t> before = std::span(bytes_).subspan(held, run.beforeSize);
    const std::span<const std::uint8_t> after = std::span(bytes_).subspan(held + run.beforeSize, run.afterSize);
    held += run.beforeSize + run.afterSize;
    // The first span is what stands at the position now, the second what takes its place.
    patches.push_back(toBefore ? Database::BytePatch{run.at, after, before} : Database::BytePatch{run.at, before, after});
  }
  return patches;
}

// Counts capacity rather than size, so memory reserved but unused is included.
std::size_t ByteDifference::HeldBytes() const { return runs_.capacity() * sizeof(Run) + bytes_.capacity(); }

std::vector<std::uint8_t> ByteDifference::Rebuilt(std::span<const std::uint8_t> from, bool toBefore) const {
  std::vector<std::uint8_t> out;
  std::size_t growth = 0;
  for (const Run& run : runs_) growth += toBefore ? run.beforeSize : run.afterSize;
  // An upper bound, as the bytes replaced are not subtracted, so the output does not have to grow
  // again while it is filled.
  Archive::ReserveLarge(out, from.size() + growth);
  std::size_t position = 0;
  std::size_t held = 0;
  // Copies the unchanged bytes before each run, then the wanted side. From 10 bytes, a run at 4
  // that turns 2 bytes into 5 copies 4, writes 5, resumes at 6 and copies the last 4, giving 13.
  for (const Run& run : runs_) {
    const std::size_t was = toBefore ? run.afterSize : run.beforeSize;
    const std::size_t becomes = toBefore ? run.beforeSize : run.afterSize;
    out.insert(out.end(), from.begin() + static_cast<std::ptrdiff_t>(position),
               from.begin() + static_cast<std::ptrdiff_t>(run.at));
    const std::size_t made = out.size();
    out.resize(made + becomes);
    if (packedBefore_ > 0) {
      // Only the last run moves bytes, and its sides are packed against each other.
      UnpackMoved(from.subspan(run.at, was), toBefore, out.data() + made);
    } else if (becomes > 0) {
      std::memcpy(out.data() + made, bytes_.data() + held + (toBefore ? 0 : run.beforeSize), becomes);
    }
    held += run.beforeSize + run.afterSize;
    position = run.at + was;
  }
  out.insert(out.end(), from.begin() + static_cast<std::ptrdiff_t>(position), from.end());
  return out;
}

std::vector<std::uint8_t> ByteDifference::RebuiltIn(std::vector<std::uint8_t>&& from, bool toBefore) const {
  // Packed runs do not reach the copying below: Between packs only sides of unequal length, and
  // trimming the same start and end from both keeps them unequal. A difference without runs passes
  // this test and returns the buffer as it came.
  const bool sameLengths =
      std::all_of(runs_.begin(), runs_.end(), [](const Run& run) { return run.beforeSize == run.afterSize; });
  if (!sameLengths) return Rebuilt(from, toBefore);
  std::size_t held = 0;
  for (const Run& run : runs_) {
    const std::uint8_t* becomes = bytes_.data() + held + (toBefore ? 0 : run.beforeSize);
    // The lengths match, so beforeSize serves for either side and nothing after the run has to
    // move.
    std::memcpy(from.data() + run.at, becomes, run.beforeSize);
    held += 2 * run.beforeSize;
  }
  return std::move(from);
}
