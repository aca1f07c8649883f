// Lines to fields: one exchange-file line split into its fields and numbers.
#include "jwwgaibu/line_fields.h"

#include <functional>

namespace jwkeys {

namespace {

// Whether part (not empty) lies inside whole, rather than in the joined
// field; std::less_equal orders any two pointers.
bool Inside(std::string_view part, std::string_view whole) {
  const std::less_equal<const char*> at_or_before;
  return at_or_before(whole.data(), part.data()) &&
         at_or_before(part.data() + part.size(), whole.data() + whole.size());
}

}  // namespace

void WidenFields(const AsciiFields& a, std::string_view line, std::u16string& wide,
                 BasicLineFields<char16_t>& out) {
  wide.assign(line.begin(), line.end());
  out.n = a.n;
  out.rest = a.rest;
  for (int k = 0; k < a.n; ++k) {
    const std::string_view field = a.f[static_cast<std::size_t>(k)];
    std::u16string_view& to = out.f[static_cast<std::size_t>(k)];
    if (field.empty()) {
      to = {};
    } else if (Inside(field, line)) {
      to = std::u16string_view(wide).substr(static_cast<std::size_t>(field.data() - line.data()),
                                            field.size());
    } else {  // the field a double quote joined
      out.joined.assign(field.begin(), field.end());
      to = out.joined;
    }
  }
}

double ReadNumberField(const AsciiFields& a, std::string_view line, int k) {
  const std::string_view field = a[k];
  const char* p = field.data();
  const char* const end = p + field.size();
  if (!field.empty() && Inside(field, line)) {
    double value = 0;
    if (ReadPlainDecimalPadded(p, end, &value) && p == end) return value;
  }
  return StrToFloatZero(field);
}

double TJGdata::LineFields::F(int k) const {
  return bytes != nullptr ? ReadNumberField(*bytes, line, k) : BasicLineFields::F(k);
}

}  // namespace jwkeys
