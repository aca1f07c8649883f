#include "myfunc/myfunc.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/keys_trace.h"

namespace jwkeys {

const char kKeysHelp[] =
    "usage: jwc keys [--wait SECONDS] [--] SCRIPT\n"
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
    "same way (text that is not a number reads as 0); 0.2 when not given.\n";

const char kKeysHelpJa[] =
    "使い方: jwc keys [--wait 秒] [--] スクリプト\n"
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
    "数字として読めないものは 0 です。省略すると 0.2 秒です。\n";

int TraceKeys(ParsedArgs& parsed, Platform& system, Streams& io) {
  double wait = parsed.Has("wait") ? StrToFloatZero(parsed.options["wait"]) : 0.2;
  TraceKeyScript(system, parsed.positional[0], wait, io);
  return kExitOk;
}

}  // namespace jwkeys
