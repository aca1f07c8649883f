// Where jwc's commands write, and the small text helpers they share.
#ifndef JWKEYS_TOOLS_JWC_OUTPUT_H_
#define JWKEYS_TOOLS_JWC_OUTPUT_H_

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

// Keeps everything written, for tests.
class StringStreams : public Streams {
 public:
  std::string out;
  std::string err;
  void Out(std::string_view utf8) override { out.append(utf8); }
  void Err(std::string_view utf8) override { err.append(utf8); }
};

// Exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitIo = 1;     // a missing or unreadable input, an unwritable output
inline constexpr int kExitUsage = 2;  // a bad option, a missing argument, a bad number

// x in the exchange file's number form with "." as decimal symbol, whatever
// the user's regional settings say ("0.2", "-1.5", "1E-5").
std::string Num(double x);

// s as UTF-8; characters below U+0020 become "\u001F"-style escapes so that
// a tab or line break cannot split a tab-separated record.
std::string EscapeControls(std::u16string_view s);

// Writes "jwc: " + message + "\n" to standard error and returns code.
int Fail(Streams& io, int code, std::string_view message);
inline int Fail(Streams& io, int code, const Message& m) { return Fail(io, code, Say(io, m)); }

// A path for messages: UTF-8, in double quotes.
std::string Quoted(std::u16string_view path);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_OUTPUT_H_
