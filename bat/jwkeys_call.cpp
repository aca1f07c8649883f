/*
 * Finds the first word on a BAT line that ends in jwkeys or jwkeys.exe, in any ASCII case, and
 * reads the arguments after it. The search runs on an upper-cased copy, but the arguments are cut
 * from the line itself, so a script keeps its case.
 */
#include "bat/jwkeys_call.h"

#include "app/command_line.h"
#include "bat/cmd_line.h"

namespace jwkeys {

namespace {

// Where the word that ends at end (exclusive) begins: after a blank, a
// redirection, "@" or the line's start. A quote opening the word belongs to it.
std::size_t WordStart(std::u16string_view s, std::size_t end) {
  bool quoted = false;
  while (end > 0) {
    const char16_t c = s[end - 1];
    if (c == u'"') quoted = !quoted;
    if (!quoted && (IsCmdBlank(c) || c == u'>' || c == u'<' || c == u'@' || c == u'&')) break;
    --end;
  }
  return end;
}

}  // namespace

const char kUnclosedEscapeEn[] =
    "the clipboard escape \"{X\" has no closing \"}\": jwkeys.exe sends nothing for this script";
const char kUnclosedEscapeJa[] =
    "クリップボードに入れる \"{X\" に閉じる \"}\" がありません。このスクリプトでは jwkeys.exe は"
    "何も送りません";

JwkeysCall FindJwkeysCall(std::u16string_view line) {
  JwkeysCall call;
  if (IsCommentLine(line)) return call;
  // Offsets found in u are used on line too, so the upper-casing must keep the length.
  const std::u16string u = UpperAscii(line);
  for (std::size_t p = u.find(u"JWKEYS"); p != std::u16string::npos; p = u.find(u"JWKEYS", p + 1)) {
    std::size_t end = p + 6;
    if (u.compare(end, 4, u".EXE") == 0) end += 4;
    if (end < u.size() && u[end] == u'"') ++end;
    // The name has to end here: in "type jwkeys.txt" end stops at the dot, and the search goes on
    // to the next JWKEYS.
    if (end < u.size() && !IsCmdBlank(u[end])) continue;
    const std::size_t from = WordStart(u, p);
    std::u16string_view folder = std::u16string_view(u).substr(from, p - from);
    if (folder.starts_with(u'"')) folder.remove_prefix(1);
    call.found = true;
    call.beside = folder.empty() || folder == u".\\" || folder == u"./";
    const std::vector<std::u16string> items =
        SplitCommandLine(WithoutRedirections(line.substr(from)));
    call.arguments = ReadRunArguments(items);
    std::size_t after = end;
    while (after < line.size() && IsCmdBlank(line[after])) ++after;
    // Only the first character past the blanks counts; a quote further on leaves this false.
    call.quoted = after < line.size() && line[after] == u'"';
    return call;
  }
  return call;
}

}  // namespace jwkeys
