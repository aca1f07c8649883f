#include "tools/jwc/commands.h"

#include <limits>

#include "myfunc/myfunc.h"
#include "tools/jwc/choice_args.h"

namespace jwkeys {

namespace {

constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

std::vector<OptionSpec> RunOptions() {
  std::vector<OptionSpec> specs = ChoiceOptions();
  specs.insert(
      specs.end(),
      {{"max-chain", true}, {"repeat", true}, {"max-size", true}, {"out", true}, {"svg", true}});
  return specs;
}

std::vector<OptionSpec> TestOptions() {
  std::vector<OptionSpec> specs = ChoiceOptions();
  specs.insert(specs.end(), {{"new", true},
                             {"update", false},
                             {"svg", true},
                             {"junit", true},
                             {"tolerance", true},
                             {"jobs", true, u'j'}});
  return specs;
}

constexpr char kHead[] =
    "usage: jwc COMMAND [OPTIONS] ARGS...\n"
    "\n"
    "A companion for authors of Jw_cad external transformations.\n"
    "\n"
    "commands:\n";

constexpr char kHeadJa[] =
    "使い方: jwc コマンド [オプション] 引数...\n"
    "\n"
    "Jw_cad の外部変形を作る人のための、確かめ用のコマンドです。\n"
    "\n"
    "コマンド:\n";

constexpr char kTail[] =
    "\n"
    "Every command takes --lang ja|en, the language of messages and help\n"
    "(by default the user's interface language).\n"
    "'jwc COMMAND --help' (or -h, /?) describes one command.\n"
    "\n"
    "Exit codes, the same for every command:\n"
    "  0  done: no errors found, every case passed, the transformation done\n"
    "  1  what was checked, tested or run failed\n"
    "  2  bad usage: an unknown option, a missing argument, a bad value;\n"
    "     nothing was done\n"
    "  3  a file could not be read or written, or a BAT could not be run here\n";

constexpr char kTailJa[] =
    "\n"
    "どのコマンドにも --lang ja|en で表示の言語を指定できます\n"
    "（指定しないときは Windows の表示言語に合わせます）。\n"
    "「jwc コマンド --help」（-h、/? でも可）で、コマンドごとの説明を表示します。\n"
    "\n"
    "終了コード（どのコマンドも同じです）:\n"
    "  0  成功: エラーなし、すべてのケースが合格、変形を実行した\n"
    "  1  確かめたもの、テスト、実行した変形が失敗した\n"
    "  2  使い方のまちがい: 知らないオプション、足りない引数、使えない値。\n"
    "     何もしていません\n"
    "  3  ファイルを読めない・書けない、またはここでは BAT を実行できない\n";

// The columns a text takes in a terminal: two for the wide characters of
// Japanese, one for the others.
std::size_t Columns(std::string_view utf8) {
  std::size_t n = 0;
  for (char16_t c : FromUtf8(std::string(utf8))) n += c >= 0x1100 ? 2 : 1;
  return n;
}

// "  SYNOPSIS   SUMMARY", the summary at column; on the next line when the
// synopsis reaches it.
std::string ListLine(std::string_view synopsis, std::string_view summary, std::size_t column) {
  std::string line = "  " + std::string(synopsis);
  const std::size_t used = 2 + Columns(synopsis);
  if (used + 2 > column) {
    line += "\n";
    line.append(column, ' ');
  } else {
    line.append(column - used, ' ');
  }
  return line + std::string(summary) + "\n";
}

}  // namespace

const std::vector<Command>& CommandTable() {
  static const std::vector<Command> table = {
      {"keys",
       "keys [--wait SECONDS] SCRIPT",
       "keys [--wait 秒] スクリプト",
       "dry run of a jwkeys.exe message script",
       "jwkeys.exe のスクリプトを、キーを押さずに試します",
       kKeysHelp,
       kKeysHelpJa,
       {{"wait", true}, {"bat", false}},
       1,
       1,
       {"give the SCRIPT as one argument (in double quotes when it holds a blank)",
        "スクリプトは 1 つの引数にして渡します（空白を含むときは \"\" で囲みます）"},
       TraceKeys},
      {"info",
       "info FILE",
       "info ファイル",
       "summary of an exchange file (JWC_TEMP.TXT)",
       "交換ファイル（JWC_TEMP.TXT）の中身の概要を表示します",
       kInfoHelp,
       kInfoHelpJa,
       {},
       1,
       1,
       {"give exactly one FILE", "ファイルを 1 つ指定します"},
       ShowInfo},
      {"dump",
       "dump FILE",
       "dump ファイル",
       "the drawing model of an exchange file as JSON",
       "交換ファイルの図面データを JSON で表示します",
       kDumpHelp,
       kDumpHelpJa,
       {},
       1,
       1,
       {"give exactly one FILE", "ファイルを 1 つ指定します"},
       DumpModel},
      {"resave",
       "resave [--polylines] [--override A1,...,A8] IN OUT",
       "resave [--polylines] [--override A1,...,A8] 入力 出力",
       "read IN and write all its entities to OUT",
       "入力を読み、その図形をすべて出力に書き直します",
       kResaveHelp,
       kResaveHelpJa,
       {{"polylines", false}, {"override", true}},
       2,
       2,
       {"give IN and OUT", "入力と出力の 2 つを指定します"},
       ResaveEntities},
      {"svg",
       "svg IN OUT",
       "svg 入力 出力",
       "draw an exchange file as SVG",
       "交換ファイルの図面を SVG の絵にします",
       kSvgHelp,
       kSvgHelpJa,
       {},
       2,
       2,
       {"give IN and OUT", "入力と出力の 2 つを指定します"},
       DrawSvg},
      {"diff",
       "diff [OPTIONS] A B",
       "diff [オプション] A B",
       "compare two exchange files as drawings",
       "2 つの交換ファイルを図形として比べます",
       kDiffHelp,
       kDiffHelpJa,
       {{"tolerance", true}, {"svg", true}, {"json", false}},
       2,
       2,
       {"give A and B", "A と B の 2 つを指定します"},
       DiffDrawings},
      {"check",
       "check BAT...",
       "check BAT...",
       "check transformation BATs for what Jw_cad trips on",
       "外部変形の BAT を Jw_cad のつまずく点について確かめます",
       kCheckHelp,
       kCheckHelpJa,
       {{"werror", false}, {"converts-to-sjis", false}},
       1,
       kAny,
       {"missing BAT", "BAT を指定します"},
       CheckBats},
      {"run",
       "run [OPTIONS] BAT DRAWING",
       "run [オプション] BAT 図面",
       "run a transformation BAT as Jw_cad would",
       "外部変形の BAT を Jw_cad と同じように実行します",
       kRunHelp,
       kRunHelpJa,
       RunOptions(),
       2,
       2,
       {"give BAT and DRAWING", "BAT と図面を指定します"},
       RunTransformation},
      {"test",
       "test [OPTIONS] [PATH...]",
       "test [オプション] [パス...]",
       "run a transformation's cases and compare the outcome",
       "外部変形のテストケースを実行して結果を確かめます",
       kTestHelp,
       kTestHelpJa,
       TestOptions(),
       0,
       kAny,
       {},
       RunTestCases},
  };
  return table;
}

const Command* FindCommand(std::u16string_view name) {
  for (const Command& c : CommandTable()) {
    if (FromUtf8(c.name) == name) return &c;
  }
  return nullptr;
}

std::string CommandList(Lang lang) {
  const bool ja = lang == Lang::kJapanese;
  const std::size_t column = ja ? 31 : 33;
  std::string text = ja ? kHeadJa : kHead;
  for (const Command& c : CommandTable()) {
    text += ja ? ListLine(c.synopsis_ja, c.summary_ja, column)
               : ListLine(c.synopsis, c.summary, column);
  }
  text += ja ? ListLine("--version", "jwc のバージョンを表示します", column)
             : ListLine("--version", "the version of jwc", column);
  return text + (ja ? kTailJa : kTail);
}

int UsageError(Streams& io, const std::string& command, const Message& message) {
  const std::string hint = command.empty() ? "jwc --help" : "jwc " + command + " --help";
  return Fail(io, kExitUsage,
              Message{Fill("{1} (try '{2}')", {message.en, hint}),
                      Fill("{1}（「{2}」で使い方を表示します）", {message.ja, hint})});
}

std::optional<int> ParseCommandArgs(const Command& command, const Arguments& args, Streams& io,
                                    ParsedArgs* parsed) {
  *parsed = ParseArgs(args, command.options);
  if (parsed->help) {
    io.Out(Say(io, command.help, command.help_ja));
    return kExitOk;
  }
  if (!parsed->error.empty()) return UsageError(io, command.name, parsed->error);
  const std::size_t n = parsed->positional.size();
  if (n < command.min_args || n > command.max_args) {
    return UsageError(io, command.name, command.wrong_count);
  }
  return std::nullopt;
}

int RunJwc(const Arguments& given, Platform& system, Streams& io) {
  Arguments args = given;
  std::optional<Lang> chosen;
  Message lang_error = TakeLangOption(args, &chosen);
  io.lang = chosen.value_or(system.JapaneseUi() ? Lang::kJapanese : Lang::kEnglish);
  if (!lang_error.empty()) return UsageError(io, "", lang_error);
  if (args.empty()) {
    io.Err(CommandList(io.lang));
    return kExitUsage;
  }
  const std::u16string& name = args[0];
  if (name == u"--help" || name == u"-h" || name == u"/?" || name == u"help") {
    io.Out(CommandList(io.lang));
    return kExitOk;
  }
  const Command* command = FindCommand(name);
  if (command == nullptr) {
    const std::string q = Quoted(name);
    return UsageError(io, "", Both("unknown command {1}", "{1} というコマンドはありません", {q}));
  }
  ParsedArgs parsed;
  if (auto done =
          ParseCommandArgs(*command, Arguments(args.begin() + 1, args.end()), io, &parsed)) {
    return *done;
  }
  return command->handler(parsed, system, io);
}

}  // namespace jwkeys
