#include <algorithm>
#include <map>
#include <set>

#include "bat/check_rules.h"
#include "bat/cmd_line.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

constexpr int kItemsLookedAt = 100;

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

// #hc: a line shown while a range is selected, not used with #h0, right
// after its #h1 ... #h4 (AF).
void CheckPrompts(const BatFile& bat, BatFindings& out) {
  const int items = std::min(static_cast<int>(bat.menu.size()), kItemsLookedAt);
  const Directive* before = nullptr;
  for (const Directive& d : bat.directives) {
    const Directive* previous = before;
    before = &d;
    if (d.kind != DirectiveKind::kPrompt) continue;
    std::set<int> choices;
    if (d.section > 0 || items == 0) choices.insert(d.section);
    for (int item = 1; d.section == 0 && item <= items; ++item) choices.insert(item);
    std::set<int> none, h0;
    for (int choice : choices) {
      const int selection = PlanFor(bat, choice).selection;
      if (selection < 0) none.insert(choice);
      if (selection == 0) h0.insert(choice);
    }
    auto which = [&](const std::set<int>& who, bool ja) {
      if (bat.menu.empty()) return std::string();
      return ja ? "（" + ItemsText(bat, who, true) + "）" : " (" + ItemsText(bat, who, false) + ")";
    };
    if (!h0.empty()) {
      AddError(out, d.line,
               "#hc with #h0" + which(h0, false) +
                   ": #h0 selects no range, so the text of #hc is never shown and the "
                   "transformation gets no data; write #h1 to #h4 instead of #h0",
               "#hc が #h0 と一緒です" + which(h0, true) +
                   "。#h0 は範囲選択をしないので #hc の文字は表示されず、外部変形にデータも渡り"
                   "ません。#h0 のかわりに #h1～#h4 を書いてください");
    } else if (!none.empty()) {
      AddError(out, d.line,
               "#hc without #h1 to #h4" + which(none, false) +
                   ": no range is selected, so the text of #hc is never shown and the "
                   "transformation gets no data; write #h1 to #h4 on the line before it",
               "#hc に対応する #h1～#h4 がありません" + which(none, true) +
                   "。範囲選択をしないので #hc の文字は表示されず、外部変形にデータも渡りません。"
                   "#hc の前の行に #h1～#h4 を書いてください");
    } else if (previous == nullptr || previous->kind != DirectiveKind::kSelection) {
      AddWarning(out, d.line,
                 "#hc is not right after its #h1 to #h4: the reference page (AF) writes it on "
                 "the line after them, and no source says that Jw_cad takes it elsewhere",
                 "#hc が #h1～#h4 のすぐ後にありません。参考にしたページ（AF）では直後の行に書き、"
                 "離れた位置で Jw_cad が読むかどうかはどの資料にも書かれていません");
    }
  }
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
    const std::set<int> one{item};
    AddWarning(out, bat.menu_line,
               ItemsText(bat, one, false) + " has no \"#:" + std::to_string(item) +
                   "\" section: only the directives before the sections apply to it",
               ItemsText(bat, one, true) + "に「#:" + std::to_string(item) +
                   "」がありません。項目ごとの指定の前にある指定だけが使われます");
  }
  std::set<int> reported;
  for (const auto& [section, picks] : PicksBySection(bat)) CheckPickOrder(picks, reported, out);
  CheckPrompts(bat, out);
}

}  // namespace jwkeys
