// A case of "jwc test": one run of a transformation with the choices a
// person makes in Jw_cad, and what must come out of it, as a plain text
// file a person writes by hand and reads in a diff.
//
// One "key: value" a line; blank lines and lines starting with "#" are
// left alone. A value is taken without the blanks around it; written in
// double quotes ("" for a quote inside) it is taken as it stands. The
// drawing keys take a file name beside the case, or, with nothing after the
// colon, the lines below that start with "|" (the "|" and one blank after
// it removed): the drawing itself. The file is Shift_JIS, or UTF-8 with a
// byte-order mark; lines end in CR LF or LF. kCaseKeys lists the keys.
#ifndef JWKEYS_TESTCASE_CASE_FILE_H_
#define JWKEYS_TESTCASE_CASE_FILE_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/platform.h"

namespace jwkeys {

// A drawing of a case: a file named relative to the case's folder, or the
// exchange-file lines written in the case.
struct CaseDrawing {
  std::u16string file;
  std::vector<std::u16string> lines;
  bool written_in = false;  // lines, not file
  bool operator==(const CaseDrawing&) const = default;
};

struct CasePoint {
  double x = 0, y = 0;
  bool operator==(const CasePoint&) const = default;
};

struct CaseArea {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const CaseArea&) const = default;
};

// How the run ends as Jw_cad sees it.
enum class CaseOutcome {
  kDone,    // the lines are taken
  kNotRun,  // "hq" left: 未実行, nothing changes
  kError,   // an "he" line: its message, nothing changes
};

enum class CaseEncoding { kShiftJis, kUtf8Bom };

struct TestCase {
  std::vector<std::u16string> comments;  // the "#" lines before the first key, without "#"
  // --- The run --------------------------------------------------------------
  std::u16string bat;                   // relative to the case's folder
  CaseDrawing before;                   // the drawing the run starts from
  std::vector<int> menus;               // menu items, 1 for the first, in order
  std::vector<CasePoint> points;        // picked points, in order
  std::vector<std::u16string> options;  // start-up options, in order
  std::optional<CaseArea> area;         // select only what lies inside
  std::optional<std::u16string> name;   // the drawing's path for "file="
  std::optional<double> tolerance;      // of the drawing comparison, in drawing units
  std::optional<double> timeout;        // seconds
  // --- What must come out: each is checked when given -------------------------
  CaseOutcome outcome = CaseOutcome::kDone;
  std::optional<std::u16string> error;                 // the "he" message (outcome kError)
  std::optional<CaseDrawing> after;                    // the drawing after (outcome kDone)
  std::optional<std::vector<std::u16string>> notices;  // "h#" lines
  std::optional<std::vector<std::u16string>> keys;     // what jwkeys.exe sends
  std::optional<std::vector<std::u16string>> chain;    // the BATs run after the first
  CaseEncoding encoding = CaseEncoding::kShiftJis;     // as read; how to write
  bool operator==(const TestCase&) const = default;
};

// What a key takes, for the reader and the guides.
enum class CaseValue { kText, kDrawing, kMenu, kPoint, kArea, kNumber, kOutcome, kList };

// Where a key's value goes in a TestCase: the member it sets, or adds to
// when the key repeats. The reader stores each key by this alone.
using CaseMember =
    std::variant<std::u16string TestCase::*, std::vector<std::u16string> TestCase::*,
                 std::optional<std::u16string> TestCase::*, CaseDrawing TestCase::*,
                 std::optional<CaseDrawing> TestCase::*, std::vector<int> TestCase::*,
                 std::vector<CasePoint> TestCase::*, std::optional<CaseArea> TestCase::*,
                 std::optional<double> TestCase::*, CaseOutcome TestCase::*,
                 std::optional<std::vector<std::u16string>> TestCase::*>;

struct CaseKey {
  std::string_view name;
  CaseValue value;
  CaseMember member;
  bool repeats;              // given once per item, in order
  bool expected;             // part of what must come out
  int least = 0;             // kNumber: the smallest value taken
  bool above_least = false;  // kNumber: the least itself is not taken
};

inline constexpr std::array<CaseKey, 15> kCaseKeys = {{
    {"bat", CaseValue::kText, &TestCase::bat, false, false},
    {"before", CaseValue::kDrawing, &TestCase::before, false, false},
    {"menu", CaseValue::kMenu, &TestCase::menus, true, false},
    {"point", CaseValue::kPoint, &TestCase::points, true, false},
    {"option", CaseValue::kText, &TestCase::options, true, false},
    {"area", CaseValue::kArea, &TestCase::area, false, false},
    {"name", CaseValue::kText, &TestCase::name, false, false},
    {"tolerance", CaseValue::kNumber, &TestCase::tolerance, false, false, 0, false},
    {"timeout", CaseValue::kNumber, &TestCase::timeout, false, false, 0, true},
    {"outcome", CaseValue::kOutcome, &TestCase::outcome, false, true},
    {"error", CaseValue::kText, &TestCase::error, false, true},
    {"after", CaseValue::kDrawing, &TestCase::after, false, true},
    {"notice", CaseValue::kList, &TestCase::notices, true, true},
    {"keys", CaseValue::kList, &TestCase::keys, true, true},
    {"chain", CaseValue::kList, &TestCase::chain, true, true},
}};

// The word of a list key that says "none, and check that": "notice: none".
// A text "none" is written in quotes.
inline constexpr std::string_view kNoneWord = "none";

// The outcome words: "done", "not-run", "error".
std::string_view OutcomeWord(CaseOutcome outcome);

// Something wrong in a case file, in both languages. line counts from 1; 0
// for the file as a whole.
struct CaseProblem {
  int line = 0;
  std::string en;
  std::string ja;
};

struct CaseRead {
  TestCase test;
  std::vector<CaseProblem> problems;  // empty when the case can be run
  bool ok() const { return problems.empty(); }
};

// Reads a case file's bytes; ansi decodes Shift_JIS (code page 932). Every
// problem is listed with its line: an unknown key, a key given twice that
// is given once, a value that is not what its key takes, a missing "bat" or
// "before", an "after" with an outcome other than done, an "error" with
// one other than error, "|" lines that follow no drawing key, and a file in
// UTF-16 or in UTF-8 without its mark. Never throws for any bytes.
CaseRead ReadCaseFile(std::string_view bytes, Platform& ansi);

// The case as a file ReadCaseFile reads back to an equal TestCase: the
// comments, then the keys in kCaseKeys's order, CR LF after every line, in
// test.encoding; Shift_JIS falls back to UTF-8 with its mark when a text
// has a character Shift_JIS lacks, or when the Shift_JIS bytes would read
// as UTF-8 (LooksLikeUtf8WithoutMark). *used (optional) receives the encoding
// written. Numbers are written in their shortest form that reads back
// exactly.
std::string WriteCaseFile(const TestCase& test, Platform& ansi, CaseEncoding* used = nullptr);

}  // namespace jwkeys

#endif  // JWKEYS_TESTCASE_CASE_FILE_H_
