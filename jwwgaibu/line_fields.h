// Lines to fields: one exchange-file line split into its fields and numbers.
// A line of ASCII bytes is split as bytes, any other as UTF-16 text.
// Internal to the library.
#ifndef JWKEYS_JWWGAIBU_LINE_FIELDS_H_
#define JWKEYS_JWWGAIBU_LINE_FIELDS_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/scan.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

inline constexpr int kMaxFields = 400;

// Fields are views into the line being read, valid while it is handled; the
// one field that a double quote cuts in two is joined in `joined`. A field
// beyond the n found reads as empty. `rest` is the field that took the rest
// of the line at a double quote or "=", or -1. The same splitting serves
// decoded lines and lines of ASCII bytes read as they are.
template <typename Char>
struct BasicLineFields {
  using View = std::basic_string_view<Char>;
  std::array<View, kMaxFields> f;
  std::basic_string<Char> joined;
  int n = 0;
  int rest = -1;

  View operator[](int k) const { return k >= 0 && k < n ? f[static_cast<std::size_t>(k)] : View(); }
  double F(int k) const { return StrToFloatZero((*this)[k]); }
  Integer I(int k) const { return StrToIntZero((*this)[k]); }
  // Whether the first field holds "file=": it can only when it took the rest
  // of the line, for a field cut at blanks holds no "=".
  bool FirstHoldsFile() const {
    static constexpr Char kFile[] = {'f', 'i', 'l', 'e', '='};
    return rest == 0 && f[0].find(View(kFile, 5)) != View::npos;
  }
  // Whether the line may be one of the table's coded rows: every code begins
  // with one of these characters, so most lines of numbers skip straight to
  // the last row.
  bool MayHaveCode() const {
    const View code = (*this)[0];
    if (!code.empty()) {
      const Char c = code[0];
      if (c == 'h' || c == 'b' || c == 'l' || c == 'c' || c == 'z' || c == 'p' || c == 'm' ||
          c == '#' || c == 'B' || c == 's') {
        return true;
      }
    }
    return FirstHoldsFile();
  }
  void Split(View line);
};

// Blanks and tabs separate fields until the first double quote (dropped) or
// "=" (kept); the rest of the line then belongs to the current field. Every
// other character, half-width katakana included, is taken as it is. Fields
// beyond the 400th are not kept. While splitting is on, a field is one run of
// characters between separators, so it can be kept as a view.
template <typename Char>
void BasicLineFields<Char>::Split(View line) {
  std::size_t current = 0;
  f[0] = {};
  rest = -1;
  std::size_t i = 0;
  const std::size_t size = line.size();
  while (i < size) {
    const std::size_t start = i;
    i = static_cast<std::size_t>(FindAnyOf(line.data() + i, line.data() + size, Char(' '),
                                           Char('\t'), Char('"'), Char('=')) -
                                 line.data());
    if (i == size) {
      f[current] = line.substr(start);
      break;
    }
    const Char c = line[i];
    if (c == '"') {
      if (i == start) {
        f[current] = line.substr(i + 1);
      } else {
        joined.assign(line.substr(start, i - start));
        joined.append(line.substr(i + 1));
        f[current] = joined;
      }
      rest = static_cast<int>(current);
      break;
    }
    if (c == '=') {
      f[current] = line.substr(start);
      rest = static_cast<int>(current);
      break;
    }
    ++i;  // a blank or tab
    if (i - 1 > start) {
      f[current] = line.substr(start, i - 1 - start);
      if (++current == kMaxFields) break;
      f[current] = {};
    }
  }
  n = static_cast<int>(std::min(current + 1, static_cast<std::size_t>(kMaxFields)));
}

using AsciiFields = BasicLineFields<char>;

// The fields of a line as text, which the line table reads. A line read as
// bytes also keeps those: its numbers are read from the bytes, which the
// reader keeps padded.
struct TJGdata::LineFields : BasicLineFields<char16_t> {
  const AsciiFields* bytes = nullptr;  // the same fields as bytes, or null
  std::string_view line;               // the line they are in
  double F(int k) const;
};

// The fields of an ASCII line as those of its UTF-16 text: the line widened
// into wide, each field a view at the same place (the joined one widened).
void WidenFields(const AsciiFields& a, std::string_view line, std::u16string& wide,
                 BasicLineFields<char16_t>& out);

// Field k of a line read as bytes (with 32 readable bytes behind it) as a
// number: the plain form straight from the line, any other the general way.
double ReadNumberField(const AsciiFields& a, std::string_view line, int k);

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_LINE_FIELDS_H_
