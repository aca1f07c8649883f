// Where jwc's commands write, and the small text helpers they share.
#ifndef JWKEYS_TOOLS_JWC_OUTPUT_H_
#define JWKEYS_TOOLS_JWC_OUTPUT_H_

#include <initializer_list>
#include <string>
#include <string_view>

namespace jwkeys {

// The language of jwc's messages and help.
enum class Lang { kEnglish, kJapanese };

// Standard output and standard error of a command. Both take UTF-8; the
// console side decides how it reaches the terminal (see console.h), tests
// collect it in strings.
class Streams {
 public:
  virtual ~Streams() = default;
  virtual void Out(std::string_view utf8) = 0;
  virtual void Err(std::string_view utf8) = 0;

  // The language messages are written in; RunJwc sets it from --lang or the
  // user's interface language.
  Lang lang = Lang::kEnglish;
};

// The message in io's language: en or ja, both UTF-8.
inline std::string_view Say(const Streams& io, std::string_view en, std::string_view ja) {
  return io.lang == Lang::kJapanese ? ja : en;
}

// A message in both languages, made where the language is not known yet
// (the argument parser); Say picks one. Empty when en is.
struct Message {
  std::string en;
  std::string ja;
  bool empty() const { return en.empty(); }
};
inline std::string_view Say(const Streams& io, const Message& m) { return Say(io, m.en, m.ja); }

// pattern with "{1}" ... "{9}" replaced by values[0] ... values[8], so that
// each language writes its whole sentence with the values where its word
// order puts them: Fill("{1} を読めません", {path}). A number without a value
// stays as it is.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);
// The sentence in io's language, filled.
inline std::string Say(const Streams& io, std::string_view en, std::string_view ja,
                       std::initializer_list<std::string_view> values) {
  return Fill(Say(io, en, ja), values);
}
// A message in both languages, each filled with the same values.
inline Message Both(std::string_view en, std::string_view ja,
                    std::initializer_list<std::string_view> values) {
  return Message{Fill(en, values), Fill(ja, values)};
}

// Keeps everything written, for tests.
class StringStreams : public Streams {
 public:
  std::string out;
  std::string err;
  void Out(std::string_view utf8) override { out.append(utf8); }
  void Err(std::string_view utf8) override { err.append(utf8); }
};

// Exit codes, the same for every command; the list of commands (jwc --help)
// states them.
inline constexpr int kExitOk = 0;      // done: no errors found, every case passed, the run done
inline constexpr int kExitFailed = 1;  // done, and what was checked, tested or run failed
inline constexpr int kExitUsage = 2;   // a bad option, argument or value: nothing was done
inline constexpr int kExitIo = 3;      // a file cannot be read or written, or a BAT cannot run here

// x in the exchange file's number form with "." as decimal symbol, whatever
// the user's regional settings say ("0.2", "-1.5", "1E-5").
std::string Num(double x);

// s as UTF-8; characters below U+0020 become "\u001F"-style escapes so that
// a tab or line break cannot split a tab-separated record.
std::string EscapeControls(std::u16string_view s);

// Writes "jwc: " + message + "\n" to standard error: a warning, or why a
// command stops.
void Warn(Streams& io, std::string_view message);
inline void Warn(Streams& io, const Message& m) { Warn(io, Say(io, m)); }

// Warn, then returns code: why the command stops.
inline int Fail(Streams& io, int code, std::string_view message) {
  Warn(io, message);
  return code;
}
inline int Fail(Streams& io, int code, const Message& m) { return Fail(io, code, Say(io, m)); }

// A path for messages: UTF-8, in double quotes.
std::string Quoted(std::u16string_view path);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_OUTPUT_H_
