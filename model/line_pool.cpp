#include "model/line_pool.h"

#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VANTRELL_POISON_ROOMS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTRELL_POISON_ROOMS 1
#endif
#endif
#ifdef VANTRELL_POISON_ROOMS
#include <sanitizer/asan_interface.h>
#endif

namespace Item {

namespace {

// Under AddressSanitizer a room is out of bounds while no line lives in it, so that a read past a line
// into free room, or a use after free until the room is taken again, is seen in the pool too.
#ifdef VANTRELL_POISON_ROOMS
void Poison(void* room, std::size_t size) { ASAN_POISON_MEMORY_REGION(room, size); }
void Unpoison(void* room, std::size_t size) { ASAN_UNPOISON_MEMORY_REGION(room, size); }
#else
void Poison(void*, std::size_t) {}
void Unpoison(void*, std::size_t) {}
#endif

// Lines hold nothing wider than 8 bytes; a coarser step would pad every line of some classes.
constexpr std::size_t kAlignment = 8;
// Lines larger than this (none is) come from the general heap.
constexpr std::size_t kLargestPooled = 4096;
// One huge page: the block the kernel can map in one go.
constexpr std::size_t kBlockBytes = std::size_t{2} << 20;

constexpr std::size_t Rounded(std::size_t size) { return (size + kAlignment - 1) & ~(kAlignment - 1); }

struct FreeRoom {
  FreeRoom* next;
};

// Freed rooms of one size, taken again in the order they were freed. A workbook is freed in the order
// its lines lie, so the next one takes its rooms in that order again; taken last freed first, its lines
// would lie backwards and every pass over them would run slower.
struct FreeList {
  FreeRoom* first = nullptr;
  FreeRoom* last = nullptr;
};

class Pool {
 public:
  void* Allocate(std::size_t size) {
    const std::lock_guard lock(mutex_);
    FreeList& free = freeLists_[size / kAlignment];
    if (FreeRoom* room = free.first) {
      Unpoison(room, size);
      free.first = room->next;
      if (!free.first) free.last = nullptr;
      return room;
    }
    if (static_cast<std::size_t>(end_ - next_) < size) NewBlock();
    void* room = next_;
    next_ += size;
    Unpoison(room, size);
    return room;
  }

  // A free room keeps the link to the next in its first bytes; only those are in bounds while the
  // pool reads or writes them.
  void Free(void* line, std::size_t size) noexcept {
    const std::lock_guard lock(mutex_);
    FreeList& free = freeLists_[size / kAlignment];
    FreeRoom* room = new (line) FreeRoom{nullptr};
    Poison(room, size);
    if (free.last) {
      Unpoison(free.last, sizeof(FreeRoom));
      free.last->next = room;
      Poison(free.last, sizeof(FreeRoom));
    } else {
      free.first = room;
    }
    free.last = room;
  }

 private:
  // The rest of the current block is left unused: no line fits in it.
  void NewBlock() {
    // Twice the size, to cut a block that starts on a huge page boundary out of it.
    void* mapped = ::mmap(nullptr, 2 * kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kBlockBytes - 1) & ~(kBlockBytes - 1);
    if (aligned > start) ::munmap(mapped, aligned - start);
    ::munmap(reinterpret_cast<void*>(aligned + kBlockBytes), start + kBlockBytes - aligned);
    // Only advice: where the kernel gives no huge pages the block is mapped page by page as usual.
    ::madvise(reinterpret_cast<void*>(aligned), kBlockBytes, MADV_HUGEPAGE);
    Poison(reinterpret_cast<void*>(aligned), kBlockBytes);
    next_ = reinterpret_cast<char*>(aligned);
    end_ = next_ + kBlockBytes;
  }

  std::mutex mutex_;
  std::array<FreeList, kLargestPooled / kAlignment + 1> freeLists_{};
  char* next_ = nullptr;
  char* end_ = nullptr;
};

// Never destroyed: lines of a workbook held in a static are freed after every other static has gone.
Pool& ThePool() {
  static Pool* const pool = new Pool;
  return *pool;
}

}  // namespace

void* AllocateLine(std::size_t size) {
  if (size > kLargestPooled) return ::operator new(size);
  return ThePool().Allocate(Rounded(size));
}

void FreeLine(void* line, std::size_t size) noexcept {
  if (size > kLargestPooled) return ::operator delete(line);
  ThePool().Free(line, Rounded(size));
}

}  // namespace Item
