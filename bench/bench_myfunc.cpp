// The shared helpers on the exchange file's hot paths: number forms and the
// decoding of whole files (UTF-8 and the ANSI code page).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "myfunc/myfunc.h"
#include "platform/system_platform.h"

namespace jwkeys {
namespace {

// Coordinates as a drawing has them: a few hundred millimetres with up to
// fifteen digits, and some round values.
std::vector<double> Coordinates() {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> any(-5000, 5000);
  std::vector<double> xs(4096);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    xs[i] = i % 4 == 0 ? static_cast<double>(static_cast<int>(any(rng))) : any(rng);
  }
  return xs;
}

void BM_FloatToText(benchmark::State& state) {
  const std::vector<double> xs = Coordinates();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FloatToText(xs[i++ & 4095], u'.'));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatToText);

// Numbers as a file read back gives them, with at most ten digits: what a
// re-output writes.
void BM_FloatToTextFileNumbers(benchmark::State& state) {
  std::vector<double> xs = Coordinates();
  for (double& x : xs) x = StrToFloatZero(FromUtf8(std::to_string(x).substr(0, 10)));
  std::size_t i = 0;
  char out[kMaxFloatText];
  for (auto _ : state) {
    benchmark::DoNotOptimize(FloatToFileText(xs[i++ & 4095], out));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatToTextFileNumbers);

// Numbers in the forms a drawing's file mixes, as Jw_cad writes them:
// integers, two places, and up to ten significant digits, in random order.
// A million of them, so that the branch predictor cannot learn the order of
// their forms, as it could for a short list read again and again.
constexpr std::size_t kMixedNumbers = std::size_t{1} << 20;

struct MixedNumbers {
  std::string text;                // the numbers, each followed by a blank
  std::vector<std::size_t> start;  // where each begins
  std::vector<double> value;       // each as read back
};

const MixedNumbers& FileNumberTexts() {
  static const MixedNumbers numbers = [] {
    MixedNumbers m;
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> any(-5000, 5000);
    for (std::size_t i = 0; i < kMixedNumbers; ++i) {
      const double v = any(rng);
      char buf[40];
      const unsigned form = rng() % 4;
      std::snprintf(buf, sizeof buf, form == 0 ? "%.0f" : form == 1 ? "%.2f" : "%.10g", v);
      m.start.push_back(m.text.size());
      m.text += buf;
      m.text += ' ';
      m.value.push_back(StrToFloatZero(std::string_view(buf)));
    }
    m.start.push_back(m.text.size());
    m.text.append(32, ' ');  // readable padding after the last
    return m;
  }();
  return numbers;
}

void BM_FloatToFileTextMixed(benchmark::State& state) {
  const std::vector<double>& xs = FileNumberTexts().value;
  std::size_t i = 0;
  char out[kMaxFloatText];
  for (auto _ : state) {
    benchmark::DoNotOptimize(FloatToFileText(xs[i++ & (kMixedNumbers - 1)], out));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatToFileTextMixed);

// The same texts read as the reader reads a line's numbers, with readable
// text after each.
void BM_ReadPlainDecimalPaddedMixed(benchmark::State& state) {
  const MixedNumbers& m = FileNumberTexts();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = i++ & (kMixedNumbers - 1);
    const char* p = m.text.data() + m.start[k];
    double v = 0;
    benchmark::DoNotOptimize(ReadPlainDecimalPadded(p, m.text.data() + m.start[k + 1] - 1, &v));
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadPlainDecimalPaddedMixed);

void BM_StrToFloatZero(benchmark::State& state) {
  std::vector<std::u16string> texts;
  for (double x : Coordinates()) texts.push_back(FloatToText(x, u'.'));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(StrToFloatZero(texts[i++ & 4095]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrToFloatZero);

void BM_StrToIntZero(benchmark::State& state) {
  const std::u16string texts[] = {u"0", u"7", u"255", u"-1", u"65535", u"$FF00FF"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(StrToIntZero(texts[i++ % 6]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrToIntZero);

// About 1 MB of exchange-file lines: numbers, with a Japanese text every
// tenth line.
std::u16string SampleText() {
  std::u16string text;
  const std::vector<double> xs = Coordinates();
  std::size_t i = 0;
  while (text.size() < 1'000'000) {
    text += u" ";
    for (int k = 0; k < 4; ++k) text += FloatToText(xs[i++ & 4095], u'.') + u" ";
    if (i % 40 == 0) text += u"ch 0 0 1 0 \"\u6771\u4EAC\u90FD\u5E81\u8217\u56F3\u9762";
    text += u"\r\n";
  }
  return text;
}

void BM_FromUtf8(benchmark::State& state) {
  const std::string bytes = ToUtf8(SampleText());
  for (auto _ : state) benchmark::DoNotOptimize(FromUtf8(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_FromUtf8);

void BM_DecodeAnsi(benchmark::State& state) {
  auto platform = MakeSystemPlatform();
  const std::string bytes = platform->EncodeAnsi(SampleText());
  for (auto _ : state) benchmark::DoNotOptimize(platform->DecodeAnsi(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeAnsi);

void BM_EncodeAnsi(benchmark::State& state) {
  auto platform = MakeSystemPlatform();
  const std::u16string text = SampleText();
  for (auto _ : state) benchmark::DoNotOptimize(platform->EncodeAnsi(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size() * 2));
}
BENCHMARK(BM_EncodeAnsi);

}  // namespace
}  // namespace jwkeys

BENCHMARK_MAIN();
