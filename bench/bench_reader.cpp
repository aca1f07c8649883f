// Reading and saving the exchange file.
//
// Generates a drawing of mixed entities (mostly lines; texts with Japanese,
// circles, arcs, solids, polylines, dimensions, points, blocks, attribute
// lines) as UTF-8 with a byte-order mark and as Shift_JIS, in three sizes,
// and measures OpenTempFile on it, the heap it needs while reading, a plain
// line count of the same file as the floor, and SaveTempFile of 1,000,000
// lines. Files go to $TMPDIR (default /tmp) and are removed at the end.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>

#include "encoding/encoding.h"
#include "jwwgaibu/jwwgaibu.h"
#include "myfunc/myfunc.h"
#include "platform/system_platform.h"

// --- Heap accounting: live bytes and their high-water mark -------------------
namespace {
std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* CountedAlloc(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  const std::size_t live = g_live += malloc_usable_size(p);
  std::size_t peak = g_peak.load();
  while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
  }
  return p;
}

void CountedFree(void* p) {
  if (p == nullptr) return;
  g_live -= malloc_usable_size(p);
  std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return CountedAlloc(n); }
void* operator new[](std::size_t n) { return CountedAlloc(n); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }

namespace jwkeys {
namespace {

constexpr int kBaseEntities = 250'000;  // the 1x size; 4x is 1,000,000

std::string TempDir() {
  const char* dir = std::getenv("TMPDIR");
  return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

// Coordinates as Jw_cad writes them: integers, short and long decimals.
class NumberMaker {
 public:
  std::string Next() {
    const double v = dist_(rng_);
    char buf[40];
    switch (rng_() % 4) {
      case 0:
        std::snprintf(buf, sizeof buf, "%.0f", v);
        break;
      case 1:
        std::snprintf(buf, sizeof buf, "%.2f", v);
        break;
      default:
        std::snprintf(buf, sizeof buf, "%.10g", v);
        break;
    }
    return buf;
  }
  int Small(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

 private:
  std::mt19937 rng_{12345};
  std::uniform_real_distribution<double> dist_{-5000.0, 5000.0};
};

// One drawing of about `entities` entities as UTF-8 lines with CR LF.
std::string MakeDrawing(int entities) {
  NumberMaker num;
  std::string out = "hq\r\nfile=C:\\jww\\図面 サンプル.jww\r\nhzs 841 594\r\n";
  out += "hs 100 100 50 50 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\nlw0\r\n";
  auto four = [&num]() {
    return num.Next() + " " + num.Next() + " " + num.Next() + " " + num.Next();
  };
  static const char* const kTexts[] = {"寸法 テキスト", "Room 101", "壁芯 W=120", "ｶﾀｶﾅ 混在",
                                       "平面図 1/100"};
  int n = 0;
  while (n < entities) {
    const int pick = num.Small(100);
    if (pick < 3) {
      out += "lg" + std::to_string(num.Small(16)) + "\r\nly" + std::to_string(num.Small(16)) +
             "\r\nlc" + std::to_string(1 + num.Small(9)) + "\r\n";
    } else if (pick < 68) {
      out += four() + "\r\n";
      ++n;
    } else if (pick < 76) {
      out += "ch " + four() + " \"" + kTexts[num.Small(5)] + "\r\n";
      ++n;
    } else if (pick < 81) {
      out += "ci " + num.Next() + " " + num.Next() + " " + num.Next() + "\r\n";
      ++n;
    } else if (pick < 85) {
      out += "ci " + four() + " 30 1 0\r\n";
      ++n;
    } else if (pick < 88) {
      out += "lc10 " + std::to_string(num.Small(0xFFFFFF)) + "\r\nsl " + four() + " " + four() +
             "\r\n";
      ++n;
    } else if (pick < 91) {
      out += "pl\r\n";
      for (int i = 0; i < 5; ++i) out += four() + "\r\n";
      out += "#\r\n";
      n += 5;
    } else if (pick < 94) {
      out += "msg\r\n" + four() + "\r\ncs " + four() + " \"" + num.Next() + "\r\n";
      ++n;
    } else if (pick < 97) {
      out += "pt " + num.Next() + " " + num.Next() + "\r\n";
      ++n;
    } else if (pick < 98) {
      out += "BL " + num.Next() + " " + num.Next() + " ブロック" + std::to_string(n) + "\r\n";
      ++n;
    } else {
      out += "z1\r\nhhp" + std::to_string(1 + num.Small(9)) + "\r\n" + four() + "\r\n";
      ++n;
    }
  }
  return out;
}

struct DrawingFile {
  std::u16string path;
  std::size_t bytes = 0;
};

// Written once per (scale, encoding) and kept for the run.
// The drawing at a scale as the file holds it: Shift_JIS, or UTF-8 with a
// byte-order mark.
std::string DrawingBytes(int scale, bool shift_jis) {
  std::string content = MakeDrawing(kBaseEntities * scale);
  if (shift_jis) return MakeSystemPlatform()->EncodeAnsi(FromUtf8(content));
  return std::string(kUtf8Mark) + content;
}

const DrawingFile& Drawing(int scale, bool shift_jis) {
  static std::map<std::pair<int, bool>, DrawingFile> files;
  auto it = files.find({scale, shift_jis});
  if (it != files.end()) return it->second;
  const std::string content = DrawingBytes(scale, shift_jis);
  const std::string path = TempDir() + "/bench_reader_" + std::to_string(scale) +
                           (shift_jis ? "_sjis" : "_utf8") + ".txt";
  std::ofstream(path, std::ios::binary)
      .write(content.data(), static_cast<std::streamsize>(content.size()));
  DrawingFile& f = files[{scale, shift_jis}];
  f.path = FromUtf8(path);
  f.bytes = content.size();
  return f;
}

void BM_OpenTempFile(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const bool shift_jis = state.range(1) != 0;
  const DrawingFile& file = Drawing(scale, shift_jis);
  auto platform = MakeSystemPlatform();
  double peak_ratio = 0;
  Integer entities = 0;
  for (auto _ : state) {
    const std::size_t base = g_live.load();
    g_peak = base;
    {
      TJGdata d(*platform);
      d.OpenTempFile(file.path);
      entities = d.EntN;
      benchmark::DoNotOptimize(d.EntLine.data());
    }
    peak_ratio = static_cast<double>(g_peak.load() - base) / static_cast<double>(file.bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.bytes));
  state.counters["file_MB"] = static_cast<double>(file.bytes) / 1e6;
  state.counters["entities"] = entities;
  state.counters["peak_heap_per_file_byte"] = peak_ratio;
}
BENCHMARK(BM_OpenTempFile)
    ->ArgNames({"scale", "sjis"})
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({16, 0})
    ->Args({1, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor: load the same file and count its line ends.
void BM_LineCount(benchmark::State& state) {
  const DrawingFile& file = Drawing(static_cast<int>(state.range(0)), false);
  auto platform = MakeSystemPlatform();
  std::size_t lines = 0;
  for (auto _ : state) {
    std::string bytes;
    platform->ReadWholeFile(file.path, &bytes);
    lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.bytes));
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_LineCount)->ArgName("scale")->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// SaveTempFile of 1,000,000 lines taken from the 4x drawing.
void BM_SaveTempFile(benchmark::State& state) {
  const bool utf8 = state.range(0) != 0;
  auto platform = MakeSystemPlatform();
  TJGdata d(*platform);
  d.OpenTempFile(Drawing(4, false).path);
  for (Integer i = 0; d.EntLineN > 0 && d.t_MemN < 1'000'000; ++i) {
    const TJwwEntLine& l = d.EntLine[static_cast<std::size_t>(i % d.EntLineN)];
    d.S_Col(l.att.Col, 0);
    d.SendMem(FloatToText(l.x1) + u" " + FloatToText(l.y1) + u" " + FloatToText(l.x2) + u" " +
              FloatToText(l.y2));
    if (i % 10 == 0) d.S_Comment(u"コメント " + IntToText(i));
  }
  d.MojiCode = utf8;
  const std::u16string path =
      FromUtf8(TempDir() + "/bench_reader_save" + (utf8 ? "_utf8" : "_sjis") + ".txt");
  std::string written;
  for (auto _ : state) {
    d.SaveTempFile(path);
  }
  platform->ReadWholeFile(path, &written);
  platform->RemoveFile(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written.size()));
  state.counters["lines"] = d.t_MemN;
  state.counters["file_MB"] = static_cast<double>(written.size()) / 1e6;
}
BENCHMARK(BM_SaveTempFile)
    ->ArgName("utf8")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace jwkeys

int main(int argc, char** argv) {
  // bench_reader --write-drawing=PATH [--sjis]: writes the 4x drawing (1,000,000
  // entities) to PATH for the whole-process measurements, and nothing else.
  const std::string kWrite = "--write-drawing=";
  if (argc >= 2 && std::string(argv[1]).starts_with(kWrite)) {
    const bool sjis = argc >= 3 && std::string(argv[2]) == "--sjis";
    const std::string content = jwkeys::DrawingBytes(4, sjis);
    std::ofstream(std::string(argv[1]).substr(kWrite.size()), std::ios::binary)
        .write(content.data(), static_cast<std::streamsize>(content.size()));
    return 0;
  }
  // Warm by default: memory freed by one iteration is reused by the next, so
  // the figures show the reader's own work. BENCH_COLD=1 takes every large
  // block fresh from the system, as a new process does; the page faults then
  // weigh on the reader and the line-count floor alike.
  const char* cold = std::getenv("BENCH_COLD");
  if (cold != nullptr && std::string(cold) == "1") {
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
  } else {
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (int scale : {1, 4, 16}) {
    for (const char* kind : {"_utf8", "_sjis"}) {
      std::remove(
          (jwkeys::TempDir() + "/bench_reader_" + std::to_string(scale) + kind + ".txt").c_str());
    }
  }
  return 0;
}
