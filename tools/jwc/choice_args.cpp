#include "tools/jwc/choice_args.h"

#include "myfunc/myfunc.h"

namespace jwkeys {

std::vector<OptionSpec> ChoiceOptions() {
  return {{"name", true},  {"area", true},   {"menu", true},
          {"point", true}, {"option", true}, {"timeout", true}};
}

Message BadValue(std::string_view en, std::string_view ja, const std::u16string& given) {
  return Both(en, ja, {Quoted(given)});
}

Message ReadTolerance(ParsedArgs& parsed, std::optional<double>* tolerance) {
  if (!parsed.Has("tolerance")) return {};
  auto t = ParseNumbers(parsed.options["tolerance"], 1);
  if (!t || (*t)[0] < 0) {
    return BadValue("--tolerance needs a distance from 0, not {1}",
                    "--tolerance には 0 以上の距離を指定します（{1} は使えません）",
                    parsed.options["tolerance"]);
  }
  *tolerance = (*t)[0];
  return {};
}

Message ReadChoices(ParsedArgs& parsed, PlayRequest& request) {
  if (parsed.Has("timeout")) {
    auto t = ParseNumbers(parsed.options["timeout"], 1);
    if (!t || (*t)[0] <= 0 || (*t)[0] > 86400) {
      return BadValue("--timeout needs seconds above 0, up to a day, not {1}",
                      "--timeout には 0 より大きく 1 日までの秒数を指定します（{1} は使えません）",
                      parsed.options["timeout"]);
    }
    request.timeout = (*t)[0];
  }
  if (parsed.Has("area")) {
    auto a = ParseNumbers(parsed.options["area"], 4);
    if (!a) {
      return BadValue("--area needs X1,Y1,X2,Y2, not {1}",
                      "--area には X1,Y1,X2,Y2 を指定します（{1} は使えません）",
                      parsed.options["area"]);
    }
    request.area = Area{(*a)[0], (*a)[1], (*a)[2], (*a)[3]};
  }
  for (const std::u16string& m : parsed.all["menu"]) {
    auto n = ParseWhole(m, 1, 1000);
    if (!n) {
      return BadValue("--menu needs an item number from 1, not {1}",
                      "--menu には 1 からの項目番号を指定します（{1} は使えません）", m);
    }
    request.menus.push_back(static_cast<int>(*n));
  }
  for (const std::u16string& p : parsed.all["point"]) {
    auto xy = ParseNumbers(p, 2);
    if (!xy) {
      return BadValue("--point needs X,Y, not {1}",
                      "--point には X,Y を指定します（{1} は使えません）", p);
    }
    request.points.push_back({(*xy)[0], (*xy)[1]});
  }
  request.options = parsed.all["option"];
  if (parsed.Has("name")) request.name = parsed.options["name"];
  return {};
}

}  // namespace jwkeys
