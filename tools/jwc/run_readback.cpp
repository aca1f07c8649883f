#include "tools/jwc/run_readback.h"

#include <algorithm>
#include <array>

#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/text_file.h"

namespace jwkeys {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The blank-separated words of line; a text (from a double quote on) is one.
std::vector<std::u16string_view> Words(std::u16string_view line) {
  std::vector<std::u16string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) break;
    if (line[i] == u'"' && !words.empty()) {
      words.push_back(line.substr(i));
      break;
    }
    std::size_t end = i;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

}  // namespace

void ReadBackLine(std::u16string_view line, int number, ReadBack& r) {
  r.line_count = std::max(r.line_count, number);
  std::vector<std::u16string_view> w = Words(line);
  if (w.empty()) return;
  const std::u16string_view code = w[0];
  if (code == u"hq") {
    if (number == 1) r.outcome = ReadBackOutcome::kNotRun;
  } else if (line.starts_with(u"he")) {
    if (r.outcome == ReadBackOutcome::kDone) r.outcome = ReadBackOutcome::kError;
    if (r.error.empty()) r.error = line.substr(2);
  } else if (line.starts_with(u"h#")) {
    r.notices.emplace_back(line.substr(2));
  } else if (code == u"hd") {
    r.delete_selection = true;
  } else if (code == u"hr") {
    r.repeat = true;
  } else if (line.starts_with(u"h/")) {
    r.chain = line.substr(2);
  } else if (code == u"ci" && w.size() == 6) {
    // Jw_cad draws an arc from five numbers; the reader wants all seven.
    ++r.five_number_arcs;
    r.drawing_lines.push_back(std::u16string(line) + u" 1 0");
  } else if (TJGdata::TakesLine(line)) {
    r.drawing_lines.emplace_back(line);
  } else {
    ++r.unplaced_count;
    if (r.unplaced.size() < kMaxUnplaced) r.unplaced.push_back({number, std::u16string(line)});
  }
}

ReadBack ReadTempBack(Platform& platform, const std::u16string& path) {
  ReadBack r;
  if (!platform.FileExists(path)) {
    r.outcome = ReadBackOutcome::kMissing;
    return r;
  }
  int number = 0;
  TextEncoding encoding = TextEncoding::kAnsi;
  const bool read = ReadTextFileLines(platform, path, &encoding, [&](std::u16string_view line) {
    ReadBackLine(line, ++number, r);
  });
  if (!read) r.outcome = ReadBackOutcome::kUnreadable;
  return r;
}

}  // namespace jwkeys
