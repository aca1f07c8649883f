// Any bytes as a case file of jwc test: no crash, and every case that reads
// without a problem is written and read back to the same case, and written
// again to the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/system_platform.h"
#include "testcase/case_file.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

jwkeys::Platform& Ansi() {
  static std::unique_ptr<jwkeys::Platform> system = jwkeys::MakeSystemPlatform();
  return *system;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace jwkeys;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const CaseRead first = ReadCaseFile(bytes, Ansi());
  int lines = 1;
  for (char c : bytes) lines += c == '\n';
  for (const CaseProblem& p : first.problems) {
    if (p.line < 0 || p.line > lines) Fail("a problem on a line the file does not have");
    if (p.en.empty() || p.ja.empty()) Fail("a problem without its words");
  }
  if (!first.ok()) return 0;
  CaseEncoding used = CaseEncoding::kShiftJis;
  const std::string written = WriteCaseFile(first.test, Ansi(), &used);
  const CaseRead second = ReadCaseFile(written, Ansi());
  if (!second.ok()) Fail("the written case does not read back");
  TestCase expected = first.test;
  expected.encoding = used;
  if (!(second.test == expected)) Fail("the written case reads back different");
  if (WriteCaseFile(second.test, Ansi()) != written) Fail("writing again gives other bytes");
  return 0;
}
