#include "play/choices.h"

#include <algorithm>

#include "bat/cmd_line.h"
#include "jwwgaibu/kinds.h"
#include "myfunc/myfunc.h"
#include "play/play.h"

namespace jwkeys {

namespace {

std::string Where(const std::u16string& name, int line) {
  return ToUtf8(name) + ":" + std::to_string(line) + ": ";
}

// The hp mark of a pick: "-" for #N-, the entity kind for #Nln/ci/ch.
std::u16string Mark(const Directive& d) {
  if (d.kind == DirectiveKind::kPointMinus) return std::u16string(kPointMarks[kMarkFromLast]);
  if (d.kind == DirectiveKind::kPick) return d.text;
  return u"";
}

}  // namespace

std::u16string DirectiveText(const BatFile& bat, const Directive& d) {
  for (const BatLine& line : bat.lines) {
    if (line.number != d.line) continue;
    const std::size_t hash = line.text.find(u'#');
    std::u16string text = hash == std::u16string::npos ? line.text : line.text.substr(hash);
    while (!text.empty() && (IsCmdBlank(text.back()) || text.back() == u'\r')) {
      text.pop_back();
    }
    return text;
  }
  return u"#";
}

Choices::Choices(const PlayRequest& request) : request_(request) {}

std::size_t Choices::PointsLeft() const { return request_.points.size() - point_; }
std::size_t Choices::OptionsLeft() const { return request_.options.size() - option_; }
std::size_t Choices::MenusLeft() const { return request_.menus.size() - menu_; }

bool Choices::TakeMenu(const BatFile& bat, const std::u16string& name, int* item, PlayNote* error) {
  *item = 0;
  if (bat.menu.empty()) return true;
  std::string items;
  for (std::size_t i = 0; i < bat.menu.size(); ++i) {
    items += (i == 0 ? "" : " | ") + std::to_string(i + 1) + " " + ToUtf8(bat.menu[i]);
  }
  if (menu_ >= request_.menus.size()) {
    *error = {ToUtf8(name) + " shows a menu (" + items + "): give --menu N for it",
              ToUtf8(name) + " はメニューを出します（" + items + "）。--menu N で選んでください"};
    return false;
  }
  const int n = request_.menus[menu_++];
  if (n < 1 || static_cast<std::size_t>(n) > bat.menu.size()) {
    const std::string given = std::to_string(n);
    *error = {"--menu " + given + ": " + ToUtf8(name) + " has the items " + items,
              "--menu " + given + ": " + ToUtf8(name) + " の項目は " + items + " です"};
    return false;
  }
  *item = n;
  return true;
}

bool Choices::TakeFor(const BatFile& bat, const BatPlan& plan, int item, const std::u16string& name,
                      BatChoices* out, PlayNote* error) {
  int last_number = 0;
  for (const Directive& d : plan.picks) {
    const std::string text = ToUtf8(DirectiveText(bat, d));
    if (point_ >= request_.points.size()) {
      *error = {Where(name, d.line) + "\"" + text + "\" asks for a point: give another --point X,Y",
                Where(name, d.line) + "「" + text +
                    "」は点を求めます。--point X,Y をもう 1 つ指定してください"};
      return false;
    }
    if (d.kind == DirectiveKind::kPointsMany) {
      // Points one after another: hp numbered on from the picks before,
      // as many as are left, N at most.
      const std::size_t n = std::min(PointsLeft(), static_cast<std::size_t>(std::max(d.value, 1)));
      for (std::size_t k = 0; k < n; ++k) {
        const Pt p = request_.points[point_++];
        out->picks.push_back({++last_number, u"", p});
        out->shown.push_back({DirectiveText(bat, d), p});
      }
      continue;
    }
    const Pt p = request_.points[point_++];
    last_number = std::max(last_number, d.value);
    out->picks.push_back({d.value, Mark(d), p});
    out->shown.push_back({DirectiveText(bat, d), p});
  }
  if (item > 0) out->args.push_back(FromUtf8(std::to_string(item)));
  for (const Directive& d : plan.options) {
    if (option_ >= request_.options.size()) {
      const std::string text = ToUtf8(DirectiveText(bat, d));
      *error = {
          Where(name, d.line) + "\"" + text + "\" asks for an option: give another --option TEXT",
          Where(name, d.line) + "「" + text +
              "」は起動オプションを求めます。--option をもう 1 つ指定してください"};
      return false;
    }
    const std::u16string& answer = request_.options[option_++];
    if (!answer.empty()) out->args.push_back(d.prefix + answer);
  }
  return true;
}

}  // namespace jwkeys
