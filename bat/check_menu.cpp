#include <algorithm>
#include <map>
#include <set>

#include "bat/check_rules.h"
#include "bat/cmd_line.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

constexpr int kItemsLookedAt = 100;

std::string Item(const BatFile& bat, int item) {
  return std::to_string(item) + " (\"" + ToUtf8(bat.menu[item - 1]) + "\")";
}

std::string ItemJa(const BatFile& bat, int item) {
  return std::to_string(item) + "（「" + ToUtf8(bat.menu[item - 1]) + "」）";
}

// The labels of the BAT, upper-cased, without their ':'.
std::set<std::u16string> Labels(const BatFile& bat) {
  std::set<std::u16string> labels;
  for (const BatLine& line : bat.lines) {
    std::u16string_view t = line.text;
    while (!t.empty() && IsCmdBlank(t.front())) t.remove_prefix(1);
    if (t.size() < 2 || t[0] != u':' || t[1] == u':') continue;
    t.remove_prefix(1);
    std::size_t end = 0;
    while (end < t.size() && !IsCmdBlank(t[end]) && t[end] != u'+' && t[end] != u'=') ++end;
    labels.insert(UpperAscii(t.substr(0, end)));
  }
  return labels;
}

// The picks of one choice of the menu that come out of order or twice.
void CheckPickOrder(const std::vector<const Directive*>& picks, std::set<int>& reported,
                    BatFindings& out) {
  int last = -1;
  std::set<int> seen;
  for (const Directive* pick : picks) {
    const std::string n = std::to_string(pick->value);
    if (seen.count(pick->value) != 0) {
      if (reported.insert(pick->line).second) {
        AddWarning(
            out, pick->line,
            "#" + n + " is asked for twice: the exchange file gets two hp" + n + " lines",
            "#" + n + " を 2 度指示させています。JWC_TEMP.TXT に hp" + n + " の行が 2 つできます");
      }
    } else if (pick->value < last && reported.insert(pick->line).second) {
      AddWarning(out, pick->line,
                 "#" + n + " comes after #" + std::to_string(last) +
                     ": Jw_cad asks for the points in the order written, not by number",
                 "#" + n + " が #" + std::to_string(last) +
                     " の後にあります。Jw_cad は番号順ではなく書いた順に点を指示させます");
    }
    seen.insert(pick->value);
    last = std::max(last, pick->value);
  }
}

bool IsPick(DirectiveKind k) {
  return k == DirectiveKind::kPoint || k == DirectiveKind::kPointsMany ||
         k == DirectiveKind::kPointMinus || k == DirectiveKind::kPick;
}

bool IsOption(DirectiveKind k) {
  return k == DirectiveKind::kOption || k == DirectiveKind::kFile ||
         k == DirectiveKind::kOptionAnd || k == DirectiveKind::kFileAnd;
}

// What each choice asks, as PlanFor gives it, for every section at once:
// the common part (0) and each section's own directives after it.
std::map<int, std::vector<const Directive*>> PicksBySection(const BatFile& bat) {
  std::map<int, std::vector<const Directive*>> by;
  by[0];
  for (const Directive& d : bat.directives) {
    if (d.kind == DirectiveKind::kSection) by[d.value];
    if (IsPick(d.kind)) by[d.section].push_back(&d);
  }
  for (auto& [section, picks] : by) {
    if (section == 0) continue;
    picks.insert(picks.begin(), by[0].begin(), by[0].end());
  }
  return by;
}

}  // namespace

void CheckMenuAndPicks(const BatFile& bat, BatFindings& out) {
  const int items = static_cast<int>(bat.menu.size());
  // Items past the hundredth are not looked at for sections and labels: no
  // menu is that long, and a file of any bytes must check in bounded time.
  const int looked_at = std::min(items, kItemsLookedAt);
  std::set<int> sections;
  for (const Directive& d : bat.directives) {
    if (d.kind != DirectiveKind::kSection) continue;
    sections.insert(d.value);
    if (items == 0) {
      AddWarning(out, d.line,
                 "#:" + std::to_string(d.value) +
                     " starts a menu item's section, but there is no \"#hm\" menu",
                 "#:" + std::to_string(d.value) +
                     " はメニュー項目の指定の始まりですが、「#hm」のメニューがありません");
    } else if (d.value < 1 || d.value > items) {
      AddWarning(out, d.line,
                 "#:" + std::to_string(d.value) + " is the section of no item: the menu has " +
                     std::to_string(items),
                 "#:" + std::to_string(d.value) + " に当たる項目がありません（メニューの項目は " +
                     std::to_string(items) + " 個）");
    }
  }
  for (int item = 1; item <= looked_at; ++item) {
    if (sections.count(item) != 0) continue;
    AddWarning(out, bat.menu_line,
               "menu item " + Item(bat, item) + " has no \"#:" + std::to_string(item) +
                   "\" section: only the directives before the sections apply to it",
               "メニュー項目 " + ItemJa(bat, item) + "に「#:" + std::to_string(item) +
                   "」がありません。項目ごとの指定の前にある指定だけが使われます");
  }
  if (items > 0) {
    const std::set<std::u16string> labels = Labels(bat);
    std::set<std::u16string> targets;
    for (const BatLine& line : bat.lines) {
      if (FirstWord(line.text) != "GOTO") continue;
      const std::vector<std::u16string_view> words = BlankWords(line.text);
      if (words.size() < 2) continue;
      std::u16string target = UpperAscii(words[1]);
      if (target.starts_with(u':')) target.erase(0, 1);
      const std::size_t arg = target.find(u"%1");
      if (arg == std::u16string::npos || !targets.insert(target).second) continue;
      for (int item = 1; item <= looked_at; ++item) {
        std::u16string label = target;
        label.replace(arg, 2, FromUtf8(std::to_string(item)));
        if (labels.count(label) != 0) continue;
        AddError(out, line.number,
                 "\"goto\" for menu item " + Item(bat, item) +
                     " finds no label \":" + ToUtf8(label) + "\": cmd stops the BAT there",
                 "メニュー項目 " + ItemJa(bat, item) + "の「goto」の飛び先「:" + ToUtf8(label) +
                     "」がありません。cmd はそこで BAT を終えます");
      }
    }
  }
  std::set<int> reported;
  for (const auto& [section, picks] : PicksBySection(bat)) CheckPickOrder(picks, reported, out);
}

void CheckArguments(const BatFile& bat, BatFindings& out) {
  // A menu gives %1, and the answers follow; without one they start at %1.
  const int from_menu = bat.menu.empty() ? 0 : 1;
  std::map<int, int> options;
  for (const Directive& d : bat.directives) {
    if (IsOption(d.kind)) ++options[d.section];
  }
  int most = 0;
  for (const auto& [section, count] : options) {
    most = std::max(most, section == 0 ? count : count + options[0]);
  }
  const int given = from_menu + most;
  for (const BatLine& line : bat.lines) {
    if (IsCommentLine(line.text)) continue;
    const std::u16string_view t = line.text;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
      if (t[i] != u'%') continue;
      if (t[i + 1] == u'%') {
        ++i;
        continue;
      }
      std::size_t j = i + 1;
      if (t[j] == u'~') {
        ++j;
        while (j < t.size() && ((t[j] >= u'a' && t[j] <= u'z') || t[j] == u'$')) ++j;
      }
      if (j >= t.size() || t[j] < u'1' || t[j] > u'9') continue;
      const int n = t[j] - u'0';
      i = j;
      if (n <= given) continue;
      const std::string arg = "%" + std::to_string(n);
      const std::string last = "%" + std::to_string(given);
      if (given == 0) {
        AddWarning(out, line.number,
                   arg +
                       " is used, but no #c, #f or #hm gives the BAT any argument: it is empty "
                       "when Jw_cad runs the BAT",
                   arg +
                       " を使っていますが、#c・#f・#hm がないため引数は渡りません。Jw_cad から"
                       "実行すると空になります");
      } else {
        AddWarning(out, line.number,
                   arg + " is used, but the menu and the options give only up to " + last +
                       ": it is empty when Jw_cad runs the BAT",
                   arg + " を使っていますが、メニューとオプションで渡るのは " + last +
                       " までです。Jw_cad から実行すると空になります");
      }
      break;
    }
  }
}

}  // namespace jwkeys
