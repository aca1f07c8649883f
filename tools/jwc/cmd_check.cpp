#include <algorithm>
#include <filesystem>
#include <system_error>

#include "bat/bat_check.h"
#include "myfunc/myfunc.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/file_messages.h"

namespace jwkeys {

const char kCheckHelp[] =
    "usage: jwc check [--werror] BAT...\n"
    "\n"
    "Reads each transformation BAT as Jw_cad and cmd read it (the memo on its first\n"
    "line, the REM #... directives with menus and their #:N sections, the lines\n"
    "cmd runs) and lists, with line numbers, what makes Jw_cad refuse it or the\n"
    "transformation fail (error) and what works but may surprise (warning):\n"
    "directives Jw_cad does not know, with the nearest it knows; a program beside\n"
    "the BAT called by a bare name without #cd; start without /w; a lone digit\n"
    "before > in a line writing JWC_TEMP.TXT; %1... that nothing gives; goto %1\n"
    "without a label for a menu item; menu items without a section; chained BATs\n"
    "not found; picks out of order; and key groups of jwkeys.exe's script that the\n"
    "key interpreter cannot send.\n"
    "\n"
    "Each finding is one line: FILE:LINE: error|warning: MESSAGE.\n"
    "\n"
    "  --werror   count warnings as errors\n"
    "\n"
    "Exit codes: 0 no errors (warnings alone), 1 an error (or, with --werror, a\n"
    "warning), 2 bad usage, 3 a BAT that cannot be read.\n";

const char kCheckHelpJa[] =
    "使い方: jwc check [--werror] BAT...\n"
    "\n"
    "外部変形の BAT を Jw_cad と cmd と同じように読み（1 行目のメモ、メニューと\n"
    "#:N の区切りを含む REM #... の指定、cmd が実行する行）、Jw_cad が受け付けない\n"
    "ことや変形が失敗する原因（エラー）と、動くけれども驚くかもしれないこと（警告）\n"
    "を行番号付きで表示します: Jw_cad が知らない指定（近い指定を添えます）、#cd\n"
    "なしでフォルダなしの名前で呼ぶ BAT の横のプログラム、/w のない start、\n"
    "JWC_TEMP.TXT に書く行の > の直前の 1 桁の数字、渡らない %1…、メニュー項目の\n"
    "ラベルがない goto %1、区切りのないメニュー項目、見つからない連続実行の BAT、\n"
    "順番の乱れた指示点、jwkeys.exe のスクリプトで送れないキーのまとまり。\n"
    "\n"
    "1 件につき 1 行: ファイル:行: エラー|警告: 内容\n"
    "\n"
    "  --werror   警告もエラーとして数える\n"
    "\n"
    "終了コード: 0 エラーなし（警告だけ）、1 エラーあり（--werror では警告も）、\n"
    "2 使い方のまちがい、3 BAT を読めない。\n";

int CheckBats(ParsedArgs& parsed, Platform& system, Streams& io) {
  const bool werror = parsed.Has("werror");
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
        CheckBat(bat, ec ? path : absolute.u16string(), system);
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
