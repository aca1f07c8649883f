#include <algorithm>

#include "myfunc/myfunc.h"
#include "tools/jwc/args.h"
#include "tools/jwc/bat_check.h"
#include "tools/jwc/commands.h"

namespace jwkeys {

const char kCheckHelp[] =
    "usage: jwc check BAT...\n"
    "\n"
    "Reads each transformation BAT as Jw_cad reads it (title, REM #... directives\n"
    "up to REM #e, encoding) and lists, with line numbers, what would make the\n"
    "transformation fail or surprise its user: a BAT Jw_cad does not list, UTF-8\n"
    "without a byte-order mark, JWC_TEMP.TXT or jwkeys.exe used without #cd,\n"
    "start without /w, jwkeys.exe without #hf, a script cmd would change, and\n"
    "key groups the key interpreter cannot send (as 'jwc keys' plays them).\n"
    "\n"
    "Exit codes: 0 nothing found, 1 findings or a BAT that cannot be read,\n"
    "2 bad usage.\n";

const char kCheckHelpJa[] =
    "使い方: jwc check BAT...\n"
    "\n"
    "外部変形の BAT を Jw_cad と同じように読み（タイトル、REM #e までの REM #...\n"
    "の指定、文字コード）、変形がうまくいかない原因や使う人が驚くことを\n"
    "行番号付きで表示します: Jw_cad の一覧に出ない BAT、BOM のない UTF-8、\n"
    "#cd なしで使う JWC_TEMP.TXT や jwkeys.exe、/w のない start、#hf のない\n"
    "jwkeys.exe、cmd が書き換えてしまうスクリプト、送れないキーのまとまり\n"
    "（「jwc keys」と同じように確かめます）。\n"
    "\n"
    "終了コード: 0 問題なし、1 問題あり・BAT を読めない、2 使い方のまちがい。\n";

int RunCheck(const Words& args, Platform& system, Streams& io) {
  ParsedArgs parsed = ParseArgs(args, {});
  if (parsed.help) {
    io.Out(Say(io, kCheckHelp, kCheckHelpJa));
    return kExitOk;
  }
  if (!parsed.error.empty()) return UsageError(io, "check", parsed.error);
  if (parsed.positional.empty())
    return UsageError(io, "check", Message{"missing BAT", "BAT を指定します"});
  int rc = kExitOk;
  for (const std::u16string& path : parsed.positional) {
    const std::string name = ToUtf8(path);
    std::string bytes;
    if (path.empty() || !system.FileExists(path) || !system.ReadWholeFile(path, &bytes)) {
      Fail(io, kExitIo, std::string(Say(io, "cannot read ", "読めません: ")) + Quoted(path));
      rc = std::max(rc, kExitIo);
      continue;
    }
    BatFile header = ReadBatFile(bytes, system);
    std::vector<BatFinding> findings = CheckBat(header, system);
    for (const BatFinding& f : findings) {
      std::string where = name + (f.line > 0 ? ":" + std::to_string(f.line) : "") + ": ";
      io.Out(where + std::string(Say(io, f.en, f.ja)) + "\n");
    }
    if (findings.empty()) {
      io.Out(name + ": " +
             std::string(Say(io, "no findings (\"", "問題は見つかりませんでした（「")) +
             ToUtf8(header.memo) + std::string(Say(io, "\")", "」）")) + "\n");
    } else {
      rc = std::max(rc, 1);
    }
  }
  return rc;
}

}  // namespace jwkeys
