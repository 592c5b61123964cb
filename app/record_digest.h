#pragma once
// RecordDigest: a serialised workbook told apart from others by its length and a 128-bit digest of its
// bytes, so that the history knows the file's state without holding a second copy of the workbook.
#include <cstddef>
#include <cstdint>
#include <span>

struct RecordDigest {
  std::size_t size = 0;
  std::uint64_t high = 0, low = 0;

  static RecordDigest Of(std::span<const std::uint8_t> bytes);
  friend bool operator==(const RecordDigest&, const RecordDigest&) = default;
};
