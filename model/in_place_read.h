#pragma once
// Reading bytes of a root record that changed in place into the workbook that the record was written
// from, without reading the rest: an undo or redo of a change of figures touches a few lines.
#include <cstdint>
#include <span>

namespace Database {

class CPERT;
class RecordIndex;

// Bytes of a serialised root record at `at`: `was` what they are now, `becomes` what they become.
struct BytePatch {
  std::uint64_t at;
  std::span<const std::uint8_t> was, becomes;
};

// Makes the workbook what a whole read of its record with the patches applied would make it, before
// the engine pass: every object (index) that a patch changes is read again from its patched bytes, and
// the views' tax modes are set again. `index` is that of the record the workbook serialises to now.
// False, with the workbook untouched, where this cannot be done: a patch that changes a length or bytes
// that no indexed object holds, an index or a workbook that does not match the patches' old bytes, or
// an object whose new bytes do not read back to the same bytes (a note's references, whose tags depend on
// what the record held before them).
bool ReadInPlace(CPERT& workbook, const RecordIndex& index, std::span<const BytePatch> patches);

}  // namespace Database
