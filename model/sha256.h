#pragma once
// SHA-256 of a byte string, as 64 lower-case hexadecimal digits: the fingerprint by which an imported
// file is known again.
#include <cstdint>
#include <span>
#include <string>

namespace Files {

std::string Sha256Hex(std::span<const std::uint8_t> bytes);

}  // namespace Files
