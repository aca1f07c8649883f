// The global allocation functions of a program that fills large blocks at
// once (jwc), so that filling them takes one page fault per 2 MiB instead of
// one per 4 KiB:
// - A block of 1 MiB and more is a mapping of its own that starts on a 2 MiB
//   boundary and is marked for transparent huge pages, up to its last 2 MiB
//   boundary: the part after it stays in small pages, since a large page is
//   resident as soon as one byte of it is touched. The page before the block
//   records the mapping.
// - Smaller blocks come from the C library's heap, which grows in steps of
//   64 MiB marked for huge pages as well (what the library's own hugetlb
//   tunable does); memory freed at its top stays for the next blocks, and
//   other threads use the same heap.
// Under AddressSanitizer, which has allocation functions of its own and
// guards the bytes around each block, the program keeps those.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if !defined(__SANITIZE_ADDRESS__)

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kLargeBlock = std::size_t{1} << 20;
constexpr std::size_t kHeaderPage = 4096;
// Where a block records its mapping: the last words before it. The mark is
// above any chunk size the C library writes at that place, so a heap block
// that happens to start on a 2 MiB boundary is never taken for one of these.
struct Header {
  std::uintptr_t base;
  std::size_t length;
  std::uint64_t mark;
};
constexpr std::uint64_t kMark = 0xF1A7B10C'C0DE2A1EULL;

void* MapLargeBlock(std::size_t n) {
  if (n > PTRDIFF_MAX - kLargePage - 2 * kHeaderPage) return nullptr;  // no room, ever
  const std::size_t size = (n + kHeaderPage - 1) & ~(kHeaderPage - 1);
  const std::size_t marked = n & ~(kLargePage - 1);
  // Room for the header page and any start, then the parts outside given back.
  const std::size_t length = size + kLargePage + kHeaderPage;
  void* map = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) return nullptr;
  const auto from = reinterpret_cast<std::uintptr_t>(map);
  const std::uintptr_t block = (from + kHeaderPage + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t base = block - kHeaderPage;
  if (base > from) munmap(map, base - from);
  const std::uintptr_t end = block + size;
  if (from + length > end) munmap(reinterpret_cast<void*>(end), from + length - end);
  const Header header{base, end - base, kMark};
  std::memcpy(reinterpret_cast<void*>(block - sizeof header), &header, sizeof header);
  if (marked != 0) madvise(reinterpret_cast<void*>(block), marked, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(block);
}

void* Allocate(std::size_t n) {
  if (n >= kLargeBlock) return MapLargeBlock(n);
  return std::malloc(n == 0 ? 1 : n);
}

void Free(void* block) {
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  if (block != nullptr && at % kLargePage == 0) {
    Header header;
    std::memcpy(&header, reinterpret_cast<void*>(at - sizeof header), sizeof header);
    if (header.mark == kMark) {
      munmap(reinterpret_cast<void*>(header.base), header.length);
      return;
    }
  }
  std::free(block);
}

void* AllocateOrThrow(std::size_t n) {
  for (;;) {
    if (void* block = Allocate(n)) return block;
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

struct HeapOnLargePages {
  HeapOnLargePages() {
    mallopt(M_ARENA_MAX, 1);  // other threads' blocks come from the same heap
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlock));
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // A block larger than the heap has room for at the start, below the
    // size the library maps on its own: the heap grows by it and the pad
    // now (the volatile keeps the compiler from dropping the pair of calls).
    void* volatile grow = std::malloc(kLargeBlock / 2);
    std::free(grow);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t from = (before + kLargePage - 1) & ~(kLargePage - 1);
    if (after > from) madvise(reinterpret_cast<void*>(from), after - from, MADV_HUGEPAGE);
  }
};
const HeapOnLargePages heap_on_large_pages;

}  // namespace

void* operator new(std::size_t n) { return AllocateOrThrow(n); }
void* operator new[](std::size_t n) { return AllocateOrThrow(n); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Free(block); }

#endif  // !defined(__SANITIZE_ADDRESS__)
