#pragma once
// Work whose parts touch no figure in common, shared out among a few threads: in the engine pass the real
// companies of a year, each of which reads the years before and writes only its own lines, and the places
// of a year's copies, each of which writes only its own lines; after it, the pages of the cash summary,
// which only read. Each part computes exactly what it would on one thread, in the same order, so that
// every figure is the same however the parts are shared.
#include <type_traits>

namespace Database {

// The most threads a piece of work is shared among, the calling one included: a large workbook's pass
// waits on memory more than on the processor, and a few threads take most of what more would.
inline constexpr int kMostPassThreads = 4;

// ShareOut for a part given as a function and what it works on.
void ShareOutParts(int count, bool inParallel, void (*part)(void* work, int index), void* work);

// Calls part(i) for every i in [0, count): in order on the calling thread, where an exception ends the
// calls at once, or when inParallel shared out among the pass's threads, where an exception that a part
// raises is raised again once every part has ended. Allocates nothing but the threads, once, the first
// time work is shared out.
template <class Part>
void ShareOut(int count, bool inParallel, Part&& part) {
  using Work = std::remove_reference_t<Part>;
  ShareOutParts(
      count, inParallel, [](void* work, int index) { (*static_cast<Work*>(work))(index); }, &part);
}

}  // namespace Database
