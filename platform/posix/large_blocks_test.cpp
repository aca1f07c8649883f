// The allocation functions jwc links: where large blocks start, and which
// part of them and of the heap is marked for huge pages (the mapping's flags in
// /proc/self/smaps: "hg" is the mark).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::uintptr_t kMiB = 1 << 20;

// The flags of the mapping that holds address a, or "" when none does.
std::string MappingFlags(const void* a) {
  const auto at = reinterpret_cast<std::uintptr_t>(a);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t from = 0;
    std::uintptr_t to = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> from >> dash >> to && dash == '-' && line.find(' ') > line.find('-')) {
      inside = from <= at && at < to;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return "";
}

bool Marked(const void* a) { return MappingFlags(a).find(" hg") != std::string::npos; }

#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_ASAN() GTEST_SKIP() << "AddressSanitizer keeps its own allocation functions"
#else
#define SKIP_UNDER_ASAN() (void)0
#endif

TEST(LargeBlocksTest, LargeBlocksStartOnLargePagesAndAreMarked) {
  SKIP_UNDER_ASAN();
  struct Case {
    std::uintptr_t bytes;
    std::uintptr_t marked;  // from the start
  };
  const Case cases[] = {
      {4 * kMiB, 4 * kMiB},             // whole large pages
      {5 * kMiB + kMiB / 2, 4 * kMiB},  // the rest left in small pages
      {kMiB + kMiB / 2, 0},             // a large block shorter than a large page
  };
  for (const Case& c : cases) {
    auto block = std::make_unique<char[]>(c.bytes);
    const auto at = reinterpret_cast<std::uintptr_t>(block.get());
    EXPECT_EQ(at % (2 * kMiB), 0u) << c.bytes;
    if (c.marked > 0) {
      EXPECT_TRUE(Marked(block.get())) << c.bytes;
      EXPECT_TRUE(Marked(block.get() + c.marked - 1)) << c.bytes;
    }
    if (c.marked < c.bytes) {
      EXPECT_FALSE(Marked(block.get() + c.marked)) << c.bytes;
    }
    std::memset(block.get(), 1, c.bytes);  // all of it usable
  }
}

// A size no mapping can hold is refused as operator new refuses it, not
// wrapped around to a small block.
TEST(LargeBlocksTest, ImpossibleSizesAreRefused) {
  SKIP_UNDER_ASAN();
  for (const std::size_t n : {SIZE_MAX, SIZE_MAX - 4096, std::size_t{PTRDIFF_MAX}}) {
    EXPECT_THROW(static_cast<void>(::operator new(n)), std::bad_alloc) << n;
  }
}

// Small blocks come from the heap, which is marked too from the first 2 MiB
// boundary after where it ended when the program started.
TEST(LargeBlocksTest, SmallBlocksComeFromAMarkedHeap) {
  SKIP_UNDER_ASAN();
  std::vector<std::unique_ptr<std::string>> small;
  for (int i = 0; i < 40000; ++i) {  // more than 2 MiB of them
    small.push_back(std::make_unique<std::string>(40, static_cast<char>('a' + i % 26)));
  }
  for (int i = 0; i < 40000; ++i) {
    EXPECT_EQ((*small[static_cast<std::size_t>(i)])[39], static_cast<char>('a' + i % 26));
  }
  EXPECT_TRUE(Marked(small.back()->data()));
  std::vector<double> grown;
  for (int i = 0; i < 1 << 20; ++i) grown.push_back(i);  // through several large blocks
  EXPECT_EQ(grown.back(), (1 << 20) - 1);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(grown.data()) % (2 * kMiB), 0u);
}

}  // namespace
