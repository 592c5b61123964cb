/*
 * Hashes the bytes with XXH3 and keeps both 64-bit halves beside the length.
 */
#include "app/record_digest.h"

#include <xxhash.h>

RecordDigest RecordDigest::Of(std::span<const std::uint8_t> bytes) {
  const XXH128_hash_t digest = XXH3_128bits(bytes.data(), bytes.size());
  return {bytes.size(), digest.high64, digest.low64};
}
