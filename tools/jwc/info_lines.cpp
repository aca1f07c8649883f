#include "tools/jwc/info_lines.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "jwwgaibu/line_fields.h"
#include "jwwgaibu/text_file.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

// The first field of a line and its number of fields, split by the
// reader's own splitting.
struct Head {
  std::u16string code;
  int n = 0;
  bool code_took_rest = false;  // the quote or "=" came within the first field
};

template <typename Char>
Head Split(std::basic_string_view<Char> line) {
  BasicLineFields<Char> fields;
  fields.Split(line);
  Head h;
  for (Char c : fields[0]) h.code.push_back(static_cast<char16_t>(c));
  h.n = fields.n;
  h.code_took_rest = fields.rest == 0;
  return h;
}

// One row of the reader's table: a code that field 0 is (or begins with)
// and the numbers of fields the row takes.
struct Row {
  std::u16string_view code;
  bool prefix;
  int min_fields;
  int max_fields;
};

constexpr int kAny = INT_MAX;

constexpr std::array<Row, 49> kRows = {{
    {u"hk", false, 2, kAny},   {u"hs", false, 17, kAny},  {u"hzs", false, 3, kAny},
    {u"hcw", false, 11, kAny}, {u"hch", false, 11, kAny}, {u"hcd", false, 11, kAny},
    {u"hcc", false, 11, kAny}, {u"bz", false, 1, kAny},   {u"hn", false, 5, kAny},
    {u"hrgb", false, 9, kAny}, {u"lg", true, 1, kAny},    {u"ly", true, 1, kAny},
    {u"lc", true, 1, kAny},    {u"lt", true, 1, kAny},    {u"lw", true, 1, kAny},
    {u"cn", true, 1, kAny},    {u"cc", true, 1, kAny},    {u"z1", false, 1, kAny},
    {u"z2", false, 1, kAny},   {u"z3", false, 1, kAny},   {u"z4", false, 1, kAny},
    {u"z5", false, 1, kAny},   {u"pn", true, 1, kAny},    {u"pl", false, 1, kAny},
    {u"msg", false, 1, kAny},  {u"#", false, 1, kAny},    {u"hhp", true, 1, kAny},
    {u"ci", false, 4, 4},      {u"ci", false, 8, kAny},   {u"ch", false, 6, kAny},
    {u"cv", false, 6, kAny},   {u"cs", false, 6, kAny},   {u"cr", false, 6, kAny},
    {u"co", false, 6, kAny},   {u"cp", false, 6, kAny},   {u"ct", false, 6, kAny},
    {u"ck", false, 6, kAny},   {u"cz", false, 6, kAny},   {u"c2", false, 6, kAny},
    {u"pt", false, 3, 3},      {u"pt", false, 6, kAny},   {u"BL", false, 4, kAny},
    {u"sl", false, 5, 5},      {u"sl", false, 7, 7},      {u"sl", false, 9, kAny},
    {u"sc", false, 9, kAny},   {u"se", false, 9, kAny},   {u"so", false, 9, kAny},
    {u"sg", false, 9, kAny},
}};

// The number of an indicated-point line ("hp", the number, maybe a mark):
// the text between "hp" and the last of the marks "-", "ln", "ci", "ch" found
// (in this order), else everything after "hp".
std::int32_t PointNumber(std::u16string_view code) {
  std::u16string_view number = code.substr(2);
  for (std::u16string_view mark : {u"-", u"ln", u"ci", u"ch"}) {
    const std::size_t at = code.find(mark);
    if (at != std::u16string_view::npos) number = code.substr(2, at - 2);
  }
  return StrToIntZero(number);
}

bool Taken(const Head& h) {
  const std::u16string_view code = h.code;
  const int n = h.n;
  if (h.code_took_rest && code.find(u"file=") != std::u16string_view::npos) return true;
  if (code.starts_with(u"hp") && n >= 3) {
    const std::int32_t k = PointNumber(code);
    return k >= 1 && k <= 99;  // any other number changes nothing
  }
  for (const Row& row : kRows) {
    const bool code_matches = row.prefix ? code.starts_with(row.code) : code == row.code;
    if (code_matches && n >= row.min_fields && n <= row.max_fields) return true;
  }
  return n == 4;  // a line, whatever its first field reads as
}

// Long first fields are cut (the first field of a text without its code
// can be the whole line), and only so many are told apart.
constexpr std::size_t kLongestCode = 20;
constexpr std::size_t kMostCodes = 50;

bool BeginsWithNumber(std::u16string_view code) {
  if (code.empty()) return false;
  const char16_t c = code.front();
  return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'.';
}

template <typename Char>
void Survey(std::basic_string_view<Char> line, int number, LineSurvey* survey) {
  Head h = Split(line);
  if ((h.n <= 1 && h.code.empty()) || h.code == u"hq") return;
  if (h.code_took_rest && h.code.find(u"file=") != std::u16string::npos) survey->file_line = true;
  if (Taken(h)) return;
  ++survey->unread;
  if (BeginsWithNumber(h.code)) h.code.clear();
  if (h.code.size() > kLongestCode) {
    std::size_t keep = kLongestCode;
    if (h.code[keep - 1] >= 0xD800 && h.code[keep - 1] <= 0xDBFF) --keep;  // keep pairs whole
    h.code.resize(keep);
    h.code += u'…';
  }
  auto same = std::ranges::find(survey->by_code, h.code, &UnreadLines::code);
  if (same != survey->by_code.end()) {
    ++same->count;
  } else if (survey->by_code.size() < kMostCodes) {
    survey->by_code.push_back({std::move(h.code), 1, number});
  } else {
    ++survey->other_codes;
  }
}

}  // namespace

void SurveyLine(std::u16string_view line, int number, LineSurvey* survey) {
  Survey(line, number, survey);
}

void SurveyLine(std::string_view ascii_line, int number, LineSurvey* survey) {
  Survey(ascii_line, number, survey);
}

bool SurveyFile(Platform& platform, const std::u16string& path, LineSurvey* survey) {
  int number = 0;
  return ReadTextFileLines(
      platform, path, nullptr, [&](std::string_view line) { SurveyLine(line, ++number, survey); },
      [&](std::u16string_view line) { SurveyLine(line, ++number, survey); });
}

}  // namespace jwkeys
