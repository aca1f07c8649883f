#include "play/readback.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/line_fields.h"
#include "jwwgaibu/line_table.h"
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

bool IsNumber(std::u16string_view field) {
  if (field.starts_with(u'+')) field.remove_prefix(1);
  if (field.empty() || field.size() > 64) return false;
  std::string ascii;
  for (char16_t c : field) {
    if (c > 0x7F) return false;
    ascii += static_cast<char>(c);
  }
  double value = 0;
  const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  return ec == std::errc() && end == ascii.data() + ascii.size();
}

// True when line is one the reader stores as an entity and a field where a
// number belongs (all of a plain line's, the ones after the code up to a
// text of the others) is no number.
bool HasNotNumber(std::u16string_view line, const std::vector<std::u16string_view>& w) {
  auto fields = std::make_unique<BasicLineFields<char16_t>>();
  fields->Split(line);
  const LineRow row = RowOf(*fields);
  std::size_t first = 1;
  switch (row) {
    case LineRow::kLine:
      first = 0;  // four numbers, no code
      break;
    case LineRow::kCircle:
    case LineRow::kArc:
    case LineRow::kText:
    case LineRow::kPoint:
    case LineRow::kMark:
    case LineRow::kSolid:
    case LineRow::kArcSolid:
      break;
    default:
      return false;
  }
  for (std::size_t i = first; i < w.size() && !w[i].starts_with(u'"'); ++i) {
    if (!IsNumber(w[i])) return true;
  }
  return false;
}

void Keep(std::vector<UnplacedLine>& list, int& count, std::u16string_view line, int number) {
  ++count;
  if (list.size() < kMaxUnplaced) list.push_back({number, std::u16string(line)});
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
  } else if (HasNotNumber(line, w)) {
    Keep(r.not_numbers, r.not_number_count, line, number);
    if (TJGdata::TakesLine(line)) r.drawing_lines.emplace_back(line);
  } else if (code == u"ci" && w.size() == 6 && !IsBlank(line.back())) {
    // Jw_cad draws an arc from five numbers; the reader wants all seven.
    ++r.five_number_arcs;
    r.drawing_lines.push_back(std::u16string(line) + u" 1 0");
  } else if (IsBlank(line.back()) && !w.back().starts_with(u'"')) {
    // The reader drops it for its empty last field ("ci 0 0 5 " as well as
    // "ci 0 0 " read as a circle without a radius); told apart from the
    // lines Jw_cad cannot place because no source says what Jw_cad does.
    // A text's blanks are its own.
    Keep(r.trailing_blank, r.trailing_blank_count, line, number);
  } else if (TJGdata::TakesLine(line)) {
    r.drawing_lines.emplace_back(line);
  } else {
    Keep(r.unplaced, r.unplaced_count, line, number);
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
