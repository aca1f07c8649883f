// Whole-model re-output: S_EntAll plus SaveTempFile over a million collected
// entities, and S_EntAllp over lines in interleaved curves at growing sizes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "jwwgaibu/jwwgaibu.h"
#include "myfunc/myfunc.h"
#include "platform/system_platform.h"

namespace jwkeys {
namespace {

Platform& System() {
  static std::unique_ptr<Platform> platform = MakeSystemPlatform();
  return *platform;
}

// A mixed drawing built with the adders: mostly lines, with circles, arcs,
// texts, points and solids, on a few layers and colours.
std::unique_ptr<TJGdata> MixedModel(int entities) {
  auto jg = std::make_unique<TJGdata>(System());
  jg->WidF = true;
  for (int i = 0; i < entities; ++i) {
    const double x = i * 0.5;
    jg->A_LGrp(i / 100000 % 16);
    jg->A_Lay(i / 10000 % 16);
    jg->A_Col(1 + i / 1000 % 9, 0);
    switch (i % 10) {
      case 0:
        jg->A_Circle(x, 100, 12.5);
        break;
      case 1:
        jg->A_Arc(x, 100, 12.5, 0, 90, 1, 0);
        break;
      case 2:
        jg->A_Text(0, x, 50, 1, 0, u"部屋 " + IntToText(i));
        break;
      case 3:
        jg->A_Ten(x, 0);
        break;
      case 4:
        jg->A_Solid4(x, 0, x + 1, 0, x + 1, 1, x, 1);
        break;
      default:
        jg->A_Line(x, 0, x + 0.25, 123.456789);
    }
  }
  return jg;
}

void BM_EntAllAndSave(benchmark::State& state) {
  static std::unique_ptr<TJGdata> jg = MixedModel(1'000'000);
  jg->MojiCode = state.range(0) != 0;
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "jwkeys_bench_entall.txt";
  const std::u16string fn = FromUtf8(path.string());
  std::int64_t lines = 0;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    jg->StopJwwGaibu();
    jg->S_Init();
    jg->S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    jg->SaveTempFile(fn);
    lines += jg->t_MemN;
    bytes += static_cast<std::int64_t>(std::filesystem::file_size(path));
  }
  std::filesystem::remove(path);
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(bytes);
  const auto runs = static_cast<double>(state.iterations());
  state.counters["lines"] = static_cast<double>(lines) / runs;
  state.counters["file_MB"] = static_cast<double>(bytes) / runs / 1e6;
  state.SetLabel(jg->MojiCode ? "UTF-8" : "ANSI code page");
}
BENCHMARK(BM_EntAllAndSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// n lines in n / 10 curves, each curve's pieces spread over the whole order
// (piece k belongs to curve k mod (n / 10) + 1).
std::unique_ptr<TJGdata> CurveModel(int n) {
  auto jg = std::make_unique<TJGdata>(System());
  const int curves = n / 10;
  for (int k = 0; k < n; ++k) {
    jg->A_Line(k, 0, k + 1, 1);
    jg->EntLine[static_cast<std::size_t>(k)].CrvNo = k % curves + 1;
  }
  return jg;
}

// framed != 0: S_EntAllp; 0: S_EntAll over the same model, as a baseline of
// what writing that many lines costs without framing the curves.
void BM_EntAllpCurves(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool framed = state.range(1) != 0;
  std::unique_ptr<TJGdata> jg = CurveModel(n);
  for (auto _ : state) {
    jg->StopJwwGaibu();
    jg->S_Init();
    if (framed) {
      jg->S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    } else {
      jg->S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    }
    benchmark::DoNotOptimize(jg->t_MemN);
  }
  state.SetLabel(framed ? "S_EntAllp" : "S_EntAll");
  state.SetComplexityN(n);
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EntAllpCurves)
    ->ArgsProduct({{1'000'000, 2'000'000, 4'000'000}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_EntAllpCurves)
    ->ArgsProduct({{1'000'000, 2'000'000, 4'000'000}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace jwkeys

BENCHMARK_MAIN();
