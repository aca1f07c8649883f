#include "tools/jwc/dump.h"

#include <algorithm>

#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

using Json = nlohmann::ordered_json;

Json Text(const std::u16string& s) { return ToUtf8(s); }

Json Att(const TJwwEntAttr& a) {
  return {{"IPNo", a.IPNo}, {"LGrp", a.LGrp}, {"Lay", a.Lay},  {"Col", a.Col},
          {"Ltp", a.Ltp},   {"Wid", a.Wid},   {"Attr", a.Attr}};
}

Json ToJson(const TJwwEntLine& e) {
  return {{"att", Att(e.att)}, {"CrvNo", e.CrvNo}, {"x1", e.x1},
          {"y1", e.y1},        {"x2", e.x2},       {"y2", e.y2}};
}

Json ToJson(const TJwwEntCircle& e) {
  return {{"att", Att(e.att)}, {"cx", e.cx}, {"cy", e.cy}, {"cr", e.cr}};
}

Json ToJson(const TJwwEntArc& e) {
  return {{"att", Att(e.att)}, {"cx", e.cx}, {"cy", e.cy}, {"cr", e.cr},
          {"sa", e.sa},        {"ea", e.ea}, {"he", e.he}, {"ka", e.ka}};
}

Json ToJson(const TJwwEntText& e) {
  return {{"att", Att(e.att)}, {"no", e.no},       {"cc", e.cc},      {"cn", e.cn}, {"mw", e.mw},
          {"mh", e.mh},        {"md", e.md},       {"x1", e.x1},      {"y1", e.y1}, {"x2", e.x2},
          {"y2", e.y2},        {"fo", Text(e.fo)}, {"st", Text(e.st)}};
}

Json ToJson(const TJwwEntPnt& e) { return {{"att", Att(e.att)}, {"px", e.px}, {"py", e.py}}; }

Json ToJson(const TJwwEntMark& e) {
  return {{"att", Att(e.att)}, {"px", e.px},   {"py", e.py},
          {"bai", e.bai},      {"ang", e.ang}, {"cod", e.cod}};
}

Json ToJson(const TJwwEntDim& e) {
  return {{"att", Att(e.att)}, {"lin", ToJson(e.lin)}, {"txt", ToJson(e.txt)}};
}

Json ToJson(const TJwwEntBlk& e) {
  return {{"att", Att(e.att)}, {"px", e.px}, {"py", e.py}, {"nam", Text(e.nam)}};
}

Json ToJson(const TJwwEntSld2& e) {
  return {{"att", Att(e.att)}, {"Color", e.Color}, {"x1", e.x1},
          {"y1", e.y1},        {"x2", e.x2},       {"y2", e.y2}};
}

Json ToJson(const TJwwEntSld3& e) {
  return {{"att", Att(e.att)}, {"Color", e.Color}, {"x1", e.x1}, {"y1", e.y1},
          {"x2", e.x2},        {"y2", e.y2},       {"x3", e.x3}, {"y3", e.y3}};
}

Json ToJson(const TJwwEntSld4& e) {
  return {{"att", Att(e.att)}, {"Color", e.Color}, {"x1", e.x1}, {"y1", e.y1}, {"x2", e.x2},
          {"y2", e.y2},        {"x3", e.x3},       {"y3", e.y3}, {"x4", e.x4}, {"y4", e.y4}};
}

Json ToJson(const TJwwEntSldC& e) {
  return {{"att", Att(e.att)}, {"Color", e.Color}, {"cx", e.cx}, {"cy", e.cy}, {"cr", e.cr},
          {"he", e.he},        {"ka", e.ka},       {"sa", e.sa}, {"da", e.da}, {"fl", e.fl}};
}

Json ToJson(const TJwwEntSldD& e) {
  return {{"att", Att(e.att)}, {"Color", e.Color}, {"cx", e.cx}, {"cy", e.cy}, {"cr", e.cr},
          {"he", e.he},        {"ka", e.ka},       {"sa", e.sa}, {"da", e.da}, {"ri", e.ri}};
}

Json ToJson(const TJwwPLine& e) { return {{"x1", e.x1}, {"y1", e.y1}, {"x2", e.x2}, {"y2", e.y2}}; }

Json ToJson(const TJwwEntNo& e) { return {{"yn", e.yn}, {"no", e.no}}; }

// Each record by its type.
constexpr auto kToJson = [](const auto& record) { return ToJson(record); };

// The valid entries of arr: the first count, never past its end.
template <typename Array, typename F>
Json Valid(const Array& arr, Integer count, F to_json) {
  Json out = Json::array();
  const std::size_t n = count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), arr.size());
  for (std::size_t i = 0; i < n; ++i) out.push_back(to_json(arr[i]));
  return out;
}

template <typename T>
Json Plain(const std::vector<T>& arr) {
  Json out = Json::array();
  for (const T& v : arr) out.push_back(v);
  return out;
}

Json Texts(const std::vector<std::u16string>& arr) {
  Json out = Json::array();
  for (const auto& s : arr) out.push_back(Text(s));
  return out;
}

// An array of records or an object keyed by number: one entry per line.
bool AllStructured(const Json& j) {
  return j.is_structured() && !j.empty() &&
         std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_structured(); });
}

std::string Compact(const Json& j) {
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

nlohmann::ordered_json DrawingToJson(const TJGdata& jg) {
  Json j;
  j["MojiCode"] = jg.MojiCode;
  j["Jikukaku"] = jg.Jikukaku;
  j["ZumenFile"] = Text(jg.ZumenFile);
  j["LGrpScale"] = Json(jg.LGrpScale);
  j["ZumenXsize"] = jg.ZumenXsize;
  j["ZumenYsize"] = jg.ZumenYsize;
  Json mojisyu = Json::array();
  for (std::size_t k = 1; k <= 10; ++k) {
    const TJwwMojisyu& m = jg.Mojisyu[k];
    mojisyu.push_back({{"mw", m.mw}, {"mh", m.mh}, {"md", m.md}, {"mc", m.mc}});
  }
  j["Mojisyu"] = mojisyu;
  j["RGB"] = Json(std::vector<Integer>(jg.RGB.begin() + 1, jg.RGB.end()));
  j["Zusun"] = jg.Zusun;
  j["AreaX1"] = jg.AreaX1;
  j["AreaY1"] = jg.AreaY1;
  j["AreaX2"] = jg.AreaX2;
  j["AreaY2"] = jg.AreaY2;
  j["CurLGrp"] = jg.CurLGrp;
  j["CurLay"] = jg.CurLay;
  j["CurCol"] = jg.CurCol;
  j["CurLtp"] = jg.CurLtp;
  j["CurWid"] = jg.CurWid;
  j["CurMjs"] = jg.CurMjs;
  j["CurMjsW"] = jg.CurMjsW;
  j["CurMjsH"] = jg.CurMjsH;
  j["CurMjsD"] = jg.CurMjsD;
  j["CurMjsC"] = jg.CurMjsC;
  j["CurFont"] = Text(jg.CurFont);
  Json points = Json::object();
  for (std::size_t k = 0; k < jg.IPoints.size(); ++k) {
    const TJwwIndPoint& p = jg.IPoints[k];
    if (!p.flg) continue;
    points[std::to_string(k)] = {{"flg", p.flg}, {"x", p.x}, {"y", p.y}, {"sta", p.sta}};
  }
  j["IPoints"] = points;
  j["IPointN"] = jg.IPointN;
  j["WidF"] = jg.WidF;
  j["LGrpStat"] = Plain(jg.LGrpStat);
  j["LGrpName"] = Texts(jg.LGrpName);
  j["LayStat"] = Plain(jg.LayStat);
  j["LayName"] = Texts(jg.LayName);
  j["EntN"] = jg.EntN;
  j["EntNo"] = Valid(jg.EntNo, jg.EntN, kToJson);
  j["EntLineN"] = jg.EntLineN;
  j["EntLine"] = Valid(jg.EntLine, jg.EntLineN, kToJson);
  j["EntSunLine"] = ToJson(jg.EntSunLine);
  j["EntCircN"] = jg.EntCircN;
  j["EntCirc"] = Valid(jg.EntCirc, jg.EntCircN, kToJson);
  j["EntArcN"] = jg.EntArcN;
  j["EntArc"] = Valid(jg.EntArc, jg.EntArcN, kToJson);
  j["EntTextN"] = jg.EntTextN;
  j["EntText"] = Valid(jg.EntText, jg.EntTextN, kToJson);
  j["EntPntN"] = jg.EntPntN;
  j["EntPnt"] = Valid(jg.EntPnt, jg.EntPntN, kToJson);
  j["EntMarkN"] = jg.EntMarkN;
  j["EntMark"] = Valid(jg.EntMark, jg.EntMarkN, kToJson);
  j["EntDimN"] = jg.EntDimN;
  j["EntDim"] = Valid(jg.EntDim, jg.EntDimN, kToJson);
  j["EntBlkN"] = jg.EntBlkN;
  j["EntBlk"] = Valid(jg.EntBlk, jg.EntBlkN, kToJson);
  j["EntSld2N"] = jg.EntSld2N;
  j["EntSld2"] = Valid(jg.EntSld2, jg.EntSld2N, kToJson);
  j["EntSld3N"] = jg.EntSld3N;
  j["EntSld3"] = Valid(jg.EntSld3, jg.EntSld3N, kToJson);
  j["EntSld4N"] = jg.EntSld4N;
  j["EntSld4"] = Valid(jg.EntSld4, jg.EntSld4N, kToJson);
  j["EntSldCN"] = jg.EntSldCN;
  j["EntSldC"] = Valid(jg.EntSldC, jg.EntSldCN, kToJson);
  j["EntSldEN"] = jg.EntSldEN;
  j["EntSldE"] = Valid(jg.EntSldE, jg.EntSldEN, kToJson);
  j["EntSldON"] = jg.EntSldON;
  j["EntSldO"] = Valid(jg.EntSldO, jg.EntSldON, kToJson);
  j["EntSldGN"] = jg.EntSldGN;
  j["EntSldG"] = Valid(jg.EntSldG, jg.EntSldGN, kToJson);
  j["t_MemN"] = jg.t_MemN;
  j["t_Mem"] = Valid(jg.t_Mem, jg.t_MemN, Text);
  j["t_PLineN"] = jg.t_PLineN;
  j["t_PLine"] = Valid(jg.t_PLine, jg.t_PLineN, kToJson);
  j["aCol"] = jg.aCol;
  j["aSCol"] = jg.aSCol;
  return j;
}

nlohmann::ordered_json EntityToJson(const TJGdata& jg, const TJwwEntNo& en) {
  Json out;
  jg.VisitEntity(en, [&out](EntKind, const auto& record) { out = ToJson(record); });
  return out;
}

std::string FormatJson(const nlohmann::ordered_json& j) {
  if (!j.is_object()) return Compact(j) + "\n";
  std::string out = "{\n";
  std::size_t i = 0;
  for (auto it = j.begin(); it != j.end(); ++it, ++i) {
    out += "  " + Compact(Json(it.key())) + ": ";
    const Json& v = it.value();
    if (!AllStructured(v)) {
      out += Compact(v);
    } else if (v.is_array()) {
      out += "[\n";
      for (std::size_t k = 0; k < v.size(); ++k) {
        out += "    " + Compact(v[k]) + (k + 1 < v.size() ? ",\n" : "\n");
      }
      out += "  ]";
    } else {
      out += "{\n";
      std::size_t k = 0;
      for (auto m = v.begin(); m != v.end(); ++m, ++k) {
        out += "    " + Compact(Json(m.key())) + ": " + Compact(m.value()) +
               (k + 1 < v.size() ? ",\n" : "\n");
      }
      out += "  }";
    }
    out += i + 1 < j.size() ? ",\n" : "\n";
  }
  return out + "}\n";
}

}  // namespace jwkeys
