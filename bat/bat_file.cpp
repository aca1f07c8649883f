/*
 * Splits the bytes of a BAT into lines, decodes them, and turns the lines that carry a "#" early
 * enough into directives. ReadBatFile settles the encoding first, since decoding and the odd-line
 * check depend on it, then makes one pass in which section, section_closed and ended carry the
 * menu state from line to line. ReadDirective interprets the text after the "#"; Bad and Noted
 * turn its complaints into findings, and Summarize folds each directive into the whole-file
 * fields. PlanFor later walks the stored directives again and keeps those that apply to one menu
 * choice.
 */
#include "bat/bat_file.h"

#include <algorithm>
#include <cstddef>

#include "bat/cmd_line.h"
#include "encoding/encoding.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

// A "#" at byte index 0..8 makes a directive line; from the tenth byte on
// it is text.
constexpr std::size_t kDirectiveBytes = 9;

std::u16string TrimRight(std::u16string_view s) {
  while (!s.empty() && (IsCmdBlank(s.back()) || s.back() == u'\r')) s.remove_suffix(1);
  return std::u16string(s);
}

// The memo: the line after a leading "REM" and blanks; any other line whole.
std::u16string Memo(std::u16string_view line) {
  // Only the right end is trimmed, so a line without REM keeps its leading blanks; "@echo off"
  // comes back unchanged.
  return TrimRight(FirstWord(line) == "REM" ? AfterFirstWord(line) : line);
}

BatFinding Bad(int line, const DirectiveText& d) {
  BatFinding f{line, BatFinding::Level::kError, d.why_en, d.why_ja};
  if (!d.nearest.empty()) {
    f.en += "; did you mean " + d.nearest + "?";
    f.ja += "。" + d.nearest + " のまちがいではありませんか";
  }
  return f;
}

// A known directive with a note after it ("#hf   ←必須").
BatFinding Noted(int line, std::u16string_view after, const DirectiveText& d) {
  // trailing has to be the tail of after, or this length would wrap around. What is left is the
  // directive's name plus the gap before the note.
  std::u16string_view name = after.substr(0, after.size() - d.trailing.size());
  // The gap may hold the full-width space U+3000 as well as the blanks cmd knows, so both are
  // stripped: "hf   " becomes "hf".
  while (!name.empty() && (IsCmdBlank(name.back()) || name.back() == u'\x3000')) {
    name.remove_suffix(1);
  }
  const std::string shown = "#" + ToUtf8(name), note = ToUtf8(d.trailing);
  return {line, BatFinding::Level::kWarning,
          "this is the directive " + shown + " with the text \"" + note +
              "\" after it: no source says whether Jw_cad still reads " + shown +
              " with text after it; put the note on a line of its own",
          "指定 " + shown + " の後ろに「" + note + "」が続いています。後ろに文字がある " + shown +
              " を Jw_cad が読むかどうかは、どの資料にも書かれていません。注記は別の行に"
              "書いてください"};
}

// Gives one directive its meaning in the whole-file summary.
void Summarize(BatFile& bat, const Directive& d) {
  // Single values are overwritten, so the last directive in the file wins, while points and
  // options pile up in file order. Sections are ignored here.
  switch (d.kind) {
    case DirectiveKind::kListedJww:
      bat.jww = true;
      [[fallthrough]];
    case DirectiveKind::kListed:
      bat.listed = true;
      break;
    case DirectiveKind::kCd:
      bat.cd = true;
      break;
    case DirectiveKind::kFileName:
      bat.hf = true;
      break;
    case DirectiveKind::kLayerNames:
      bat.gn = true;
      break;
    case DirectiveKind::kPaperSize:
      bat.zs = true;
      break;
    case DirectiveKind::kRepeat:
      bat.hr = true;
      break;
    case DirectiveKind::kSelection:
      bat.selection = d.value;
      // A #hN without text of its own must not wipe out a prompt set by an earlier #hc.
      if (!d.prompt.empty()) bat.prompt = d.prompt;
      break;
    case DirectiveKind::kPrompt:
      bat.prompt = d.text;
      break;
    case DirectiveKind::kChain:
      bat.chain = d.text;
      break;
    case DirectiveKind::kPoint:
    case DirectiveKind::kPointsMany:
    case DirectiveKind::kPointMinus:
    case DirectiveKind::kPick:
      bat.points.push_back(d.value);
      break;
    case DirectiveKind::kOption:
    case DirectiveKind::kFile:
      bat.options.push_back(d.text);
      break;
    // Kinds without a whole-file field end up here, unknown ones included, so a bad directive
    // changes nothing in the summary.
    default:
      break;
  }
}

}  // namespace

BatFile ReadBatFile(std::string_view bytes, Platform& ansi) {
  BatFile bat;
  const bool bom = bytes.starts_with(kUtf8Mark);
  if (bom) {
    bytes.remove_prefix(kUtf8Mark.size());
    bat.encoding = IsUtf8(bytes) ? BatEncoding::kUtf8Bom : BatEncoding::kNotShiftJis;
  } else if (IsShiftJis(bytes)) {
    bat.encoding = BatEncoding::kShiftJis;
  } else {
    bat.encoding = IsUtf8(bytes) ? BatEncoding::kUtf8WithoutBom : BatEncoding::kNotShiftJis;
  }
  // With a mark the text is decoded as UTF-8 even when the bytes proved invalid and the encoding
  // is kNotShiftJis.
  const bool utf8 = bom || bat.encoding == BatEncoding::kUtf8WithoutBom;
  int number = 0;
  // Once ended is set, further lines are still stored but no longer searched for directives.
  bool ended = false;
  int section = 0;
  // True between a section's "#e" and the next "#:M"; only a section directive may follow in that
  // state.
  bool section_closed = false;
  while (!bytes.empty()) {
    const std::size_t lf = bytes.find('\n');
    std::string_view raw = bytes.substr(0, lf);
    // A last line without LF takes all the remaining bytes. A final LF leaves nothing behind, so
    // it adds no empty line.
    bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
    if (raw.ends_with('\r')) raw.remove_suffix(1);
    BatLine line;
    line.number = ++number;
    line.bytes = std::string(raw);
    line.text = utf8 ? FromUtf8(raw) : ansi.DecodeAnsi(raw);
    if (bat.first_odd_line == 0) {
      bool odd = false;
      if (bat.encoding == BatEncoding::kUtf8WithoutBom) {
        odd = HasNonAscii(raw);
      } else if (bat.encoding == BatEncoding::kNotShiftJis) {
        odd = !(bom ? IsUtf8(raw) : IsShiftJis(raw));
      }
      if (odd) bat.first_odd_line = number;
    }
    if (number == 1) bat.memo = Memo(line.text);
    // The limit counts bytes of the raw line, not decoded characters, which can be fewer. Only the
    // first "#" matters: if it stands too far right, the line is text.
    const std::size_t hash = raw.find('#');
    if (!ended && hash != std::string_view::npos && hash < kDirectiveBytes) {
      // raw[0..hash) is ASCII, so the first "#" of the decoded text is this one.
      std::u16string_view decoded = line.text;
      const std::size_t at = decoded.find(u'#');
      const std::u16string after =
          TrimRight(decoded.substr(at == std::u16string_view::npos ? decoded.size() : at + 1));
      DirectiveText read = ReadDirective(after);
      // For example, "echo #1" after a closed section is neither stored nor reported; it ends the
      // directives for good.
      if (section_closed && read.kind != DirectiveKind::kSection) {
        ended = true;
      } else {
        Directive d;
        d.line = number;
        d.kind = read.kind;
        d.value = read.value;
        // Only fields that Bad and Noted do not use are moved out, because read is still passed to
        // them below.
        d.text = std::move(read.text);
        d.prefix = std::move(read.prefix);
        d.title = std::move(read.title);
        d.items = std::move(read.items);
        d.prompt = std::move(read.prompt);
        d.raw = after;
        // Has to come before d.section is set, so that the "#:N" line belongs to the section it
        // opens.
        if (d.kind == DirectiveKind::kSection) {
          section = d.value;
          section_closed = false;
        }
        d.section = section;
        if (d.kind == DirectiveKind::kUnknown) bat.bad_directives.push_back(Bad(number, read));
        if (!read.trailing.empty()) bat.bad_directives.push_back(Noted(number, after, read));
        // The first #hm defines the menu; a later one is stored as a directive but does not
        // replace it.
        if (d.kind == DirectiveKind::kMenu && bat.menu_line == 0) {
          bat.menu = d.items;
          bat.menu_title = d.title;
          bat.menu_line = number;
        }
        if (d.kind == DirectiveKind::kEnd) {
          // Each "#e" overwrites the last, so in a menu BAT this ends as the line of the final
          // section's "#e".
          bat.end_line = number;
          // Inside a section "#e" closes just that section; in the common part it ends the
          // directives at once.
          if (section > 0) {
            section_closed = true;
          } else {
            ended = true;
          }
        }
        // Must run before the move on the next line, which empties the strings of d.
        Summarize(bat, d);
        bat.directives.push_back(std::move(d));
      }
    }
    bat.lines.push_back(std::move(line));
  }
  return bat;
}

BatPlan PlanFor(const BatFile& bat, int menu_item) {
  BatPlan plan;
  plan.menu_item = menu_item;
  for (const Directive& d : bat.directives) {
    // Section 0 is the common part and passes for each choice. With menu_item 0 nothing else does.
    if (d.section != 0 && d.section != menu_item) continue;
    switch (d.kind) {
      case DirectiveKind::kListedJww:
        plan.jww = true;
        [[fallthrough]];
      case DirectiveKind::kListed:
        plan.listed = true;
        break;
      case DirectiveKind::kCd:
        plan.cd = true;
        break;
      case DirectiveKind::kFileName:
        plan.hf = true;
        break;
      case DirectiveKind::kLayerNames:
        plan.gn = true;
        break;
      case DirectiveKind::kPaperSize:
        plan.zs = true;
        break;
      case DirectiveKind::kPaperUnits:
        plan.hp = true;
        break;
      case DirectiveKind::kScaleBz:
        plan.bz = true;
        break;
      case DirectiveKind::kRepeat:
        plan.repeat = true;
        break;
      case DirectiveKind::kSelection:
        // The last one wins here too, so a section's own directive overrides a common one that
        // stands before it.
        plan.selection = d.value;
        if (!d.prompt.empty()) plan.prompt = d.prompt;
        break;
      case DirectiveKind::kPrompt:
        plan.prompt = d.text;
        break;
      case DirectiveKind::kTextKinds:
        plan.text_kinds = d.value;
        break;
      case DirectiveKind::kGroup:
        plan.group = d.value;
        break;
      case DirectiveKind::kAttrZz:
        plan.zz = true;
        break;
      case DirectiveKind::kAttrZk:
        plan.zk = true;
        break;
      case DirectiveKind::kAttrZw:
        plan.zw = true;
        break;
      case DirectiveKind::kAttrZc:
        plan.zc = true;
        break;
      case DirectiveKind::kChain:
        plan.chain = d.text;
        break;
      case DirectiveKind::kPoint:
      case DirectiveKind::kPointsMany:
      case DirectiveKind::kPointMinus:
      case DirectiveKind::kPick:
        plan.picks.push_back(d);
        break;
      case DirectiveKind::kOption:
      case DirectiveKind::kFile:
      case DirectiveKind::kOptionAnd:
      case DirectiveKind::kFileAnd:
        // The kOptionAnd and kFileAnd kinds are kept here, though Summarize leaves them out of
        // bat.options. Whole directives are copied so that the caller can tell the kinds apart.
        plan.options.push_back(d);
        break;
      // These shape the file rather than the plan. They are listed instead of using a default, so
      // a compiler that checks enum switches can point out a new kind.
      case DirectiveKind::kEnd:
      case DirectiveKind::kMenu:
      case DirectiveKind::kSection:
      case DirectiveKind::kUnknown:
        break;
    }
  }
  return plan;
}

}  // namespace jwkeys
