#include "tools/jwc/commands.h"

#include <optional>

#include "myfunc/myfunc.h"
#include "tools/jwc/args.h"

namespace jwkeys {

namespace {

constexpr char kHelp[] =
    "usage: jwc COMMAND [OPTIONS] ARGS...\n"
    "\n"
    "A companion for authors of Jw_cad external transformations.\n"
    "\n"
    "commands:\n"
    "  keys [--wait SECONDS] SCRIPT   dry run of a jwkeys.exe message script\n"
    "  info FILE                      summary of an exchange file (JWC_TEMP.TXT)\n"
    "  dump FILE                      the drawing model of an exchange file as JSON\n"
    "  resave [--polylines] [--override A1,...,A8] IN OUT\n"
    "                                 read IN and write all its entities to OUT\n"
    "  svg IN OUT                     draw an exchange file as SVG\n"
    "  check BAT...                   check transformation BATs for what Jw_cad trips on\n"
    "  run [OPTIONS] BAT DRAWING      run a transformation BAT as Jw_cad would\n"
    "  test [OPTIONS] [PATH...]       run a transformation's cases and compare the outcome\n"
    "  --version                      the version of jwc\n"
    "\n"
    "Every command takes --lang ja|en, the language of messages and help\n"
    "(by default the user's interface language).\n"
    "'jwc COMMAND --help' (or -h, /?) describes one command. Exit codes: 0 done,\n"
    "1 a file could not be read or written, 2 bad usage.\n";

constexpr char kHelpJa[] =
    "使い方: jwc コマンド [オプション] 引数...\n"
    "\n"
    "Jw_cad の外部変形を作る人のための、確かめ用のコマンドです。\n"
    "\n"
    "コマンド:\n"
    "  keys [--wait 秒] スクリプト  jwkeys.exe のスクリプトを、キーを押さずに試します\n"
    "  info ファイル                交換ファイル（JWC_TEMP.TXT）の中身の概要を表示します\n"
    "  dump ファイル                交換ファイルの図面データを JSON で表示します\n"
    "  resave [--polylines] [--override A1,...,A8] 入力 出力\n"
    "                               入力を読み、その図形をすべて出力に書き直します\n"
    "  svg 入力 出力                交換ファイルの図面を SVG の絵にします\n"
    "  check BAT...                 外部変形の BAT を Jw_cad のつまずく点について確かめます\n"
    "  run [オプション] BAT 図面    外部変形の BAT を Jw_cad と同じように実行します\n"
    "  test [オプション] [パス...]  外部変形のテストケースを実行して結果を確かめます\n"
    "  --version                    jwc のバージョンを表示します\n"
    "\n"
    "どのコマンドにも --lang ja|en で表示の言語を指定できます\n"
    "（指定しないときは Windows の表示言語に合わせます）。\n"
    "「jwc コマンド --help」（-h、/? でも可）で、コマンドごとの説明を表示します。\n"
    "終了コード: 0 成功、1 ファイルを読めない・書けない、2 使い方のまちがい。\n";

}  // namespace

int UsageError(Streams& io, const std::string& command, const std::string& message) {
  return UsageError(io, command, Message{message, message});
}

int UsageError(Streams& io, const std::string& command, const Message& message) {
  std::string hint = command.empty() ? "jwc --help" : "jwc " + command + " --help";
  return Fail(io, kExitUsage,
              Message{message.en + " (try '" + hint + "')",
                      message.ja + "（「" + hint + "」で使い方を表示します）"});
}

int RunJwc(const Words& given, Platform& system, Streams& io) {
  Words args = given;
  std::optional<Lang> chosen;
  Message lang_error = TakeLangOption(args, &chosen);
  io.lang = chosen.value_or(system.JapaneseUi() ? Lang::kJapanese : Lang::kEnglish);
  if (!lang_error.empty()) return UsageError(io, "", lang_error);
  if (args.empty()) {
    io.Err(Say(io, kHelp, kHelpJa));
    return kExitUsage;
  }
  const std::u16string& command = args[0];
  Words rest(args.begin() + 1, args.end());
  if (command == u"--help" || command == u"-h" || command == u"/?" || command == u"help") {
    io.Out(Say(io, kHelp, kHelpJa));
    return kExitOk;
  }
  if (command == u"keys") return RunKeys(rest, system, io);
  if (command == u"info") return RunInfo(rest, system, io);
  if (command == u"dump") return RunDump(rest, system, io);
  if (command == u"resave") return RunResave(rest, system, io);
  if (command == u"svg") return RunSvg(rest, system, io);
  if (command == u"check") return RunCheck(rest, system, io);
  if (command == u"run") return RunRun(rest, system, io);
  if (command == u"test") return RunTest(rest, system, io);
  return UsageError(io, "",
                    Message{"unknown command " + Quoted(command),
                            Quoted(command) + " というコマンドはありません"});
}

}  // namespace jwkeys
