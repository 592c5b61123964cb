/*
 * Turns twelve stored figures into whole cents, either month by month or four at a time in vector
 * lanes. CentsFromStored asks the wide form first and falls back to the plain one only when that
 * gives no answer; a false from the wide form is a final refusal and is not tried again. Both
 * forms collect their results apart and write cents only after every month has passed, which keeps
 * the caller's figures unchanged on failure.
 */
#include "model/stored_months.h"

#include "model/archive.h"
#include "model/wide_months.h"

namespace Archive {

bool CentsFromStoredPlain(const StoredMonths& stored, unsigned lenient, Database::Months<Database::Money>& cents) {
  Database::Months<Database::Money> taken;
  for (int m = 0; m < 12; ++m) {
    const std::optional<Database::Money> month = CentsWithinBound(stored[m]);
    // Bit m of lenient belongs to month m: with the value 5, months 0 and 2 may be out of range
    // and become 0, while any other such month ends the read.
    if (!month && !(lenient >> m & 1u)) return false;
    taken[m] = month.value_or(0);
  }
  cents = taken;
  return true;
}

#ifdef VANTRELL_WIDE_MONTHS

namespace {

// The lenient bits of four months, as a lane mask each.
VANTRELL_WIDE __m256d LenientLanes(unsigned lenient, int start) {
  // With lenient 0x50 and start 4, the four bits are 0101, so lanes 0 and 2 come out as all ones
  // and lanes 1 and 3 as zero.
  const __m256i bits = _mm256_set1_epi64x(lenient >> start & 0xFu);
  const __m256i lane = _mm256_setr_epi64x(1, 2, 4, 8);
  return _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_and_si256(bits, lane), lane));
}

// RoundedCents on four lanes, 0 in those out of range. The whole part of a figure within kMaxAmount is
// within 2^51, which WholeToMoney takes exactly, and the fraction left over is exact.
VANTRELL_WIDE bool CentsOnVectors(const StoredMonths& stored, unsigned lenient,
                                  Database::Months<Database::Money>& cents) {
  // Clears the sign bit, so one comparison with kMaxAmount covers both signs.
  const __m256d noSign = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFF'FFFF'FFFF'FFFF));
  __m256i taken[Item::Wide::kChunks];
  __m256d refused = _mm256_setzero_pd();
#pragma GCC unroll 3
  for (int chunk = 0; chunk < Item::Wide::kChunks; ++chunk) {
    const int start = chunk * Item::Wide::kLanes;
    const __m256d scaled = _mm256_mul_pd(_mm256_loadu_pd(stored.data() + start), _mm256_set1_pd(100.0));
    // The ordered comparison is false for a NaN, which therefore counts as out of range.
    const __m256d inRange = _mm256_cmp_pd(_mm256_and_pd(scaled, noSign), _mm256_set1_pd(kMaxAmount), _CMP_LE_OQ);
    // Marks the lanes that are neither in range nor lenient; the and-not with all ones is a plain
    // inversion. The marks of all chunks gather here and are tested once after the loop.
    refused = _mm256_or_pd(refused, _mm256_andnot_pd(_mm256_or_pd(inRange, LenientLanes(lenient, start)),
                                                     _mm256_castsi256_pd(_mm256_set1_epi64x(-1))));
    const __m256d held = _mm256_and_pd(scaled, inRange);  // 0 where out of range
    // Cutting toward zero and then looking at the fraction rounds halves away from zero. A scaled
    // 2.5 gives 2 and 0.5, and subtracting the -1 in up makes 3; -2.5 gives -2 and -0.5, and
    // adding the -1 in down makes -3.
    const __m256d whole = _mm256_round_pd(held, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    const __m256d fraction = _mm256_sub_pd(held, whole);
    // A comparison that holds gives a lane of all ones, which is -1.
    const __m256i up = _mm256_castpd_si256(_mm256_cmp_pd(fraction, _mm256_set1_pd(0.5), _CMP_GE_OQ));
    const __m256i down = _mm256_castpd_si256(_mm256_cmp_pd(fraction, _mm256_set1_pd(-0.5), _CMP_LE_OQ));
    taken[chunk] = _mm256_add_epi64(_mm256_sub_epi64(Item::Wide::WholeToMoney(whole), up), down);
  }
  if (_mm256_movemask_pd(refused) != 0) return false;
#pragma GCC unroll 3
  for (int chunk = 0; chunk < Item::Wide::kChunks; ++chunk)
    Item::Wide::Store(cents.data() + chunk * Item::Wide::kLanes, taken[chunk]);
  return true;
}

}  // namespace

std::optional<bool> CentsFromStoredWide(const StoredMonths& stored, unsigned lenient,
                                        Database::Months<Database::Money>& cents) {
  // An empty result means that nothing was tried, unlike false, which means a figure was refused.
  if (!Item::Wide::Available()) return std::nullopt;
  return CentsOnVectors(stored, lenient, cents);
}

#else

std::optional<bool> CentsFromStoredWide(const StoredMonths&, unsigned, Database::Months<Database::Money>&) {
  return std::nullopt;
}

#endif

bool CentsFromStored(const StoredMonths& stored, unsigned lenient, Database::Months<Database::Money>& cents) {
  if (const std::optional<bool> taken = CentsFromStoredWide(stored, lenient, cents)) return *taken;
  return CentsFromStoredPlain(stored, lenient, cents);
}

}  // namespace Archive
