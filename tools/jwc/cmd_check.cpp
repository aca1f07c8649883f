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

int RunCheck(const Words& args, Platform& system, Streams& io) {
  ParsedArgs parsed = ParseArgs(args, {});
  if (parsed.help) {
    io.Out(kCheckHelp);
    return kExitOk;
  }
  if (!parsed.error.empty()) return UsageError(io, "check", parsed.error);
  if (parsed.positional.empty()) return UsageError(io, "check", "missing BAT");
  int rc = kExitOk;
  for (const std::u16string& path : parsed.positional) {
    const std::string name = ToUtf8(path);
    std::string bytes;
    if (path.empty() || !system.FileExists(path) || !system.ReadWholeFile(path, &bytes)) {
      Fail(io, kExitIo, std::string(Say(io, "cannot read ", "読めません: ")) + Quoted(path));
      rc = std::max(rc, kExitIo);
      continue;
    }
    BatHeader header = ReadBatHeader(bytes, system);
    std::vector<BatFinding> findings = CheckBat(header, system);
    for (const BatFinding& f : findings) {
      std::string where = name + (f.line > 0 ? ":" + std::to_string(f.line) : "") + ": ";
      io.Out(where + std::string(Say(io, f.en, f.ja)) + "\n");
    }
    if (findings.empty()) {
      io.Out(name + ": " +
             std::string(Say(io, "no findings (\"", "問題は見つかりませんでした（「")) +
             ToUtf8(header.title) + std::string(Say(io, "\")", "」）")) + "\n");
    } else {
      rc = std::max(rc, 1);
    }
  }
  return rc;
}

}  // namespace jwkeys
