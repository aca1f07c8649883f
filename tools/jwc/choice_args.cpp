#include "tools/jwc/choice_args.h"

#include <cmath>
#include <cstdlib>

#include "myfunc/myfunc.h"

namespace jwkeys {

std::vector<OptionSpec> ChoiceOptions() {
  return {{"name", true},  {"area", true},   {"menu", true},
          {"point", true}, {"option", true}, {"timeout", true}};
}

std::optional<std::vector<double>> ParseNumbers(const std::u16string& text, std::size_t count) {
  std::vector<double> values;
  std::string s = ToUtf8(text);
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = s.find(',', start);
    std::string part =
        s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    char* end = nullptr;
    double v = std::strtod(part.c_str(), &end);
    if (part.empty() || end != part.c_str() + part.size() || !std::isfinite(v)) return std::nullopt;
    values.push_back(v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

std::optional<int> ParseCount(const std::u16string& text, int low, int high) {
  auto v = ParseNumbers(text, 1);
  if (!v || (*v)[0] != std::floor((*v)[0]) || (*v)[0] < low || (*v)[0] > high) return std::nullopt;
  return static_cast<int>((*v)[0]);
}

Message BadValue(const std::string& option, const std::string& en_needs,
                 const std::string& ja_needs, const std::u16string& given) {
  const std::string q = Quoted(given);
  return Message{option + " needs " + en_needs + ", not " + q,
                 option + " には " + ja_needs + "を指定します（" + q + " は使えません）"};
}

Message ReadChoices(ParsedArgs& parsed, PlayRequest& request) {
  if (parsed.Has("timeout")) {
    auto t = ParseNumbers(parsed.options["timeout"], 1);
    if (!t || (*t)[0] <= 0 || (*t)[0] > 86400) {
      return BadValue("--timeout", "seconds above 0", "0 より大きい秒数",
                      parsed.options["timeout"]);
    }
    request.timeout = (*t)[0];
  }
  if (parsed.Has("area")) {
    auto a = ParseNumbers(parsed.options["area"], 4);
    if (!a) return BadValue("--area", "X1,Y1,X2,Y2", "X1,Y1,X2,Y2 ", parsed.options["area"]);
    request.area = Area{(*a)[0], (*a)[1], (*a)[2], (*a)[3]};
  }
  for (const std::u16string& m : parsed.all["menu"]) {
    auto n = ParseCount(m, 1, 1000);
    if (!n) return BadValue("--menu", "an item number from 1", "1 からの項目番号", m);
    request.menus.push_back(*n);
  }
  for (const std::u16string& p : parsed.all["point"]) {
    auto xy = ParseNumbers(p, 2);
    if (!xy) return BadValue("--point", "X,Y", "X,Y ", p);
    request.points.push_back({(*xy)[0], (*xy)[1]});
  }
  request.options = parsed.all["option"];
  if (parsed.Has("name")) request.name = parsed.options["name"];
  return {};
}

}  // namespace jwkeys
