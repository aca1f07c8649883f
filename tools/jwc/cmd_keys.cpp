#include "bat/bat_file.h"
#include "bat/jwkeys_call.h"
#include "myfunc/myfunc.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/file_messages.h"
#include "tools/jwc/keys_trace.h"

namespace jwkeys {

const char kKeysHelp[] =
    "usage: jwc keys [--wait SECONDS] [--] SCRIPT\n"
    "       jwc keys --bat BAT\n"
    "\n"
    "Plays a jwkeys.exe message script with the interpreter jwkeys.exe uses,\n"
    "against a recording stand-in: nothing is pressed and nothing waits.\n"
    "One line per step, fields separated by a tab:\n"
    "  clipboard TEXT         the text of the clipboard escape {X...}\n"
    "  wait SECONDS           the wait before a key group\n"
    "  pause SECONDS          a pause group such as {5}\n"
    "  send GROUP EVENTS      a key group and its key events (d17 = down 17)\n"
    "  fail GROUP EVENTS WHY  a group that failed and why; it sends nothing and\n"
    "                         the script ends there (a character that would press\n"
    "                         a key of the system, such as _ for Sleep, fails)\n"
    "\n"
    "A send line ends with one more key-up of the group's key after the\n"
    "modifiers are released (^V: d17 d86 u86 u17 u86); jwkeys.exe sends it too.\n"
    "--wait takes what jwkeys.exe gets as its second argument and reads it the\n"
    "same way (text that is not a number reads as 0); 0.2 when not given.\n"
    "\n"
    "--bat plays the script of each call of jwkeys.exe in BAT instead, its\n"
    "arguments split as jwkeys.exe splits them: before each, a line\n"
    "  call LINE WAIT REPORT  the BAT's line, the wait and the report flag read\n"
    "                         from the call's second and third arguments\n";

const char kKeysHelpJa[] =
    "使い方: jwc keys [--wait 秒] [--] スクリプト\n"
    "       jwc keys --bat BAT\n"
    "\n"
    "jwkeys.exe に渡すスクリプトを、jwkeys.exe と同じ読み方で読み、押すキーを\n"
    "1 行ずつ表示します。キーは押さず、待ちもしません。各行の項目はタブ区切りです:\n"
    "  clipboard 文字         {X...} でクリップボードに入れる文字\n"
    "  wait 秒                キーのかたまりの前の待ち\n"
    "  pause 秒               {5} などの待ち\n"
    "  send かたまり キー     送るキーのかたまりとキーの動き（d17 は 17 番を押す、\n"
    "                         u17 は離す）\n"
    "  fail かたまり キー     まちがいのあるかたまり。スクリプトはここで終わります\n"
    "\n"
    "send の行の最後には、かたまりのキーをもう一度離す u が 1 つ付きます\n"
    "（^V なら d17 d86 u86 u17 u86 の最後の u86）。jwkeys.exe も同じように送ります。\n"
    "--wait には jwkeys.exe の 2 番目に渡すものを書きます。読み方も同じで、\n"
    "数字として読めないものは 0 です。省略すると 0.2 秒です。\n"
    "\n"
    "--bat では、BAT の中の jwkeys.exe の呼び出しごとに、jwkeys.exe と同じように\n"
    "引数を分けてスクリプトを試します。それぞれの前に次の行を表示します:\n"
    "  call 行 待ち 報告      BAT の行番号と、2 番目と 3 番目の引数から読んだ待ちと\n"
    "                         報告の指定\n";

namespace {

// --bat: the script of every jwkeys.exe call of the BAT at path.
int TraceBatCalls(const std::u16string& path, Platform& system, Streams& io) {
  std::string bytes;
  if (path.empty() || !system.FileExists(path) || !system.ReadWholeFile(path, &bytes)) {
    return Fail(io, kExitIo, CannotRead(system, path));
  }
  bool found = false;
  for (const BatLine& line : ReadBatFile(bytes, system).lines) {
    const JwkeysCall call = FindJwkeysCall(line.text);
    if (!call.found) continue;
    found = true;
    io.Out("call\t" + std::to_string(line.number) + "\t" + Num(call.arguments.key_wait) + "\t" +
           std::to_string(call.arguments.report_flag) + "\n");
    TraceKeyScript(system, call.arguments.script, call.arguments.key_wait, io);
  }
  if (!found) {
    return Fail(
        io, kExitFailed,
        Both("{1} calls no jwkeys.exe", "{1} は jwkeys.exe を呼んでいません", {Quoted(path)}));
  }
  return kExitOk;
}

}  // namespace

int TraceKeys(ParsedArgs& parsed, Platform& system, Streams& io) {
  if (parsed.Has("bat")) {
    if (parsed.Has("wait")) {
      return UsageError(io, "keys",
                        Message{"--bat takes the wait from the BAT, not --wait",
                                "--bat では待ちは BAT から読みます。--wait は使えません"});
    }
    return TraceBatCalls(parsed.positional[0], system, io);
  }
  double wait = parsed.Has("wait") ? StrToFloatZero(parsed.options["wait"]) : 0.2;
  TraceKeyScript(system, parsed.positional[0], wait, io);
  return kExitOk;
}

}  // namespace jwkeys
