#include <algorithm>
#include <map>

#include "bat/check_rules.h"
#include "bat/cmd_line.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

bool IsOption(DirectiveKind k) {
  return k == DirectiveKind::kOption || k == DirectiveKind::kFile ||
         k == DirectiveKind::kOptionAnd || k == DirectiveKind::kFileAnd;
}

// How many arguments Jw_cad gives the BAT for each choice: the menu's item
// number as %1, then the answers to #c and #f. A BAT without a menu gets
// those of its whole directives (sections there belong to no item).
std::map<int, int> ArgumentsGiven(const BatFile& bat, const std::vector<int>& items) {
  std::map<int, int> options;
  for (const Directive& d : bat.directives) {
    if (IsOption(d.kind)) ++options[d.section];
  }
  std::map<int, int> given;
  for (int item : items) {
    if (item > 0) {
      given[item] = 1 + options[0] + (options.count(item) != 0 ? options[item] : 0);
      continue;
    }
    int most = 0;
    for (const auto& [section, count] : options) {
      most = std::max(most, section == 0 ? count : count + options[0]);
    }
    given[0] = most;
  }
  return given;
}

// The N of each %N (%~dp1 ...) on a line, in order; %% is no argument.
std::vector<int> ArgumentsUsed(std::u16string_view t) {
  std::vector<int> used;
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
    used.push_back(t[j] - u'0');
    i = j;
  }
  return used;
}

void CheckMissingLabels(const BatFile& bat, const BatFlow& flow, BatFindings& out) {
  for (const BatFlow::MissingLabel& m : flow.missing) {
    const std::string label = ":" + ToUtf8(m.label);
    const std::string what = m.call ? "call" : "goto";
    const std::string then_en = m.call ? "cmd says \"The system cannot find the batch label "
                                         "specified\" and goes on with the next line"
                                       : "cmd says \"The system cannot find the batch label "
                                         "specified\" and ends the BAT there";
    const std::string then_ja = m.call ? "cmd は「指定されたバッチ ラベルが見つかりません」"
                                         "と表示して次の行に進みます"
                                       : "cmd は「指定されたバッチ ラベルが見つかりません」"
                                         "と表示して、そこで BAT を終えます";
    if (bat.menu.empty()) {
      AddError(out, m.line, "\"" + what + "\" finds no label \"" + label + "\": " + then_en,
               "「" + what + "」の飛び先「" + label + "」がありません。" + then_ja);
    } else {
      AddError(out, m.line,
               "\"" + what + "\" for " + ItemsText(bat, m.items, false) + " finds no label \"" +
                   label + "\": " + then_en,
               ItemsText(bat, m.items, true) + "の「" + what + "」の飛び先「" + label +
                   "」がありません。" + then_ja);
    }
  }
}

// True when the label at line stands right under another one, blank lines
// and comments aside (":1" then ":2"): the items share their lines.
bool SharedLabel(const BatFile& bat, int line) {
  for (int k = line - 1; k >= 1; --k) {
    const std::u16string& text = bat.lines[static_cast<std::size_t>(k - 1)].text;
    if (!LabelOf(text).empty()) return true;
    if (!BlankWords(text).empty() && !IsCommentLine(text)) return false;
  }
  return false;
}

// An item's lines running on into the label another item jumps to.
void CheckRunOn(const BatFile& bat, const BatFlow& flow, BatFindings& out) {
  for (const auto& [line, items] : flow.run_on) {
    int owner = 0;
    for (const auto& [item, labels] : flow.item_labels) {
      if (labels.count(line) != 0) {
        owner = item;
        break;
      }
    }
    if (owner == 0 || SharedLabel(bat, line)) continue;
    std::set<int> into;
    for (int item : items) {
      const auto own = flow.item_labels.find(item);
      if (own == flow.item_labels.end() || own->second.count(line) == 0) into.insert(item);
    }
    if (into.empty()) continue;
    const std::string label =
        ":" + ToUtf8(LabelOf(bat.lines[static_cast<std::size_t>(line - 1)].text));
    const std::set<int> of{owner};
    AddWarning(out, line,
               ItemsText(bat, into, false) + " runs on into \"" + label + "\", the label of " +
                   ItemsText(bat, of, false) +
                   ", and does that item's work too: put \"goto :eof\" before the label to end "
                   "the item's lines",
               ItemsText(bat, into, true) + "の処理が、" + ItemsText(bat, of, true) + "のラベル「" +
                   label +
                   "」にそのまま続き、その項目の処理もします。ラベルの前に「goto :eof」を書いて"
                   "項目の処理を終えてください");
  }
}

void CheckArgumentsUsed(const BatFile& bat, const BatFlow& flow, BatFindings& out) {
  const std::map<int, int> given = ArgumentsGiven(bat, flow.items);
  for (const auto& [line, items] : flow.reached) {
    const std::u16string& text = bat.lines[static_cast<std::size_t>(line - 1)].text;
    if (IsCommentLine(text)) continue;
    const std::vector<int> used = ArgumentsUsed(text);
    // Items by the argument they miss first and how many they get.
    std::map<std::pair<int, int>, std::set<int>> missing;
    for (int item : items) {
      const int has = given.at(item);
      const auto over = std::find_if(used.begin(), used.end(), [&](int n) { return n > has; });
      if (over != used.end()) missing[{*over, has}].insert(item);
    }
    for (const auto& [what, who] : missing) {
      const std::string arg = "%" + std::to_string(what.first);
      const std::string last = "%" + std::to_string(what.second);
      if (bat.menu.empty() && what.second == 0) {
        AddWarning(out, line,
                   arg +
                       " is used, but no #c, #f or #hm gives the BAT any argument: it is empty "
                       "when Jw_cad runs the BAT",
                   arg +
                       " を使っていますが、#c・#f・#hm がないため引数は渡りません。Jw_cad から"
                       "実行すると空になります");
      } else if (bat.menu.empty()) {
        AddWarning(out, line,
                   arg + " is used, but the menu and the options give only up to " + last +
                       ": it is empty when Jw_cad runs the BAT",
                   arg + " を使っていますが、メニューとオプションで渡るのは " + last +
                       " までです。Jw_cad から実行すると空になります");
      } else {
        AddWarning(out, line,
                   arg + " is used, but for " + ItemsText(bat, who, false) +
                       " the menu and the options give only up to " + last +
                       ": it is empty when Jw_cad runs the BAT",
                   arg + " を使っていますが、" + ItemsText(bat, who, true) +
                       "でメニューとオプションから渡るのは " + last +
                       " までです。Jw_cad から実行すると空になります");
      }
    }
  }
}

}  // namespace

std::string ItemsText(const BatFile& bat, const std::set<int>& items, bool ja) {
  const int count = static_cast<int>(bat.menu.size());
  if (items.size() > 1 && static_cast<int>(items.size()) == std::min(count, 100)) {
    return ja ? "すべてのメニュー項目" : "every menu item";
  }
  std::string text = ja ? "メニュー項目 " : items.size() > 1 ? "menu items " : "menu item ";
  std::size_t i = 0;
  for (int item : items) {
    if (i > 0) text += ja ? "・" : i + 1 == items.size() ? " and " : ", ";
    const std::string name =
        item >= 1 && item <= count ? ToUtf8(bat.menu[static_cast<std::size_t>(item - 1)]) : "";
    text += std::to_string(item) + (ja ? "（「" + name + "」）" : " (\"" + name + "\")");
    ++i;
  }
  return text;
}

void CheckFlow(const BatFile& bat, const BatFlow& flow, BatFindings& out) {
  if (flow.cut) {
    AddWarning(out, 0,
               "the BAT branches more than jwc check follows: its labels, its items' lines and "
               "%1... were checked only along part of the ways cmd may take",
               "BAT の分かれ道が多く、jwc check がたどれたのは cmd が通りうる道の一部だけです"
               "（ラベル、項目ごとの処理、%1… の確認）");
  }
  CheckMissingLabels(bat, flow, out);
  CheckRunOn(bat, flow, out);
  CheckArgumentsUsed(bat, flow, out);
}

}  // namespace jwkeys
