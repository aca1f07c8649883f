#include "tools/jwc/keys_trace.h"

#include <gtest/gtest.h>

#include "platform/fake/recording_platform.h"

namespace jwkeys {
namespace {

TEST(JwcKeysTraceTest, OneLinePerStep) {
  struct Case {
    std::u16string script;
    double wait;
    std::string out;
  };
  const Case cases[] = {
      {u"^c", 0.2, "wait\t0.2\nsend\t^c\td17 d67 u67 u17 u67\n"},
      {u"{X東京}{ENTER}", 0.5,
       "wait\t0.5\nclipboard\t東京\nsend\t^V\td17 d86 u86 u17 u86\n"
       "wait\t0.5\nsend\t{ENTER}\td13 u13 u13\n"},
      // A pause waits only its own time; a repeat sends the group again.
      {u"{5}{TAB 2}", 0,
       "pause\t0.5\nwait\t0\nsend\t{TAB}\td9 u9 u9\nwait\t0\nsend\t{TAB}\td9 u9 u9\n"},
      // A modifier at the end takes in U+0000, shown escaped.
      {u"^", -1, "wait\t-1\nsend\t^\\u0000\td17 d0 u0 u17 u0\n"},
      // A failing group ends the script: x is never played.
      {u"{}x", 0.2, "wait\t0.2\nfail\t{}\t\tempty key name {}\n"},
      // A character that would press a key of the system is refused, and
      // its group sends nothing: not even the Ctrl before it.
      {u"a^_b", 0,
       "wait\t0\nsend\ta\td65 u65 u65\nwait\t0\nfail\t^_\t\t\"_\" (U+005F) has no key name "
       "and would press key 95 (Sleep): refused; send it with {X…}\n"},
      {u"{TAB 0}", 0.2, ""},
  };
  for (const Case& c : cases) {
    RecordingPlatform text;
    StringStreams io;
    TraceKeyScript(text, c.script, c.wait, io);
    EXPECT_EQ(io.out, c.out);
    EXPECT_EQ(io.err, "");
  }
}

TEST(JwcKeysTraceTest, RefusedCharacterInJapanese) {
  RecordingPlatform text;
  StringStreams io;
  io.lang = Lang::kJapanese;
  TraceKeyScript(text, u"ン", 0.2, io);
  EXPECT_EQ(io.out,
            "wait\t0.2\nfail\tン\t\t\"ン\" (U+30F3) にはキーの名前がなく、キー番号 243（日本語 IME "
            "のキー（英数、かな、半角/全角など））が押されてしまうので送りません。{X…} "
            "で送ってください\n");
}

TEST(JwcKeysTraceTest, UnclosedClipboardEscapePlaysNothingAndSaysSo) {
  RecordingPlatform text;
  StringStreams io;
  TraceKeyScript(text, u"ab{Xcd", 0.2, io);
  EXPECT_EQ(io.out, "");
  EXPECT_EQ(io.err,
            "jwc: the clipboard escape \"{X\" has no closing \"}\": jwkeys.exe sends nothing for "
            "this script\n");
  StringStreams ja;
  ja.lang = Lang::kJapanese;
  TraceKeyScript(text, u"ab{Xcd", 0.2, ja);
  EXPECT_EQ(ja.out, "");
  EXPECT_EQ(ja.err,
            "jwc: クリップボードに入れる \"{X\" に閉じる \"}\" がありません。このスクリプトでは "
            "jwkeys.exe は何も送りません\n");
}

}  // namespace
}  // namespace jwkeys
