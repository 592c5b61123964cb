#include "model/large_buffer.h"

#include <sys/mman.h>

namespace Archive {

namespace {
constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;
}

void ReserveLarge(std::vector<std::uint8_t>& buffer, std::size_t bytes) {
  buffer.reserve(bytes);
#ifdef MADV_HUGEPAGE
  // Only whole huge pages inside the room can be backed so; the advice is no more than a hint, and a
  // kernel without them maps ordinary pages as before.
  const auto start = reinterpret_cast<std::uintptr_t>(buffer.data());
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + buffer.capacity()) & ~(kHugePage - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

}  // namespace Archive
