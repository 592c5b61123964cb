#pragma once
// Room for a buffer of tens of megabytes, a serialised workbook, that is written through at once.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Archive {

// Reserves room for `bytes` in `buffer`. Fresh memory is mapped a page at a time as it is first written,
// and for a serialised workbook of 40 MB those ten thousand faults took a third of its serialisation; so
// where the kernel offers them, the room is backed by huge pages, one fault per 2 MB.
void ReserveLarge(std::vector<std::uint8_t>& buffer, std::size_t bytes);

}  // namespace Archive
