#include "play/readback.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>

#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/text_file.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The blank-separated words of line; a text (from a double quote on) is one.
std::vector<std::u16string_view> LineFields(std::u16string_view line) {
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
  std::vector<std::u16string_view> w = LineFields(line);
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
  } else if (code == u"ci" && w.size() == 6 && !IsBlank(line.back())) {
    // Jw_cad draws an arc from five numbers; the reader wants all seven.
    ++r.five_number_arcs;
    r.drawing_lines.push_back(std::u16string(line) + u" 1 0");
  } else if (TJGdata::TakesLine(line)) {
    r.drawing_lines.emplace_back(line);
  } else if (IsBlank(line.back())) {
    // The reader drops it for its empty last field; told apart from the
    // lines Jw_cad cannot place because no source says what Jw_cad does.
    ++r.trailing_blank_count;
    if (r.trailing_blank.size() < kMaxUnplaced)
      r.trailing_blank.push_back({number, std::u16string(line)});
  } else {
    ++r.unplaced_count;
    if (r.unplaced.size() < kMaxUnplaced) r.unplaced.push_back({number, std::u16string(line)});
  }
}

namespace {

// Reads path line by line; after each line, flush (when given) may take
// the drawing lines gathered so far.
ReadBack ReadLines(Platform& platform, const std::u16string& path,
                   const std::function<void(ReadBack&)>& flush) {
  ReadBack r;
  if (!platform.FileExists(path)) {
    r.outcome = ReadBackOutcome::kMissing;
    return r;
  }
  int number = 0;
  TextEncoding encoding = TextEncoding::kAnsi;
  const bool read = ReadTextFileLines(platform, path, &encoding, [&](std::u16string_view line) {
    ReadBackLine(line, ++number, r);
    if (flush && r.drawing_lines.size() >= 4096) flush(r);
  });
  if (!read) r.outcome = ReadBackOutcome::kUnreadable;
  if (flush) flush(r);
  return r;
}

}  // namespace

ReadBack ReadTempBack(Platform& platform, const std::u16string& path) {
  return ReadLines(platform, path, nullptr);
}

ReadBack ReadTempBackInto(Platform& platform, const std::u16string& path,
                          const std::u16string& lines_file, bool* written) {
  std::ofstream out(std::filesystem::path(lines_file), std::ios::binary | std::ios::trunc);
  out << "\xEF\xBB\xBF";
  ReadBack r = ReadLines(platform, path, [&](ReadBack& back) {
    for (const std::u16string& line : back.drawing_lines) out << ToUtf8(line) << "\r\n";
    back.drawing_lines.clear();
  });
  out.close();
  *written = static_cast<bool>(out);
  return r;
}

}  // namespace jwkeys
