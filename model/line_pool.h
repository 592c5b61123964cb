#pragma once
// Where the forecast lines live. A workbook is tens of thousands of lines made one after another as it
// is read and kept as long as it is open; taken one by one from the general heap, a large workbook spends
// more time having the kernel map its memory in page by page than parsing the file. The lines are carved
// instead from large blocks that the kernel may map with huge pages, packed without a header each, and
// a year's lines of one class lie side by side in the order they were made. A freed line's room goes to
// a list for its size and is taken again, in the order freed, by the lines of that size made later;
// blocks are kept for the run.
#include <cstddef>

namespace Item {

// Room for a line of `size` bytes, aligned for any line. Throws std::bad_alloc when there is none.
void* AllocateLine(std::size_t size);
// Gives back the room of a line of `size` bytes that AllocateLine gave.
void FreeLine(void* line, std::size_t size) noexcept;

}  // namespace Item
