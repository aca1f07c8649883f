#include "tools/jwc/test_results.h"

#include <charconv>

#include "myfunc/myfunc.h"
#include "svg/xml_escape.h"

namespace jwkeys {

namespace {

std::size_t Count(const std::vector<CaseResult>& results, CaseStatus status) {
  std::size_t n = 0;
  for (const CaseResult& r : results) n += r.status == status;
  return n;
}

// Seconds with three decimals and ".", whatever the locale.
std::string Seconds(double s) {
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, s >= 0 ? s : 0, std::chars_format::fixed, 3);
  return ec == std::errc() ? std::string(buffer, end) : "0.000";
}

std::string Attr(std::string_view name, const std::u16string& value) {
  return " " + std::string(name) + "=\"" + XmlEscape(value, true) + "\"";
}

std::u16string Folder(const std::u16string& path) {
  const std::size_t slash = path.find_last_of(u"\\/");
  return slash == std::u16string::npos ? u"." : path.substr(0, slash);
}

}  // namespace

std::string TestSummary(const std::vector<CaseResult>& results, Lang lang) {
  const std::string passed = std::to_string(Count(results, CaseStatus::kPassed));
  const std::string failed = std::to_string(Count(results, CaseStatus::kFailed));
  const std::size_t broken = Count(results, CaseStatus::kBroken);
  if (lang == Lang::kJapanese) {
    return "成功 " + passed + "、失敗 " + failed +
           (broken ? "、実行できない " + std::to_string(broken) : "") + "\n";
  }
  return passed + " passed, " + failed + " failed" +
         (broken ? ", " + std::to_string(broken) + " could not run" : "") + "\n";
}

int TestExitCode(const std::vector<CaseResult>& results) {
  if (Count(results, CaseStatus::kBroken) > 0) return kExitIo;
  return Count(results, CaseStatus::kFailed) > 0 ? kExitFailed : kExitOk;
}

std::string JUnitXml(const std::vector<CaseResult>& results, std::u16string_view suite) {
  double total = 0;
  for (const CaseResult& r : results) total += r.seconds;
  const std::string counts = " tests=\"" + std::to_string(results.size()) + "\" failures=\"" +
                             std::to_string(Count(results, CaseStatus::kFailed)) + "\" errors=\"" +
                             std::to_string(Count(results, CaseStatus::kBroken)) + "\"";
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<testsuites" + Attr("name", std::u16string(suite)) + counts + " time=\"" +
         Seconds(total) + "\">\n";
  out += "<testsuite" + Attr("name", std::u16string(suite)) + counts + " skipped=\"0\" time=\"" +
         Seconds(total) + "\">\n";
  for (const CaseResult& r : results) {
    out += "<testcase" + Attr("name", r.name) + Attr("classname", Folder(r.path)) +
           Attr("file", r.path) + " time=\"" + Seconds(r.seconds) + "\"";
    if (r.status == CaseStatus::kPassed) {
      out += "/>\n";
      continue;
    }
    const std::u16string report = FromUtf8(r.report);
    const std::u16string first = report.substr(0, report.find(u'\n'));
    const char* element = r.status == CaseStatus::kFailed ? "failure" : "error";
    out += ">\n<" + std::string(element) + Attr("message", first) + ">" + XmlEscape(report, true) +
           "</" + element + ">\n</testcase>\n";
  }
  out += "</testsuite>\n</testsuites>\n";
  return out;
}

}  // namespace jwkeys
