// The global allocation functions of a program that fills large blocks at
// once (jwc): a block of 1 MiB and more starts on a 2 MiB boundary and is
// marked for transparent huge pages, so that filling it takes one page fault
// per 2 MiB instead of one per 4 KiB. The marked stretch ends on a 2 MiB
// boundary too: after the block's end when at most 1 MiB of the last large
// page would go unused (a large page is resident as soon as one byte of it
// is touched), otherwise before it, where the rest stays in small pages.
// Everything comes from the C library, so every form of delete is free().
#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kLargeBlock = std::size_t{1} << 20;

void* Allocate(std::size_t n) {
  if (n < kLargeBlock) return std::malloc(n == 0 ? 1 : n);
  const std::size_t rest = n % kLargePage;
  const std::size_t whole = n - rest;
  const std::size_t size = rest == 0 ? whole : whole + kLargePage;
  const std::size_t marked = rest == 0 || rest >= kLargePage / 2 ? size : whole;
  void* block = std::aligned_alloc(kLargePage, size);
  if (block != nullptr && marked != 0) madvise(block, marked, MADV_HUGEPAGE);
  return block;
}

void* AllocateOrThrow(std::size_t n) {
  for (;;) {
    if (void* block = Allocate(n)) return block;
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

}  // namespace

void* operator new(std::size_t n) { return AllocateOrThrow(n); }
void* operator new[](std::size_t n) { return AllocateOrThrow(n); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
