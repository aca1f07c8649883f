/*
 * Turns the text after the '#' of a BAT line into a DirectiveText, guided by one constant table.
 * ReadDirective trims the end, hands text that starts with a digit to ReadNumbered, tries the ':'
 * section form itself, and then takes the first table row that fits. Text that fits nowhere
 * becomes kUnknown with a message in two languages, plus a hint found by edit distance when the
 * message names no range. The functions keep no state between calls, so the result depends on the
 * text and on the contents and order of the rows.
 */
#include "bat/directives.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

// The pages the meanings were taken from; docs/directives.md says what
// each one says.
constexpr const char* kSp = "https://jwcad.s-projects.net/external-deformation-bat-file.html";
constexpr const char* kSpData = "http://jwcad.s-projects.net/external-deformation-write-data.html";
constexpr const char* kTmk = "http://www.tmk-s.com/jww/bat-file.html";
constexpr const char* kMint = "http://mintleaf.sakura.ne.jp/cad/jwc_bat.html";
constexpr const char* kAf = "http://afsoft.jp/cad/jww/p009.html";
// No reference page found describes menus: the page says what users' BATs show.
constexpr const char* kMenu = "docs/directives.md#menus";

using K = DirectiveKind;

// Longer names first where one name begins another ("jww" before "jw",
// "c&&" before "c", "ht10" before "ht1"), so that the first match is right.
// clang-format off
constexpr DirectiveInfo kTable[] = {
    {"jww", K::kListedJww, -1, false,
     "declares a transformation for Jw_cad for Windows; the exchange file carries font names, free text sizes, blocks and dimension entities too",
     "Jw_cad（Windows 版）用の外部変形の宣言。フォント名・任意サイズの文字・ブロック・寸法図形も書き出す", kMint, false},
    {"jw", K::kListed, -1, false,
     "declares a transformation in the data form of the DOS Jw_cad (texts of the ten sizes, blocks and dimension entities taken apart)",
     "Jw_cad（DOS 版の形式）用の外部変形の宣言", kMint, false},
    {"cd", K::kCd, -1, false,
     "the BAT's folder becomes the current folder and JWC_TEMP.TXT is made there; without it both are Jw_cad's own folder",
     "BAT のあるフォルダをカレントにし、JWC_TEMP.TXT もそこに作る。ないときはどちらも Jw_cad のフォルダ", kMint, false},
    {"hf", K::kFileName, -1, false,
     "writes the drawing's file name as the line file=PATH (nothing for a drawing never saved)",
     "編集中の図面のファイル名を file= の行で書き出す（保存していない図面では書かない）", kMint, false},
    {"h0", K::kSelection, 0, true,
     "no data is selected and no lines, circles, points or texts are written",
     "データを選択せず、線・円・点・文字を書き出さない", kAf, false},
    {"h1", K::kSelection, 1, true,
     "the user selects a range; the data wholly inside it is written",
     "範囲選択し、範囲内のデータだけを書き出す", kAf, false},
    {"h2", K::kSelection, 2, true,
     "as #h1, with the lines that cross the range's edge",
     "#h1 に加え、範囲の内外にまたがる線も選ぶ", kAf, false},
    {"h3", K::kSelection, 3, true,
     "as #h1, texts only",
     "範囲内の文字データだけを選ぶ", kAf, false},
    {"h4", K::kSelection, 4, true,
     "no range is selected; every readable entity is written",
     "範囲選択をせず、読み取れるデータをすべて書き出す", kAf, false},
    {"hp", K::kPaperUnits, -1, false,
     "the selected data is written from the paper's lower-left corner instead of its centre (a #0 point, when asked, is the origin)",
     "範囲選択データの基準点を用紙の左下にする（ないときは用紙中央、#0 があればその点）", kAf, false},
    {"hc", K::kPrompt, -1, true,
     "one line of text shown while the range is selected (not with #h0)",
     "範囲選択のときに表示する 1 行のコメント（#h0 には使わない）", kAf, false},
    {"hm", K::kMenu, -1, true,
     "a menu of the items between '|'; the chosen item's number reaches the BAT as %1 and its #:N section applies",
     "'|' で区切った項目のメニュー。選んだ項目の番号が %1 で BAT に渡り、その #:N の指定が効く", kMenu, true},
    {"ht10", K::kTextKinds, 10, false,
     "one of the kinds blocks, curves, dimension entities and solids is neither erased nor written",
     "ブロック・曲線・寸法図形・ソリッドのうち一つを消去も書き出しもしない", kSp, true},
    {"ht20", K::kTextKinds, 20, false, "as #ht10, for another of those kinds", "#ht10 と同じく、別の種類について", kSp, true},
    {"ht30", K::kTextKinds, 30, false, "as #ht10, for another of those kinds", "#ht10 と同じく、別の種類について", kSp, true},
    {"ht40", K::kTextKinds, 40, false, "as #ht10, for another of those kinds", "#ht10 と同じく、別の種類について", kSp, true},
    {"ht1", K::kTextKinds, 1, false, "as #ht10, for another of those kinds", "#ht10 と同じく、別の種類について", kSp, true},
    {"ht2", K::kTextKinds, 2, false, "as #ht10, for another of those kinds", "#ht10 と同じく、別の種類について", kSp, true},
    {"ht3", K::kTextKinds, 3, false, "as #ht10, for another of those kinds", "#ht10 と同じく、別の種類について", kSp, true},
    {"ht4", K::kTextKinds, 4, false, "as #ht10, for another of those kinds", "#ht10 と同じく、別の種類について", kSp, true},
    {"h/", K::kChain, -1, true,
     "another transformation BAT runs next",
     "続けて別の外部変形（BAT）に移る", kSp, false},
    {"hr", K::kRepeat, -1, false,
     "the transformation is repeated",
     "外部変形を繰り返す", kSp, true},
    {"g0", K::kGroup, 0, false,
     "data is selected from the writing layer group only, as without any #g",
     "書込みレイヤグループだけから選ぶ（指定なしと同じ）", kAf, false},
    {"g1", K::kGroup, 1, false,
     "data is selected from every layer group",
     "すべてのレイヤグループから選ぶ", kAf, false},
    {"gn", K::kLayerNames, -1, false,
     "writes the states and names of layer groups and layers (lg, ly, lgn, lyn)",
     "レイヤグループとレイヤの状態と名前（lg・ly・lgn・lyn）を書き出す", kSpData, false},
    {"zs", K::kPaperSize, -1, false,
     "writes the paper size in mm as the line hzs",
     "図面サイズ（用紙寸法 mm）を hzs の行で書き出す", kSpData, false},
    {"bz", K::kScaleBz, -1, false,
     "the data is written in drawing dimensions, marked by the line bz",
     "データを図面寸法で書き出す（bz の行）", kSpData, false},
    {"zz", K::kAttrZz, -1, false,
     "writes the hatch, figure, dimension and fitting attributes (z1 to z5)",
     "ハッチ・図形・寸法・建具属性（z1～z5）を書き出す", kSpData, false},
    {"zk", K::kAttrZk, -1, false,
     "writes the conditions of the shadow calculation (hzk)",
     "日影図計算の条件（hzk）を書き出す", kSpData, false},
    {"zw", K::kAttrZw, -1, false,
     "line widths are written and read back (lw)",
     "線幅（lw）を書き出し、読み込む", kSpData, false},
    {"zc", K::kAttrZc, -1, false,
     "writes the base point of each text (cc)",
     "文字の基準点（cc）を書き出す", kSpData, false},
    {"N#", K::kPointsMany, -1, true,
     "asks for points one after another (#2# to #99#)",
     "点を続けて指示させる（#2#～#99#）", kSp, true},
    {"N-", K::kPointMinus, -1, true,
     "asks for point N with a temporary line drawn from the point before (hpN- in the file)",
     "指示点 N を前の点からの仮線を表示して指示させる（hpN-）", kSpData, true},
    {"Nln", K::kPick, -1, true,
     "asks for a line at point N (hpNln in the file)",
     "指示点 N で線を指示させる（hpNln）", kSpData, true},
    {"Nci", K::kPick, -1, true,
     "asks for a circle or arc at point N (hpNci in the file)",
     "指示点 N で円・円弧を指示させる（hpNci）", kSpData, true},
    {"Nch", K::kPick, -1, true,
     "asks for a text at point N (hpNch in the file)",
     "指示点 N で文字を指示させる（hpNch）", kSpData, true},
    {"N", K::kPoint, -1, true,
     "asks for point N (#0 to #99), written as the line hpN X Y",
     "指示点 N（#0～#99）を指示させ、hpN X Y の行で書き出す", kSpData, false},
    {"c&&", K::kOptionAnd, -1, true,
     "the options are shown to be confirmed or added to",
     "起動オプションの確認・追加をさせる", kSp, true},
    {"f&&", K::kFileAnd, -1, true,
     "as #c&&, for a file name",
     "ファイル名について #c&& と同じ", kSp, true},
    {"c", K::kOption, -1, true,
     "asks for a start-up option, passed to the BAT as %1, %2, ...",
     "起動オプションを入力させ、%1・%2… で BAT に渡す", kSp, false},
    {"f", K::kFile, -1, true,
     "asks for a file name, passed as a start-up option",
     "ファイル名を選ばせ、起動オプションとして渡す", kSp, true},
    {"e", K::kEnd, -1, false,
     "ends the directives (in a menu BAT, also one item's section)",
     "BAT による設定の終わり（メニューでは項目ごとの区切りにも）", kTmk, false},
    {":N", K::kSection, -1, false,
     "starts the directives that apply when menu item N is chosen",
     "メニュー項目 N を選んだときの指定の始まり", kMenu, true},
};
// clang-format on

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\x3000'; }
// ASCII digits only. A full-width digit counts as text instead, so "h1１" is #h1 with the prompt
// "１".
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// What may start a note after a directive: a blank or a character beyond
// ASCII ("←").
bool IsNoteStart(char16_t c) { return IsBlank(c) || c >= 0x80; }

std::u16string TrimLeft(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return std::u16string(s);
}

std::u16string Trim(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return TrimLeft(s);
}

// Compares letter by letter with case kept, so "JW" is not "jw". An empty name matches whatever it
// is given, which ReadNumbered needs for the bare "N" row.
bool StartsWith(std::u16string_view s, std::string_view ascii) {
  if (s.size() < ascii.size()) return false;
  for (std::size_t i = 0; i < ascii.size(); ++i) {
    if (s[i] != static_cast<char16_t>(ascii[i])) return false;
  }
  return true;
}

// Splits an option's prompt "【開始半径】R0 (m)/_/R0:" into the prompt shown
// and the text put before the answer ("/R0:").
void SplitOption(std::u16string_view rest, DirectiveText& d) {
  // Just the left end needs trimming, as ReadDirective has cut the line's end already. A blank
  // before "/_/" stays part of the prompt.
  const std::u16string text = TrimLeft(rest);
  const std::size_t mark = text.find(u"/_/");
  d.prompt = mark == std::u16string::npos ? text : text.substr(0, mark);
  // Skips two of the mark's three characters, so the second slash stays: "/_/R0:" gives "/R0:".
  // With no mark the prefix stays empty.
  if (mark != std::u16string::npos) d.prefix = text.substr(mark + 2);
  d.text = d.prompt;
}

// "【要素入力】 |要素入力|道路作成あり|": the title before the first '|', the
// items after it. Empty pieces ("||") are no items.
void ReadMenu(std::u16string_view s, DirectiveText& d) {
  const std::size_t first = s.find(u'|');
  d.title = Trim(s.substr(0, first));
  if (first == std::u16string_view::npos) return;
  s.remove_prefix(first + 1);
  std::vector<std::u16string>& items = d.items;
  // For "A|B|" the rounds give A, then B, then an empty rest that ends the loop. For "A|B" the
  // last item has no bar behind it and the break ends it.
  while (!s.empty()) {
    const std::size_t bar = s.find(u'|');
    std::u16string item = Trim(s.substr(0, bar));
    if (!item.empty()) items.push_back(std::move(item));
    // Must come before the step over the bar: npos + 1 wraps to 0, so nothing would be removed and
    // the loop would not end.
    if (bar == std::u16string_view::npos) break;
    s.remove_prefix(bar + 1);
  }
}

// Two letters taken as the same in a hint: a letter o for a zero and an l
// for a one are the usual slips ("#ho" meant as "#h0").
bool SameForHint(char a, char b) {
  const auto digit = [](char c) {
    return c == 'o' || c == 'O' ? '0' : c == 'l' || c == 'I' ? '1' : c;
  };
  return digit(a) == digit(b);
}

// The edit distance of two short ASCII names, SameForHint letters equal.
std::size_t Distance(std::string_view a, std::string_view b) {
  // One row of the usual table is enough: before round i, row[j] is the cost of turning the first
  // i - 1 letters of a into the first j of b.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // The value up and to the left, saved because row[j - 1] has been overwritten by the time
    // row[j] needs it.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      // Delete, insert or replace, whichever is cheapest; the negated bool adds 0 for like letters
      // and 1 for others. "jwww" to "jww" costs 1, "ho" to "h0" costs 0.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + !SameForHint(a[i - 1], b[j - 1])});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// "#name" of the row nearest to what was written (its ASCII head), with N
// standing for 1; empty when nothing is near.
std::string Nearest(std::u16string_view written) {
  // The head ends at the first blank or non-ASCII character, so a prompt does not count against
  // the name. " note" starts with a blank, its head is empty and no hint comes out.
  std::string head;
  for (char16_t c : written) {
    if (c >= 0x80 || IsBlank(c)) break;
    head += static_cast<char>(c);
    if (head.size() >= 8) break;
  }
  // A hint must be nearer than the text is long: no "#e" for "x".
  std::string best;
  // The limit is exclusive: at most two edits, and fewer than the head has letters. For "x" it is
  // 1, so just a cost of 0 would do; for an empty head it is 0 and nothing passes.
  std::size_t best_distance = std::min<std::size_t>(3, head.size());
  for (const DirectiveInfo& row : kTable) {
    std::string name = row.name;
    for (char& c : name) {
      if (c == 'N') c = '1';
    }
    const std::size_t d = Distance(head, name);
    // Strictly less, so among equally near rows the first in the table wins.
    if (d < best_distance) {
      best_distance = d;
      best = "#" + name;
    }
  }
  return best;
}

// A directive Jw_cad does not take. A message that names the range a
// number must lie in needs no hint besides.
DirectiveText Unknown(std::u16string_view t, std::string en, std::string ja) {
  DirectiveText d;
  d.text = std::u16string(t);
  d.why_en = std::move(en);
  d.why_ja = std::move(ja);
  // An empty English message is the caller's signal that it wants a hint; ReadDirective's last
  // return uses it and fills in the messages afterwards.
  if (d.why_en.empty()) d.nearest = Nearest(t);
  return d;
}

// #N, #N#, #N-, #Nln ...: a number, then a mark, then the prompt.
DirectiveText ReadNumbered(std::u16string_view t) {
  std::size_t n = 0;
  while (n < t.size() && IsDigit(t[n])) ++n;
  const std::string shown = "#" + ToUtf8(t);
  // Counts digits, not the value, so "007" is refused as well as "100". Two digits keep the number
  // within 0 to 99, with no overflow to think of.
  if (n > 2) {
    return Unknown(t, shown + ": points to indicate are #0 to #99",
                   shown + "：指示点の指定は #0～#99 です");
  }
  const int value = StrToIntZero(t.substr(0, n));
  std::u16string_view rest = t.substr(n);
  DirectiveText d;
  d.value = value;
  // The bare "N" row has an empty mark that fits whatever is left, so it must stay behind the
  // marked rows; in front it would turn "1ln" into point 1 with the prompt "ln". It also means
  // that the loop finds a kind for each text.
  for (const DirectiveInfo& row : kTable) {
    if (row.name[0] != 'N') continue;
    const std::string_view mark = row.name + 1;
    if (!StartsWith(rest, mark)) continue;
    // "#1l" is no mark: only the marks of the table, then a blank or text.
    d.kind = row.kind;
    d.prompt = Trim(rest.substr(mark.size()));
    // Lines, circles and texts share kPick, so the mark in text is what tells them apart.
    d.text = row.kind == DirectiveKind::kPick ? FromUtf8(mark) : d.prompt;
    break;
  }
  // The lower limits depend on the mark, so they can be tested once the kind is known and not
  // before. "1#" and "0#" fail here.
  if (d.kind == DirectiveKind::kPointsMany && value < 2) {
    return Unknown(t, shown + ": continuous points are #2# to #99#",
                   shown + "：連続指示点の指定は #2#～#99# です");
  }
  if ((d.kind == DirectiveKind::kPointMinus || d.kind == DirectiveKind::kPick) && value < 1) {
    return Unknown(t, shown + ": these picks are numbered from 1",
                   shown + "：この指示点の番号は 1 からです");
  }
  return d;
}

}  // namespace

std::span<const DirectiveInfo> Directives() { return kTable; }

const DirectiveInfo* FindDirective(DirectiveKind kind) {
  // Kinds with several rows give the first one: kSelection gives "h0", kTextKinds "ht10" and kPick
  // "Nln". To reach the row of a given number, go through Directives().
  for (const DirectiveInfo& row : kTable) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

DirectiveText ReadDirective(std::u16string_view t) {
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  if (!t.empty() && IsDigit(t[0])) return ReadNumbered(t);
  const std::string shown = "#" + ToUtf8(t);
  // A section has one or two digits. For ":12" n ends at 3 and the value is read from the two
  // characters after ':'. ":123" and ":2a" fail the inner test, find no row below and end as
  // unknown.
  if (t.size() >= 2 && t[0] == u':' && IsDigit(t[1])) {
    std::size_t n = 1;
    while (n < t.size() && IsDigit(t[n])) ++n;
    const std::u16string rest = Trim(t.substr(n));
    if (n <= 3 && (rest.empty() || IsNoteStart(t[n]))) {
      DirectiveText d;
      d.kind = DirectiveKind::kSection;
      d.value = StrToIntZero(t.substr(1, n - 1));
      d.trailing = rest;
      return d;
    }
  }
  for (const DirectiveInfo& row : kTable) {
    const std::string_view name = row.name;
    // Rows starting with N or ':' hold placeholders and were dealt with above; matched literally
    // here, a text such as "N5" would pass as a directive.
    if (name[0] == 'N' || name[0] == ':' || !StartsWith(t, name)) continue;
    std::u16string_view rest = t.substr(name.size());
    // A note after a directive that takes no text ("#hf   ←必須") leaves it
    // that directive; letters or digits run on make another name ("#hff").
    const bool note = !rest.empty() && !row.takes_text && IsNoteStart(rest[0]);
    if (!rest.empty() && !note) {
      // Goes on to the next row instead of giving up, as a later one may still fit: "cdx" is
      // refused by "cd" and then read by "c" as an option with the prompt "dx".
      if (!row.takes_text) continue;
      // "#h10" is not #h1 with the text "0".
      if (IsDigit(name.back()) && IsDigit(rest[0])) continue;
    }
    DirectiveText d;
    if (note) d.trailing = Trim(rest);
    d.kind = row.kind;
    d.value = row.value;
    switch (row.kind) {
      case DirectiveKind::kOption:
      case DirectiveKind::kFile:
      case DirectiveKind::kOptionAnd:
      case DirectiveKind::kFileAnd:
        SplitOption(rest, d);
        break;
      case DirectiveKind::kMenu:
        d.text = Trim(rest);
        ReadMenu(rest, d);
        break;
      default:
        if (note) break;
        d.text = Trim(rest);
        // The rest of "h/NEXT.bat" is a file to run and not a question to show, so it goes to text
        // alone.
        d.prompt = row.kind == DirectiveKind::kChain ? u"" : d.text;
        break;
    }
    return d;
  }
  if (t.size() >= 2 && t[0] == u'h' && IsDigit(t[1])) {
    return Unknown(t, shown + ": the selection directives are #h0 to #h4",
                   shown + "：選択の指定は #h0～#h4 です");
  }
  // Has to follow the table loop, or the valid "ht1" would be refused too. A bare "ht" also ends
  // here.
  if (StartsWith(t, "ht")) {
    return Unknown(t,
                   shown + ": the #ht directives are #ht1 to #ht4, #ht10, #ht20, #ht30 and #ht40",
                   shown + "：#ht の指定は #ht1～#ht4・#ht10・#ht20・#ht30・#ht40 です");
  }
  // The empty messages ask Unknown for the nearest name; the lines below then supply the texts,
  // which the hint does not depend on.
  DirectiveText d = Unknown(t, "", "");
  d.why_en = "a \"#\" within the first nine bytes: Jw_cad reads this line as the directive " +
             shown + ", which it does not know";
  d.why_ja = "先頭 9 バイト以内に「#」があるため、Jw_cad はこの行を指定 " + shown +
             " として読みますが、そのような指定はありません";
  return d;
}

}  // namespace jwkeys
