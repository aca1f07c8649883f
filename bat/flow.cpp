#include "bat/flow.h"

#include <algorithm>
#include <tuple>

#include "bat/cmd_line.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

// No menu is that long; a file of any bytes must walk in bounded time.
constexpr int kItemsWalked = 100;
// Places (a line with its calls to return to) one walk visits at most.
constexpr std::size_t kPlacesPerWalk = 20000;

enum class Op { kGoto, kCall, kReturn, kExit };

struct Jump {
  Op op = Op::kGoto;
  std::u16string target;  // kGoto, kCall: the label as written, without ':'
};

// What one line does to the flow.
struct LineFlow {
  bool label = false;
  bool shift = false;
  std::vector<Jump> jumps;  // every jump the line may take
  bool falls = true;        // it may go on to the next line
  bool opens = false;       // it ends in "(" (an if's or for's block, or "else (")
  bool closes = false;      // it starts with ")"
  int match = -1;           // an opening line: the line of its ")"
};

bool IsNameEnd(char16_t c) { return IsCmdBlank(c) || c == u'+' || c == u'=' || c == u','; }

std::u16string_view TrimLeft(std::u16string_view s) {
  while (!s.empty() && (IsCmdBlank(s.front()) || s.front() == u'@')) s.remove_prefix(1);
  return s;
}

// The label a goto or call names: its first word, without ':'.
std::u16string Target(std::u16string_view rest) {
  rest = TrimLeft(rest);
  if (rest.starts_with(u':')) rest.remove_prefix(1);
  std::size_t end = 0;
  while (end < rest.size() && !IsNameEnd(rest[end])) ++end;
  return std::u16string(rest.substr(0, end));
}

// The command of an "if" line after its condition ("if /i not "%1"=="2"
// goto x" -> "goto x").
std::u16string_view IfCommand(std::u16string_view s) {
  std::vector<std::u16string_view> words = BlankWords(s);
  std::size_t i = 1;
  auto upper = [&](std::size_t k) { return k < words.size() ? UpperAscii(words[k]) : u""; };
  if (upper(i) == u"/I") ++i;
  if (upper(i) == u"NOT") ++i;
  const std::u16string w = upper(i);
  if (w == u"EXIST" || w == u"DEFINED" || w == u"ERRORLEVEL" || w == u"CMDEXTVERSION") {
    i += 2;
  } else if (w.find(u"==") != std::u16string::npos && !w.ends_with(u"==")) {
    i += 1;  // "%1"=="2"
  } else if (w.ends_with(u"==") || upper(i + 1).starts_with(u"==")) {
    i += upper(i + 1) == u"==" ? 3 : 2;  // %1== 2, %1 ==2, %1 == 2
  } else {
    i += 3;  // a EQU b
  }
  if (i >= words.size()) return {};
  return s.substr(static_cast<std::size_t>(words[i].data() - s.data()));
}

// One command of a line (between & && ||): its jumps into out. sure: it
// runs whenever the line does.
void ReadCommand(std::u16string_view s, bool sure, LineFlow& out, int depth = 0) {
  s = TrimLeft(s);
  if (s.empty() || depth > 4) return;
  if (s.front() == u'(') {
    s.remove_prefix(1);
    const std::size_t close = s.find(u')');
    const std::size_t otherwise = UpperAscii(s).find(u"ELSE", close);
    if (close != std::u16string_view::npos && otherwise != std::u16string_view::npos) {
      // "(goto a) else (goto b)": one of the two, neither for sure.
      ReadCommand(s.substr(0, close), false, out, depth + 1);
      ReadCommand(s.substr(otherwise + 4), false, out, depth + 1);
      return;
    }
    ReadCommand(s.substr(0, s.rfind(u')')), sure, out, depth + 1);
    return;
  }
  const std::string word = FirstWord(s);
  const std::u16string_view rest = AfterFirstWord(s);
  if (word == "IF") {
    ReadCommand(IfCommand(s), false, out, depth + 1);
  } else if (word == "GOTO") {
    Jump j{Op::kGoto, Target(rest)};
    if (UpperAscii(j.target) == u"EOF") j = {Op::kReturn, {}};
    out.jumps.push_back(j);
    if (sure) out.falls = false;
  } else if (word == "CALL" && TrimLeft(rest).starts_with(u':')) {
    out.jumps.push_back({Op::kCall, Target(rest)});
    if (sure) out.falls = false;  // it comes back to the next line
  } else if (word == "EXIT") {
    out.jumps.push_back({UpperAscii(Target(rest)) == u"/B" ? Op::kReturn : Op::kExit, {}});
    if (sure) out.falls = false;
  } else if (word == "SHIFT") {
    out.shift = true;
  }
}

LineFlow ReadLine(std::u16string_view text) {
  LineFlow flow;
  const std::u16string_view t = TrimLeft(text);
  if (t.starts_with(u':')) {
    flow.label = !LabelOf(t).empty();
    return flow;
  }
  if (IsCommentLine(t)) return flow;
  std::u16string_view end = t;
  while (!end.empty() && IsCmdBlank(end.back())) end.remove_suffix(1);
  flow.opens = end.ends_with(u'(');
  flow.closes = t.starts_with(u')');
  if (flow.closes) return flow;
  // The commands between & && || (a "|" pipe's commands run apart, their
  // jumps go nowhere); after an "if" every one belongs to it.
  bool sure = true, quoted = false;
  std::size_t from = 0;
  for (std::size_t i = 0; i <= t.size(); ++i) {
    const char16_t c = i < t.size() ? t[i] : u'&';
    if (c == u'"') quoted = !quoted;
    if (quoted && i < t.size()) continue;
    if (c == u'^') {
      ++i;
      continue;
    }
    if (c != u'&' && c != u'|') continue;
    if (c == u'&' && i > 0 && (t[i - 1] == u'>' || t[i - 1] == u'<')) continue;  // 2>&1
    const std::u16string_view command = t.substr(from, i - from);
    const bool first = from == 0;
    ReadCommand(command, sure, flow);
    if (first && FirstWord(command) == "IF") sure = false;
    const bool doubled = i + 1 < t.size() && t[i + 1] == c;
    if (c == u'|' && !doubled) break;
    if (doubled) {
      sure = false;
      ++i;
    }
    from = i + 1;
  }
  return flow;
}

class Walker {
 public:
  Walker(const BatFile& bat, BatFlow& flow) : bat_(bat), flow_(flow) {
    const std::size_t n = bat.lines.size();
    lines_.reserve(n);
    std::vector<int> open;
    for (std::size_t i = 0; i < n; ++i) {
      lines_.push_back(ReadLine(bat.lines[i].text));
      labels_.push_back(LabelOf(bat.lines[i].text));
      if (lines_[i].closes && !open.empty()) {
        lines_[static_cast<std::size_t>(open.back())].match = static_cast<int>(i);
        open.pop_back();
      }
      if (lines_[i].opens) open.push_back(static_cast<int>(i));
    }
  }

  void Walk(int item) {
    std::set<std::tuple<int, std::vector<int>, bool>> seen;
    std::vector<Place> todo{{0, {}, false}};
    while (!todo.empty()) {
      Place p = std::move(todo.back());
      todo.pop_back();
      while (p.line >= Count() && !p.stack.empty()) {  // the end of the file returns from a call
        p.line = p.stack.back();
        p.stack.pop_back();
      }
      if (p.line >= Count()) continue;
      if (!seen.insert({p.line, p.stack, p.shifted}).second) continue;
      if (seen.size() > kPlacesPerWalk) {
        flow_.cut = true;
        return;
      }
      Step(item, p, todo);
    }
  }

 private:
  struct Place {
    int line = 0;            // index into the lines
    std::vector<int> stack;  // where each call returns to
    bool shifted = false;
  };

  int Count() const { return static_cast<int>(lines_.size()); }

  // The line of label (upper-cased), looked for as cmd does: from the line
  // after from to the end, then from the top; -1 when there is none.
  int Find(const std::u16string& label, int from) const {
    for (int k = 0; k < Count(); ++k) {
      const int i = (from + 1 + k) % Count();
      if (labels_[static_cast<std::size_t>(i)] == label) return i;
    }
    return -1;
  }

  void Step(int item, const Place& p, std::vector<Place>& todo) {
    const LineFlow& line = lines_[static_cast<std::size_t>(p.line)];
    const int number = bat_.lines[static_cast<std::size_t>(p.line)].number;
    const bool own = p.stack.empty() && !p.shifted;
    if (own) flow_.reached[number].insert(item);
    flow_.ran[number].insert(item);
    const bool shifted = p.shifted || line.shift;
    for (const Jump& j : line.jumps) {
      if (j.op == Op::kExit) continue;
      if (j.op == Op::kReturn) {
        if (p.stack.empty()) continue;
        Place back{p.stack.back(), p.stack, shifted};
        back.stack.pop_back();
        todo.push_back(std::move(back));
        continue;
      }
      std::u16string written = j.target;
      bool by_item = false;
      if (written.find(u'%') != std::u16string::npos && own && item > 0) {
        const std::u16string n = FromUtf8(std::to_string(item));
        for (const char16_t* arg : {u"%~1", u"%1"}) {
          for (std::size_t at; (at = written.find(arg)) != std::u16string::npos;) {
            written.replace(at, std::char_traits<char16_t>::length(arg), n);
            by_item = true;
          }
        }
      }
      const bool known = !written.empty() && written.find(u'%') == std::u16string::npos &&
                         written.find(u'!') == std::u16string::npos;
      const int at = known ? Find(UpperAscii(written), p.line) : -1;
      if (known && at < 0) Missing(number, written, item, j.op == Op::kCall);
      if (j.op == Op::kCall) {
        if (at >= 0 && p.stack.size() < static_cast<std::size_t>(kCallDepth)) {
          Place called{at, p.stack, shifted};
          called.stack.push_back(p.line + 1);
          todo.push_back(std::move(called));
        } else {
          Next(item, p.line + 1, p, shifted, todo);  // cmd goes on after a failed call
        }
        continue;
      }
      if (at < 0) continue;  // cmd ends the BAT, or where it goes is not known
      if (by_item) flow_.item_labels[item].insert(bat_.lines[static_cast<std::size_t>(at)].number);
      todo.push_back({at, p.stack, shifted});
    }
    if (!line.falls) return;
    if (line.opens) {
      const int after = line.match < 0 ? Count() : line.match + 1;
      if (!line.closes) Next(item, p.line + 1, p, shifted, todo);
      Next(item, after, p, shifted, todo);  // the block passed over, or "else (" after its own
      return;
    }
    Next(item, p.line + 1, p, shifted, todo);
  }

  // Running on to line i without a jump.
  void Next(int item, int i, const Place& p, bool shifted, std::vector<Place>& todo) {
    if (i < Count() && lines_[static_cast<std::size_t>(i)].label) {
      flow_.run_on[bat_.lines[static_cast<std::size_t>(i)].number].insert(item);
    }
    todo.push_back({i, p.stack, shifted});
  }

  void Missing(int line, const std::u16string& label, int item, bool call) {
    for (BatFlow::MissingLabel& m : flow_.missing) {
      if (m.line == line && UpperAscii(m.label) == UpperAscii(label)) {
        m.items.insert(item);
        return;
      }
    }
    flow_.missing.push_back({line, label, {item}, call});
  }

  const BatFile& bat_;
  BatFlow& flow_;
  std::vector<LineFlow> lines_;
  std::vector<std::u16string> labels_;
};

}  // namespace

std::u16string LabelOf(std::u16string_view line) {
  std::u16string_view t = line;
  while (!t.empty() && IsCmdBlank(t.front())) t.remove_prefix(1);
  if (t.size() < 2 || t[0] != u':' || t[1] == u':') return {};
  t.remove_prefix(1);
  std::size_t end = 0;
  while (end < t.size() && !IsNameEnd(t[end])) ++end;
  return UpperAscii(t.substr(0, end));
}

BatFlow WalkBat(const BatFile& bat) {
  BatFlow flow;
  const int items = std::min(static_cast<int>(bat.menu.size()), kItemsWalked);
  if (items == 0) flow.items.push_back(0);
  for (int item = 1; item <= items; ++item) flow.items.push_back(item);
  if (bat.lines.empty()) return flow;
  Walker walker(bat, flow);
  for (int item : flow.items) walker.Walk(item);
  std::sort(flow.missing.begin(), flow.missing.end(),
            [](const BatFlow::MissingLabel& a, const BatFlow::MissingLabel& b) {
              return a.line < b.line;
            });
  return flow;
}

}  // namespace jwkeys
