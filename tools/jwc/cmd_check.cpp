#include <algorithm>
#include <filesystem>
#include <system_error>

#include "bat/bat_check.h"
#include "myfunc/myfunc.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/file_messages.h"

namespace jwkeys {

const char kCheckHelp[] =
    "usage: jwc check [--werror] [--converts-to-sjis] BAT...\n"
    "\n"
    "Reads each transformation BAT as Jw_cad and cmd read it (the memo on its first\n"
    "line, the REM #... directives with menus, their titles and #:N sections, the\n"
    "lines cmd runs, followed once for each menu item through goto, call, exit /b\n"
    "and both ways of an if) and lists, with line numbers, what makes Jw_cad refuse\n"
    "it or the transformation fail (error) and what works but may surprise\n"
    "(warning): directives Jw_cad does not know, with the nearest it knows, and known\n"
    "ones with text after them; #hc with #h0 or without #h1-#h4; a program beside the\n"
    "BAT called by a bare name without #cd; start without /w where the program gets\n"
    "JWC_TEMP.TXT or is the one that could write it; a lone digit, a variable or %N\n"
    "right before > in a line writing JWC_TEMP.TXT; a goto or call to a label the\n"
    "BAT lacks; one item's lines running on into another item's label; %1... that\n"
    "nothing gives; menu items without a section; chained BATs not found; picks out\n"
    "of order; a BAT in UTF-8; and key groups of jwkeys.exe's script that the key\n"
    "interpreter cannot send. Each finding names the menu items that reach it.\n"
    "\n"
    "Each finding is one line: FILE:LINE: error|warning: MESSAGE.\n"
    "\n"
    "  --werror             count warnings as errors\n"
    "  --converts-to-sjis   the project converts its BATs to Shift_JIS before it\n"
    "                       ships them: no warning for a BAT in UTF-8\n"
    "\n"
    "Exit codes: 0 no errors (warnings alone), 1 an error (or, with --werror, a\n"
    "warning), 2 bad usage, 3 a BAT that cannot be read.\n";

const char kCheckHelpJa[] =
    "使い方: jwc check [--werror] [--converts-to-sjis] BAT...\n"
    "\n"
    "外部変形の BAT を Jw_cad と cmd と同じように読み（1 行目のメモ、メニューとその\n"
    "タイトル・#:N の区切りを含む REM #... の指定、cmd が実行する行。行はメニュー\n"
    "項目ごとに goto・call・exit /b・if の両方の分かれ道をたどります）、Jw_cad が\n"
    "受け付けないことや変形が失敗する原因（エラー）と、動くけれども驚くかもしれない\n"
    "こと（警告）を行番号付きで表示します: Jw_cad が知らない指定（近い指定を添え\n"
    "ます）と後ろに文字が続く指定、#h0 と一緒の #hc や #h1～#h4 のない #hc、#cd\n"
    "なしでフォルダなしの名前で呼ぶ BAT の横のプログラム、JWC_TEMP.TXT を渡す\n"
    "プログラムやそれを書けるただ 1 つのプログラムを /w なしで起動する start、\n"
    "JWC_TEMP.TXT に書く行の > の直前の 1 桁の数字・変数・%N、BAT にないラベルへの\n"
    "goto や call、次の項目のラベルへそのまま続く項目の処理、渡らない %1…、区切り\n"
    "のないメニュー項目、見つからない連続実行の BAT、順番の乱れた指示点、UTF-8 の\n"
    "BAT、jwkeys.exe のスクリプトで送れないキーのまとまり。どの項目で起きるかも\n"
    "示します。\n"
    "\n"
    "1 件につき 1 行: ファイル:行: エラー|警告: 内容\n"
    "\n"
    "  --werror             警告もエラーとして数える\n"
    "  --converts-to-sjis   配布の前に BAT を Shift_JIS に変換するプロジェクト用:\n"
    "                       UTF-8 の BAT を警告しない\n"
    "\n"
    "終了コード: 0 エラーなし（警告だけ）、1 エラーあり（--werror では警告も）、\n"
    "2 使い方のまちがい、3 BAT を読めない。\n";

int CheckBats(ParsedArgs& parsed, Platform& system, Streams& io) {
  const bool werror = parsed.Has("werror");
  BatCheckOptions options;
  options.converted_to_shift_jis = parsed.Has("converts-to-sjis");
  int rc = kExitOk;
  for (const std::u16string& path : parsed.positional) {
    const std::string name = ToUtf8(path);
    std::string bytes;
    if (path.empty() || !system.FileExists(path) || !system.ReadWholeFile(path, &bytes)) {
      Fail(io, kExitIo, CannotRead(system, path));
      rc = std::max(rc, kExitIo);
      continue;
    }
    // Chained BATs are looked for in the folders above the BAT's.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    const BatFile bat = ReadBatFile(bytes, system);
    const std::vector<BatFinding> findings =
        CheckBat(bat, ec ? path : absolute.u16string(), system, options);
    for (const BatFinding& f : findings) {
      const bool error = f.level == BatFinding::Level::kError;
      if (error || werror) rc = std::max(rc, kExitFailed);
      const std::string where = f.line > 0 ? name + ":" + std::to_string(f.line) : name;
      const std::string what(Say(io, f.en, f.ja));
      io.Out(error ? Say(io, "{1}: error: {2}\n", "{1}: エラー: {2}\n", {where, what})
                   : Say(io, "{1}: warning: {2}\n", "{1}: 警告: {2}\n", {where, what}));
    }
    if (findings.empty()) {
      io.Out(Say(io, "{1}: no findings (\"{2}\")\n", "{1}: 問題は見つかりませんでした（「{2}」）\n",
                 {name, ToUtf8(bat.memo)}));
    }
  }
  return rc;
}

}  // namespace jwkeys
