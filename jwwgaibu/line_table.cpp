// The line table: which row takes a line of the exchange file.
#include "jwwgaibu/line_table.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "jwwgaibu/kinds.h"
#include "jwwgaibu/text_codes.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

LineRow EntityRow(std::u16string_view code, int n) {
  if (code == u"ci") {
    if (n == 4) return LineRow::kCircle;
    if (n >= 8) return LineRow::kArc;
  } else if (TextNumber(code) >= 0) {
    if (n >= 6) return LineRow::kText;
  } else if (code == u"pt") {
    if (n == 3) return LineRow::kPoint;
    if (n >= 6) return LineRow::kMark;
  } else if (code == u"BL") {
    if (n >= 4) return LineRow::kBlock;
  } else if (code == u"sl") {
    if (n == 5 || n == 7 || n >= 9) return LineRow::kSolid;
  } else if (code == u"sc" || code == u"se" || code == u"so" || code == u"sg") {
    if (n >= 9) return LineRow::kArcSolid;
  }
  return LineRow::kNone;
}

LineRow SettingRow(const BasicLineFields<char16_t>& f) {
  const std::u16string_view code = f[0];
  const int n = f.n;
  if (f.FirstHoldsFile()) return LineRow::kFile;
  if (code == u"hk" && n >= 2) return LineRow::kAxisAngle;
  if (code == u"hs" && n >= 17) return LineRow::kGroupScale;
  if (code == u"hzs" && n >= 3) return LineRow::kPaperSize;
  if ((code == u"hcw" || code == u"hch" || code == u"hcd" || code == u"hcc") && n >= 11) {
    return LineRow::kTextSizes;
  }
  if (code == u"bz") return LineRow::kZusun;
  if (code == u"hn" && n >= 5) return LineRow::kArea;
  if (code == u"hrgb" && n >= 9) return LineRow::kRgb;
  if (code.starts_with(u"lgn")) return LineRow::kGroupName;
  if (code.starts_with(u"lyn")) return LineRow::kLayerName;
  return LineRow::kNone;
}

LineRow AttributeRow(std::u16string_view code, int n) {
  if (code.starts_with(u"lg")) return LineRow::kGroup;
  if (code.starts_with(u"ly")) return LineRow::kLayer;
  if (code.starts_with(u"lc")) return LineRow::kColour;
  if (code.starts_with(u"lt")) return LineRow::kLineType;
  if (code.starts_with(u"lw")) return LineRow::kWidth;
  if (code.starts_with(u"cn$")) return LineRow::kFont;
  if (code.starts_with(u"cn")) return LineRow::kTextKind;
  if (code.starts_with(u"cc")) return LineRow::kTextBase;
  if (code.size() == 2 && code[0] == u'z' && code[1] >= u'1' && code[1] <= u'5') {
    return LineRow::kFlag;
  }
  if (code.starts_with(u"pn")) return LineRow::kPointColour;
  if (code == u"pl") return LineRow::kPolyline;
  if (code == u"msg") return LineRow::kDimension;
  if (code == u"#") return LineRow::kDimensionEnd;
  if (code.starts_with(u"hp") && n >= 3) {
    const Integer k = IndicatedPointNumber(code).first;
    return k >= 1 && k <= 99 ? LineRow::kIndicated : LineRow::kNoPoint;
  }
  if (code.starts_with(u"hhp")) return LineRow::kPointOfNext;
  return LineRow::kNone;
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

}  // namespace

std::pair<Integer, Integer> IndicatedPointNumber(std::u16string_view code) {
  std::u16string_view number = code.substr(2);
  Integer mark = 0;
  for (Integer m = 1; m < static_cast<Integer>(kPointMarks.size()); ++m) {
    const std::size_t at = code.find(kPointMarks[static_cast<std::size_t>(m)]);
    if (at != std::u16string_view::npos) {
      number = code.substr(2, at - 2);
      mark = m;
    }
  }
  return {StrToIntZero(number), mark};
}

LineRow RowOf(const BasicLineFields<char16_t>& f) {
  if (f.n == 1 && f.f[0].empty()) return LineRow::kBlank;
  if (!f.MayHaveCode()) return RowOfUncoded(f.n);
  const std::u16string_view code = f[0];
  LineRow row = EntityRow(code, f.n);
  if (row == LineRow::kNone) row = SettingRow(f);
  if (row == LineRow::kNone) row = AttributeRow(code, f.n);
  return row == LineRow::kNone ? RowOfUncoded(f.n) : row;
}

void CountUnread(std::u16string_view code, std::int64_t number, ReadReport* report) {
  if (code == u"hq") return;
  ++report->unread;
  std::u16string key;
  if (!BeginsWithNumber(code)) {
    std::size_t keep = code.size();
    if (keep > kLongestCode) {
      keep = kLongestCode;
      if (code[keep - 1] >= 0xD800 && code[keep - 1] <= 0xDBFF) --keep;  // keep pairs whole
    }
    key = code.substr(0, keep);
    if (keep < code.size()) key += u'…';
  }
  auto same = std::ranges::find(report->by_code, key, &UnreadCode::code);
  if (same != report->by_code.end()) {
    ++same->count;
  } else if (report->by_code.size() < kMostCodes) {
    report->by_code.push_back({std::move(key), 1, number});
  } else {
    ++report->other_codes;
  }
}

bool TJGdata::TakesLine(std::u16string_view line) {
  auto fields = std::make_unique<BasicLineFields<char16_t>>();
  fields->Split(line);
  return Takes(RowOf(*fields));
}

}  // namespace jwkeys
