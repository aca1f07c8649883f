#include <filesystem>
#include <system_error>

#include "myfunc/myfunc.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/drawing_input.h"

namespace jwkeys {

const char kResaveHelp[] =
    "usage: jwc resave [--polylines] [--override A1,A2,A3,A4,A5,A6,A7,A8] IN OUT\n"
    "\n"
    "Reads the exchange file IN and writes every entity of it to OUT, as a\n"
    "transformation does that calls S_EntAll (S_EntAllp with --polylines:\n"
    "the pieces of each curve as one polyline). OUT takes IN's encoding.\n"
    "--override gives the eight overrides of S_EntAll: layer group, layer,\n"
    "colour, line type, width, text colour, text base point, solid RGB colour;\n"
    "-1 keeps an entity's own value. Without it all eight are -1.\n"
    "OUT is written to a temporary file beside it first and replaced only when\n"
    "writing succeeded. IN is overwritten only when OUT is given as the same\n"
    "path.\n";

const char kResaveHelpJa[] =
    "使い方: jwc resave [--polylines] [--override A1,A2,A3,A4,A5,A6,A7,A8] 入力 出力\n"
    "\n"
    "交換ファイル（入力）を読み、その図形をすべて出力に書きます。S_EntAll を呼ぶ\n"
    "外部変形と同じ書き方です（--polylines のときは S_EntAllp: 曲線の各部分を\n"
    "1 本の連続線にします）。出力の文字コードは入力と同じです。\n"
    "--override には S_EntAll の 8 つの指定をカンマ区切りで書きます: レイヤグループ、\n"
    "レイヤ、線色、線種、線幅、文字の色、文字の基点、ソリッドの RGB の色。\n"
    "-1 はその図形の元の値のままです。省略するとすべて -1 です。\n"
    "出力はまず同じフォルダの一時ファイルに書き、書けたときだけ置き換えます。\n"
    "入力を上書きするのは、出力に同じパスを指定したときだけです。\n";

namespace {

// The file the new content goes to before it replaces out: in out's folder,
// so that the rename stays on one file system.
std::u16string TempPathFor(const std::u16string& out) { return out + u".jwc-tmp"; }

}  // namespace

int ResaveEntities(ParsedArgs& parsed, Platform& system, Streams& io) {
  std::array<std::int32_t, 8> a = {-1, -1, -1, -1, -1, -1, -1, -1};
  if (parsed.Has("override")) {
    auto values = ParseOverrides(parsed.options["override"]);
    if (!values) {
      return UsageError(
          io, "resave",
          Both("--override needs eight whole numbers separated by commas, not {1}",
               "--override には 8 つの整数をカンマで区切って書きます（{1} ではありません）",
               {Quoted(parsed.options["override"])}));
    }
    a = *values;
  }
  const std::u16string& in = parsed.positional[0];
  const std::u16string& out = parsed.positional[1];
  if (int rc = CheckOutput(system, out, io); rc != kExitOk) return rc;

  // A different spelling of IN (a link, "./", another case on Windows) would
  // overwrite the input by accident; only the same path twice is on purpose.
  std::error_code ec;
  if (in != out &&
      std::filesystem::equivalent(std::filesystem::path(in), std::filesystem::path(out), ec) &&
      !ec) {
    return UsageError(
        io, "resave",
        Both("{1} is the input file {2} under another name; give the same path twice to "
             "overwrite it",
             "{1} は入力の {2} と同じファイルです。上書きするときは同じパスを 2 回書きます",
             {Quoted(out), Quoted(in)}));
  }

  TJGdata jg(system);
  if (int rc = LoadDrawing(system, in, io, jg); rc != kExitOk) return rc;
  jg.S_Init();
  // The output is about as long as the input; room for it at once spares
  // the growing buffer's moves and lets large pages back it.
  const auto in_size = std::filesystem::file_size(std::filesystem::path(in), ec);
  if (!ec) jg.ReserveOutput(static_cast<std::size_t>(in_size + in_size / 8));
  if (parsed.Has("polylines")) {
    jg.S_EntAllp(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
  } else {
    jg.S_EntAll(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
  }

  std::u16string temp = TempPathFor(out);
  if (!jg.SaveTempFile(temp)) {
    return FailWrite(system, out, io,
                     Both("the temporary file {1} could not be written; {2} is unchanged",
                          "一時ファイル {1} を書けませんでした。{2} はそのままです",
                          {Quoted(temp), Quoted(out)}));
  }
  if (!system.RenameFile(temp, out)) {
    system.RemoveFile(temp);
    return FailWrite(system, out, io,
                     Both("{1} is unchanged", "{1} はそのままです", {Quoted(out)}));
  }
  return kExitOk;
}

}  // namespace jwkeys
