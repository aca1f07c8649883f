#include "jwwgaibu/text_file.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/drawing_input.h"
#include "tools/jwc/file_messages.h"
#include "tools/jwc/info.h"

namespace jwkeys {

const char kInfoHelp[] =
    "usage: jwc info FILE\n"
    "\n"
    "Summarises an exchange file (JWC_TEMP.TXT): its encoding, the drawing\n"
    "file, the number of entities per kind, the indicated points, the layers\n"
    "that carry entities (group and layer as hex digits, then their names),\n"
    "the area of the \"hn\" line and, last, the lines the reader does not\n"
    "take (an unknown code, or too few or too many fields for their code),\n"
    "counted by their first field with the line where each first came.\n"
    "Without a drawing file name (no \"file=\" line: the BAT lacks REM #hf;\n"
    "an empty one: the drawing was never saved) jwkeys looks for the window\n"
    "of an untitled drawing, 無題.\n";

const char kInfoHelpJa[] =
    "使い方: jwc info ファイル\n"
    "\n"
    "交換ファイル（JWC_TEMP.TXT）の概要を表示します: 文字コード、図面のファイル名、\n"
    "図形の種類ごとの数、指示点、図形のあるレイヤ（グループとレイヤを 16 進の\n"
    "数字で、続けてその名前）、\"hn\" の行の範囲、最後に読み込まれなかった行\n"
    "（知らないコードや、コードに合わない数の項目の行）を、先頭の項目ごとに\n"
    "数と最初の行番号で表示します。\n"
    "図面のファイル名がないとき（\"file=\" の行がない: BAT に REM #hf がない。\n"
    "空: 一度も保存していない図面）、jwkeys は無題の図面のウィンドウを探します。\n"
    "表示の項目名は英語のままです。\n";

namespace {

// No NUL byte in the first 4 KiB, unless the file is UTF-16 by its mark.
bool LooksLikeText(std::string_view bytes) {
  const TextEncoding e = DetectEncoding(bytes);
  if (e == TextEncoding::kUtf16LE || e == TextEncoding::kUtf16BE) return true;
  return bytes.substr(0, 4096).find('\0') == std::string_view::npos;
}

}  // namespace

int ShowInfo(ParsedArgs& parsed, Platform& system, Streams& io) {
  // A file that is no text (a picture, a .jww) is refused, not listed as
  // unread lines; any text is summarised, a BAT's lines written back too.
  if (std::string bytes; system.FileExists(parsed.positional[0]) &&
                         system.ReadWholeFile(parsed.positional[0], &bytes) &&
                         !LooksLikeText(bytes)) {
    return Fail(io, kExitIo, NotExchangeFile(parsed.positional[0]));
  }
  TJGdata jg(system);
  std::string encoding;
  if (int rc = LoadDrawing(system, parsed.positional[0], io, jg, &encoding); rc != kExitOk) {
    return rc;
  }
  io.Out(InfoReport(jg, parsed.positional[0], encoding, jg.LastRead()));
  return kExitOk;
}

}  // namespace jwkeys
