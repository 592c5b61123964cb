#include "model/sha256.h"

#include <sodium.h>

#include <array>

namespace Files {

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
  // The library asks to be set up before its first use; the hash itself cannot fail.
  [[maybe_unused]] static const int setUp = sodium_init();
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), bytes.data(), bytes.size());
  std::array<char, 2 * crypto_hash_sha256_BYTES + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
  return std::string(hex.data(), 2 * crypto_hash_sha256_BYTES);
}

}  // namespace Files
