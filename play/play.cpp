/*
 * Runs the play one step at a time and ends at the first failure, or when a step names no next
 * BAT. The control path goes from Play to Player::Run, which calls Prepare once and then Step in a
 * loop. Step takes the choices, writes the temp file, runs the BAT and reads the result back, and
 * WriteAfter turns that into a new drawing file. The steps share state through members: current_
 * is the drawing the next step opens, next_ and next_reason_ tell Run what follows, and outcome_
 * gathers the steps and the error. Files set aside during the loop go back after it, in PutBack,
 * before the temporary folder can be removed.
 */
#include "play/play.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>

#include "bat/bat_check.h"
#include "bat/bat_file.h"
#include "jwwgaibu/text_file.h"
#include "myfunc/myfunc.h"
#include "play/choices.h"
#include "play/temp_file.h"
#include "tools/jwc/file_messages.h"

namespace jwkeys {

namespace {

namespace fs = std::filesystem;

std::string U8(const fs::path& p) { return ToUtf8(p.u16string()); }

// Where a user's JWC_TEMP.TXT beside a #cd BAT waits while the play writes
// its own there.
constexpr char16_t kSetAsideName[] = u"JWC_TEMP.TXT.jwc-set-aside";

// A BAT name as written in "h/NAME.BAT": Jw_cad's "\" as a separator too.
fs::path ChainPath(const fs::path& base, std::u16string name) {
  // With base C:/jw, the name sub\A.BAT becomes C:/jw/sub/A.BAT, and a ".." in it is folded away.
  // The result is only text at this point; Step checks that such a file exists.
  for (char16_t& c : name) {
    if (c == u'\\') c = u'/';
  }
  // An absolute name replaces base altogether, as fs::path's operator/ does.
  return (base / fs::path(name)).lexically_normal();
}

// One play, good for a single Run, which moves outcome_ out at its end. The request, platform and
// runner are held by reference, so they must outlive it.
class Player {
 public:
  Player(const PlayRequest& request, Platform& system, BatRunner& runner)
      : request_(request), system_(system), runner_(runner), choices_(request) {}

  // Runs the whole chain and gives back the outcome, also when Prepare already failed.
  PlayOutcome Run();

 private:
  // Stops the play with status and the message.
  void Stop(PlayStatus status, const Message& m) { Stop(status, m.en, m.ja); }
  void Stop(PlayStatus status, std::string en, std::string ja) {
    // The status and message are replaced, not added to, so a second Stop would hide the first
    // reason. A caller returns or leaves its loop straight after one.
    outcome_.status = status;
    outcome_.error = {std::move(en), std::move(ja)};
  }
  // Stops the play before the step begun has run anything: the step is
  // not shown, only why the play stopped.
  bool StopBefore(PlayStatus status, const Message& m) {
    // This destroys the step that Step's local reference names, so the caller must return at once
    // and not touch it again. It also means the steps shown hold no entry for a BAT refused this
    // early.
    outcome_.steps.pop_back();
    Stop(status, m);
    return false;
  }
  bool Prepare();
  // Before the play writes temp beside a BAT (#cd): a file of the user's
  // there is moved aside, to go back after the play (PutBack). False, the
  // play stopped, when it cannot be.
  bool SetAside(const fs::path& temp);
  // Undoes each SetAside that moved a file. It reads outcome_.status, so that must be final when
  // it runs.
  void PutBack();
  // The choices given that no BAT of the play asked for, as a usage error.
  void ChoicesLeft();
  // One BAT run; false when the play stops after it.
  bool Step(const fs::path& bat_path, StepReason reason);
  // Makes the drawing for the next step from the models Step has read: before is edited in place,
  // selection tells what to delete, added holds what the BAT wrote. False when a file could not be
  // written, with the play already stopped.
  bool WriteAfter(TJGdata& before, TJGdata& selection, bool deleted, TJGdata& added,
                  KindCounts* added_counts);

  const PlayRequest& request_;
  Platform& system_;
  BatRunner& runner_;
  // One object serves the whole play, because the choices are used up in order across the chain.
  Choices choices_;
  PlayOutcome outcome_;
  fs::path base_folder_;              // the folder of the BAT chosen first
  fs::path jw_folder_;                // standing for Jw_cad's own
  fs::path current_;                  // the drawing as changed so far
  fs::path next_;                     // the next BAT; empty when none
  DrawingParts parts_;                // the settings the drawing holds lines for
  bool repeats_cut_ = false;          // a step asked to run again past --repeat
  std::set<fs::path> temps_written_;  // JWC_TEMP.TXT the play wrote
  std::vector<std::pair<fs::path, fs::path>> set_aside_;  // a user's file, where it waits
  // Has a meaning only while next_ is not empty.
  StepReason next_reason_ = StepReason::kFirst;
};

// Checks what can be checked before any BAT runs and sets the folders and the first drawing. Each
// failure has already called Stop, so Run can return outcome_ as it is; nothing has been set aside
// by then.
bool Player::Prepare() {
  std::string why;
  // The runner gives one reason text, so it serves for both languages.
  if (!runner_.CanRun(&why)) {
    Stop(PlayStatus::kCannotRun, why, why);
    return false;
  }
  std::string bytes;
  if (!system_.FileExists(request_.drawing) || !system_.ReadWholeFile(request_.drawing, &bytes)) {
    Stop(PlayStatus::kBadInput, CannotRead(system_, request_.drawing));
    return false;
  }
  if (!LooksLikeExchangeFile(bytes)) {
    Stop(PlayStatus::kBadInput, NotExchangeFile(request_.drawing));
    return false;
  }
  // Noted once, from the drawing as given, and handed to FillDrawingFile after each step. The
  // drawings written later are thus filled by what the first one held, not by what the step before
  // wrote.
  ReadTextFileLines(system_, request_.drawing, nullptr,
                    [this](std::u16string_view line) { NoteDrawingPart(line, parts_); });
  std::error_code ec;
  // Chain names are resolved against this folder for the whole play, even when a later BAT lies
  // elsewhere.
  base_folder_ = fs::absolute(fs::path(request_.bat), ec).parent_path();
  if (!request_.jw_folder.empty()) {
    jw_folder_ = fs::path(request_.jw_folder);
  } else {
    // The clock count makes a folder name that differs from run to run, so leftovers of a stopped
    // play are not mixed with this one.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    jw_folder_ = fs::temp_directory_path(ec) / ("jwc-jww-" + std::to_string(stamp));
  }
  fs::create_directories(jw_folder_, ec);
  // Testing for the directory itself covers both cases: a folder that was there already passes,
  // and a plain file of that name or a failed creation does not.
  if (!fs::is_directory(jw_folder_, ec)) {
    const std::string q = Quoted(jw_folder_.u16string());
    Stop(PlayStatus::kIo, Both("cannot make the folder {1}", "フォルダ {1} を作れません", {q}));
    return false;
  }
  current_ = fs::path(request_.drawing);
  return true;
}

// Looks for three things in a fixed order: a file the play wrote, a leftover set-aside file, then
// the user's file. True means that the step may write temp.
bool Player::SetAside(const fs::path& temp) {
  // Without this, a second #cd step in the same folder would take the play's own file for the
  // user's, or would find the set-aside file of the first step and stop.
  if (temps_written_.count(temp) > 0) return true;  // the play's own from a step before
  std::error_code ec;
  const fs::path aside = temp.parent_path() / kSetAsideName;
  // The rename below could replace this older file and lose the user's data, so its presence stops
  // the play before anything is moved.
  if (fs::exists(aside, ec)) {
    // Left by a play that was ended before it could put the file back.
    Stop(PlayStatus::kBadInput,
         Both("{1} holds a JWC_TEMP.TXT a run set aside and could not put back: rename it "
              "JWC_TEMP.TXT again (or delete it) before running",
              "{1} は、実行の間よけておいた JWC_TEMP.TXT を戻せずに残ったものです。実行する前に"
              "名前を JWC_TEMP.TXT に戻すか、削除してください",
              {Quoted(aside.u16string())}));
    return false;
  }
  // With nothing there, nothing is recorded either, and PutBack then leaves the file the play
  // writes where it is.
  if (!fs::exists(temp, ec)) return true;
  fs::rename(temp, aside, ec);
  if (ec) {
    Stop(PlayStatus::kBadInput,
         Both("{1} is beside the BAT, where the run writes JWC_TEMP.TXT (#cd), and cannot be "
              "moved aside for the run ({2}); move it elsewhere first",
              "{1} は BAT と同じフォルダ（#cd で JWC_TEMP.TXT を書く場所）にあり、実行の間よけて"
              "おくことができません（{2}）。先に別の場所へ移してください",
              {Quoted(temp.u16string()), ec.message()}));
    return false;
  }
  // Recorded only once the rename has worked, so PutBack never tries to restore a file that was
  // not moved.
  set_aside_.push_back({temp, aside});
  return true;
}

// Goes through the files moved aside and gives each its old name again, with a note on how that
// went. A failure here adds a note and goes on to the next file; it does not change the status of
// the play.
void Player::PutBack() {
  for (const auto& [temp, aside] : set_aside_) {
    std::error_code ec;
    // After a time-out or an oversized file the BAT's output is what the user will want to see, so
    // it is moved to jw_folder_ first. Run removes that folder only for kDone, so the file
    // outlives the play.
    const bool keep =
        outcome_.status == PlayStatus::kTimedOut || outcome_.status == PlayStatus::kTooLarge;
    const fs::path kept = jw_folder_ / "JWC_TEMP.TXT";
    if (keep && fs::exists(temp, ec)) {
      // The BAT's file, left for a look, goes where Jw_cad's own would be.
      fs::rename(temp, kept, ec);
      // A rename cannot cross file systems, so a copy stands in for it; the remove below then
      // clears the original.
      if (ec) fs::copy_file(temp, kept, fs::copy_options::overwrite_existing, ec);
    }
    // The rename that follows sets ec anew, so a temp that is already gone is no failure. The test
    // after it speaks of the rename alone.
    fs::remove(temp, ec);
    fs::rename(aside, temp, ec);
    const std::string q = Quoted(temp.u16string()), a = Quoted(aside.u16string());
    if (ec) {
      outcome_.notes.push_back(
          {"your " + q + " was set aside as " + a + " for the run and cannot be put back (" +
               ec.message() + "); rename it yourself",
           "BAT の横の " + q + " は実行の間 " + a + " としてよけてありますが、戻せません（" +
               ec.message() + "）。名前を戻してください"});
      continue;
    }
    outcome_.notes.push_back(
        {"the " + q +
             " that was beside the BAT is back as it was (set aside while the run wrote "
             "its own there)",
         "BAT の横にあった " + q +
             " は元どおりです（実行が自分の JWC_TEMP.TXT を書く間よけて"
             "ありました）"});
    if (keep) {
      outcome_.notes.push_back(
          {"the BAT's JWC_TEMP.TXT is kept for a look as " + Quoted(kept.u16string()),
           "BAT の JWC_TEMP.TXT は " + Quoted(kept.u16string()) + " に残してあります"});
    }
  }
  set_aside_.clear();
}

// Choices are used from the front, so those left are the tail of each list. With 7 points given
// and 2 left, the loop starts at index 5 and names the last two.
void Player::ChoicesLeft() {
  std::string left;
  const auto add = [&left](const std::string& choice) {
    left += (left.empty() ? "" : ", ") + choice;
  };
  for (std::size_t i = request_.menus.size() - choices_.MenusLeft(); i < request_.menus.size();
       ++i) {
    add("--menu " + std::to_string(request_.menus[i]));
  }
  for (std::size_t i = request_.points.size() - choices_.PointsLeft(); i < request_.points.size();
       ++i) {
    add("--point " + Num(request_.points[i].x) + "," + Num(request_.points[i].y));
  }
  for (std::size_t i = request_.options.size() - choices_.OptionsLeft();
       i < request_.options.size(); ++i) {
    add("--option " + Quoted(request_.options[i]));
  }
  // Nothing left keeps the status at kDone.
  if (left.empty()) return;
  Stop(PlayStatus::kChoice,
       Both("no BAT of the run asked for {1}; give only the choices it asks for",
            "{1} はこの実行のどの BAT も求めていません。求められる選択だけを指定してください",
            {left}));
}

// Loops until a step fails or names no successor. A repeat goes round without counting towards
// max_chain; a BAT reached by a chain counts, even if it has run before.
PlayOutcome Player::Run() {
  if (!Prepare()) return std::move(outcome_);
  fs::path bat = fs::absolute(fs::path(request_.bat));
  StepReason reason = StepReason::kFirst;
  int chained = 0;  // BATs of the chain run so far, repeats not counted
  int repeats = 0;
  for (;;) {
    if (reason != StepReason::kRepeat) {
      // Tested before the step, so with max_chain 8 the ninth BAT is named in the message but not
      // run. The steps done up to then stay in the outcome.
      if (chained == request_.max_chain) {
        const std::string n = std::to_string(request_.max_chain);
        Stop(PlayStatus::kChainTooLong,
             "the chain goes on past " + n + " BATs (--max-chain) with " + U8(bat.filename()) +
                 "; stopped there",
             "連鎖が " + n + " 個の BAT（--max-chain）を超えて " + U8(bat.filename()) +
                 " へ続くため、そこで止めました");
        break;
      }
      ++chained;
      repeats = 0;
    }
    // Step clears next_ when it begins, so an empty next_ after a true result means that the chain
    // has ended.
    if (!Step(bat, reason)) break;
    if (next_.empty()) break;
    if (next_reason_ == StepReason::kRepeat) ++repeats;
    bat = next_;
    reason = next_reason_;
    (void)repeats;
  }
  // Choices left after runs again that --repeat cut off are theirs.
  if (outcome_.status == PlayStatus::kDone && !repeats_cut_) ChoicesLeft();
  PutBack();
  std::error_code ec;
  if (current_.parent_path() == jw_folder_) fs::remove(current_, ec);
  // The folder standing for Jw_cad's goes when nothing in it needs a look.
  if (request_.jw_folder.empty() && outcome_.status == PlayStatus::kDone) {
    // Comes after PutBack and only for kDone. A folder the caller named in jw_folder is left in
    // place whatever the status.
    fs::remove_all(jw_folder_, ec);
  }
  return std::move(outcome_);
}

// Notes on what the directives of plan leave open, said once per step.
void OpenPointNotes(const BatPlan& plan, const BatChoices& choices, std::vector<PlayNote>& notes) {
  // Zero means there is nothing to say here, while for the group below 0 is itself the value
  // written as #g0.
  if (plan.text_kinds > 0) {
    notes.push_back({"#ht" + std::to_string(plan.text_kinds) +
                         ": it leaves some kinds (blocks, curves, dimensions, solids) alone, but "
                         "which number which is not documented; every kind is written",
                     "#ht" + std::to_string(plan.text_kinds) +
                         ": "
                         "ブロック・曲線・寸法・ソリッドのどれを除くかは番号との対応が資料にありま"
                         "せん。すべて書きます"});
  }
  if (plan.group == 0) {
    notes.push_back(
        {"#g0: Jw_cad selects from the writing layer group only; jwc run selects from "
         "every layer group of the drawing",
         "#g0: Jw_cad は書込みレイヤグループからだけ選びます。jwc run は図面のすべての"
         "レイヤグループから選びます"});
  }
  if (plan.hp) {
    notes.push_back(
        {"#hp: Jw_cad measures from the paper's lower-left corner instead of its "
         "centre; jwc run writes the coordinates as the drawing holds them",
         "#hp: Jw_cad は用紙の中心ではなく左下を基点にします。jwc run は図面の座標のまま"
         "書きます"});
  }
  if (plan.bz) {
    notes.push_back(
        {"#bz: Jw_cad writes the data in drawing dimensions, marked bz; jwc run "
         "converts nothing and writes bz only when the drawing has it",
         "#bz: Jw_cad は図寸でデータを書き bz を付けます。jwc run は換算せず、図面に bz が"
         "あるときだけ書きます"});
  }
  if (plan.zk) {
    notes.push_back(
        {"#zk: Jw_cad writes hzk with its shadow conditions; the drawing holds none, "
         "so nothing is written",
         "#zk: Jw_cad は日影の条件を hzk で書きます。図面にはないので何も書きません"});
  }
  if (plan.zc) {
    notes.push_back(
        {"#zc: the texts' base points (cc) are written as the library's writer puts them",
         "#zc: 文字の基点（cc）はライブラリの書き出しのとおりに書きます"});
  }
  // Only three kinds of pick leave something open; the others pass without a note. For a pick with
  // value 2 and text "ln" the note speaks of "#2ln" and the hpln lines.
  for (const Directive& d : plan.picks) {
    if (d.kind == DirectiveKind::kPointsMany) {
      notes.push_back({"#" + std::to_string(d.value) +
                           "#: how continuous picks end and are numbered is not documented; "
                           "written as hp1, hp2, ... for the points given",
                       "#" + std::to_string(d.value) +
                           "#: 連続指示の終わり方と番号の付け方は資料にありません。指定した点を "
                           "hp1、hp2… と書きます"});
    } else if (d.kind == DirectiveKind::kPick) {
      notes.push_back({"#" + std::to_string(d.value) + ToUtf8(d.text) + ": what the hp" +
                           ToUtf8(d.text) +
                           " lines carry is not documented; the point, then \"hhp\" and the "
                           "nearest entity of that kind",
                       "#" + std::to_string(d.value) + ToUtf8(d.text) + ": hp" + ToUtf8(d.text) +
                           " の行の中身は資料にありません。点、続けて hhp "
                           "とその種類のいちばん近い要素を書きます"});
    } else if (d.kind == DirectiveKind::kPointMinus) {
      notes.push_back({"#" + std::to_string(d.value) +
                           "-: its meaning beyond a point is not documented; written as hp" +
                           std::to_string(d.value) + "-",
                       "#" + std::to_string(d.value) + "-: 点のほかの意味は資料にありません。hp" +
                           std::to_string(d.value) + "- と書きます"});
    }
  }
  // One note for each such directive, so a BAT with two of them gets two.
  for (const Directive& d : plan.options) {
    if (d.kind == DirectiveKind::kOptionAnd || d.kind == DirectiveKind::kFileAnd) {
      notes.push_back({"&&: its meaning is not documented; the answer is passed like #c",
                       "&&: 意味は資料にありません。#c と同じように渡します"});
    }
  }
  (void)choices;
}

std::u16string TempName(const fs::path& folder) { return (folder / "JWC_TEMP.TXT").u16string(); }

// One BAT from reading to result. Refusals before the temp file is written drop the step again,
// while a failure after the BAT has run keeps it, with what is known so far. The order matters:
// menu, plan, choices, temp file, run, read back, new drawing, successor.
bool Player::Step(const fs::path& bat_path, StepReason reason) {
  outcome_.steps.emplace_back();
  PlayStep& step = outcome_.steps.back();
  step.bat = bat_path.u16string();
  step.reason = reason;
  // Cleared first, so that no way out of this method leaves the BAT of the step before as the next
  // one.
  next_.clear();

  // --- The BAT and the choices it asks for ---------------------------------
  std::string bytes;
  if (!system_.FileExists(step.bat) || !system_.ReadWholeFile(step.bat, &bytes)) {
    return StopBefore(PlayStatus::kBadInput, CannotRead(system_, bat_path.u16string()));
  }
  const BatFile bat = ReadBatFile(bytes, system_);
  step.memo = bat.memo;
  step.menu = bat.menu;
  PlayNote error;
  const std::u16string name = bat_path.filename().u16string();
  // The menu item comes first because the plan depends on it: PlanFor and TakeFor both need to
  // know which item was chosen.
  if (!choices_.TakeMenu(bat, name, &step.menu_item, &error)) {
    return StopBefore(PlayStatus::kChoice, {error.en, error.ja});
  }
  const BatPlan plan = PlanFor(bat, step.menu_item);
  BatChoices choices;
  if (!choices_.TakeFor(bat, plan, step.menu_item, name, &choices, &error)) {
    return StopBefore(PlayStatus::kChoice, {error.en, error.ja});
  }
  step.listed = plan.listed;
  step.cd = plan.cd;
  step.points = choices.shown;
  step.args = choices.args;
  step.prompt = plan.prompt;
  for (const std::u16string& a : step.args) {
    // An answer with none of these characters needs no note. The break below keeps it to one note
    // a step, however many answers hold them.
    if (a.find_first_of(u" \t&|<>^(),;=\"") == std::u16string::npos) continue;
    step.notes.push_back(
        {"how Jw_cad passes an answer holding a blank or a cmd sign is not "
         "documented; it reaches the BAT in double quotes",
         "空白や cmd の記号を含む答えを Jw_cad がどう渡すかは資料にありません。"
         "二重引用符で囲んで渡します"});
    break;
  }
  step.selects = plan.selection != 0;
  step.encoding = bat.encoding;
  // Errors found here are recorded but do not stop the step; the BAT is run all the same.
  for (BatFinding& f : CheckBat(bat, step.bat, system_)) {
    if (f.level == BatFinding::Level::kError) step.check_errors.push_back(std::move(f));
  }
  OpenPointNotes(plan, choices, step.notes);
  for (const Directive& d : bat.directives) {
    // Unknown directives are passed over with a note and do not stop the play.
    if (d.kind != DirectiveKind::kUnknown) continue;
    const std::string text = ToUtf8(DirectiveText(bat, d));
    step.notes.push_back(
        {"line " + std::to_string(d.line) + ": \"" + text +
             "\" is no documented directive (see jwc check); left out",
         std::to_string(d.line) + " 行目: 「" + text +
             "」は資料にある指定ではありません（jwc check で確かめられます）。使いません"});
  }

  // --- JWC_TEMP.TXT from the drawing as it is now ---------------------------
  const fs::path folder = plan.cd ? bat_path.parent_path() : jw_folder_;
  step.temp = TempName(folder);
  std::error_code ec;
  // Compares the files themselves, so another spelling of the same path is caught too. A temp file
  // that does not exist yet gives false. This must come before SetAside, which would otherwise
  // move the drawing away.
  if (fs::equivalent(fs::path(step.temp), fs::path(request_.drawing), ec)) {
    return StopBefore(PlayStatus::kOverwrite,
                      Both("{1} would be overwritten by this run; give the drawing another name",
                           "{1} はこの実行で上書きされてしまいます。図面は別の名前にしてください",
                           {Quoted(request_.drawing)}));
  }
  // The same file is read twice: before stays whole as the base of the next drawing, and selection
  // is cut down to what the BAT gets. WriteAfter relies on both numbering their entities alike.
  TJGdata before(system_), selection(system_);
  if (!before.OpenTempFile(current_.u16string()) || !selection.OpenTempFile(current_.u16string())) {
    return StopBefore(PlayStatus::kBadInput, CannotRead(system_, current_.u16string()));
  }
  // Left until the other refusals are past, so that a step refused for them moves no file of the
  // user's. SetAside has given its own reason to Stop, so only the step is dropped here.
  if (plan.cd && !SetAside(fs::path(step.temp))) {
    outcome_.steps.pop_back();
    return false;
  }
  if (plan.selection == 0) {
    // Emptying the order list leaves the rest of the model for the settings lines. An "hd" from
    // such a BAT then deletes nothing, since WriteAfter finds no entity in selection.
    selection.EntN = 0;
  } else if (request_.area) {
    KeepInside(selection, *request_.area);
  }
  TempContent content;
  // The same name goes into the temp file and the window title below.
  content.drawing_name = request_.name ? *request_.name : before.ZumenFile;
  content.file_line = plan.hf;
  content.paper_size = plan.zs;
  content.layers = plan.gn;
  content.entities = plan.selection != 0;
  content.attributes = plan.zz;
  content.widths = plan.zw;
  content.picks = choices.picks;
  selection.MojiCode = bat.encoding == BatEncoding::kUtf8Bom;
  step.selected = FillTempFile(selection, before, content);
  // Noted before the save, so even a file written in part counts as the play's own.
  temps_written_.insert(fs::path(step.temp));
  if (!selection.SaveTempFile(step.temp)) {
    Stop(PlayStatus::kIo, CannotWrite(system_, step.temp));
    return false;
  }

  // --- The BAT ----------------------------------------------------------------
  BatRun run;
  run.bat = step.bat;
  run.args = step.args;
  run.folder = folder.u16string();
  run.temp = step.temp;
  run.window_title = step.title = JwCadTitle(content.drawing_name);
  run.timeout_seconds = request_.timeout;
  step.run = runner_.Run(run);
  // From here on Stop is used without dropping the step, so the outcome shows the run that failed.
  if (!step.run.process.started) {
    Stop(PlayStatus::kCannotRun, step.run.process.error, step.run.process.error);
    return false;
  }
  if (step.run.process.interrupted) {
    Stop(PlayStatus::kInterrupted, "interrupted (Ctrl+C): the BAT was ended",
         "中断しました（Ctrl+C）。BAT を終了しました");
    return false;
  }
  if (step.run.process.timed_out) {
    Stop(PlayStatus::kTimedOut, "the BAT ran past the time limit", "BAT が時間切れになりました");
    return false;
  }

  // --- Reading back -------------------------------------------------------------
  if (const std::uintmax_t size = fs::file_size(fs::path(step.temp), ec);
      !ec && size > request_.max_temp_bytes) {
    const std::string mb = std::to_string(size >> 20),
                      limit = std::to_string(request_.max_temp_bytes >> 20);
    Stop(PlayStatus::kTooLarge,
         "JWC_TEMP.TXT is " + mb + " MB, more than the " + limit +
             " MB jwc run reads back (--max-size); it is left as it is for a look",
         "JWC_TEMP.TXT が " + mb + " MB あり、jwc run が読み戻す " + limit +
             " MB（--max-size）を超えています。調べられるようそのまま残してあります");
    return false;
  }
  // The lines read back go through a file of their own because TJGdata opens files, not lines. It
  // is removed on both ways out.
  const fs::path lines_file = jw_folder_ / "jwc-read.txt";
  bool written = false;
  step.back = ReadTempBackInto(system_, step.temp, lines_file.u16string(), &written);
  TJGdata added(system_);
  // Only a finished read back needs the lines file. For the other outcomes a missing one means
  // nothing, and the switch gives the real reason.
  if (step.back.outcome == ReadBackOutcome::kDone &&
      (!written || !added.OpenTempFile(lines_file.u16string()))) {
    const Message why = CannotWrite(system_, lines_file.u16string());
    fs::remove(lines_file, ec);
    Stop(PlayStatus::kIo, why);
    return false;
  }
  fs::remove(lines_file, ec);
  switch (step.back.outcome) {
    case ReadBackOutcome::kDone:
      break;
    case ReadBackOutcome::kNotRun:
      Stop(PlayStatus::kNotRun, "not executed (hq left)", "未実行（hq のまま）");
      return false;
    case ReadBackOutcome::kError:
      Stop(PlayStatus::kError, ToUtf8(step.back.error), ToUtf8(step.back.error));
      return false;
    case ReadBackOutcome::kMissing:
      Stop(PlayStatus::kMissing, "JWC_TEMP.TXT is gone", "JWC_TEMP.TXT がなくなりました");
      return false;
    case ReadBackOutcome::kUnreadable:
      Stop(PlayStatus::kUnreadable, "JWC_TEMP.TXT cannot be read", "JWC_TEMP.TXT を読めません");
      return false;
  }
  if (step.back.delete_selection) step.deleted = CountKinds(selection);
  if (!WriteAfter(before, selection, step.back.delete_selection, added, &step.added)) return false;

  // --- What comes next ------------------------------------------------------------
  const bool repeat = step.back.repeat || plan.repeat;
  int repeats_done = 0;
  // Counts the repeats at the end of the steps, this one included. With repeat 1 the first run
  // counts 0 and is repeated; the second counts 1 and is not. A step reached by a chain ends the
  // count, so each BAT of the chain starts afresh.
  for (auto it = outcome_.steps.rbegin();
       it != outcome_.steps.rend() && it->reason == StepReason::kRepeat; ++it) {
    ++repeats_done;
  }
  if (repeat && repeats_done < request_.repeat) {
    next_ = bat_path;
    next_reason_ = StepReason::kRepeat;
    return true;
  }
  // The limit is reached, but the play goes on below: a chain named by this BAT is still followed.
  // The flag keeps Run from reporting choices that the repeats cut off might have used.
  if (repeat) {
    repeats_cut_ = true;
    const std::string n = std::to_string(request_.repeat);
    step.notes.push_back(
        {"hr: Jw_cad would start the transformation again; stopped after " + n +
             " repeat(s) (--repeat)",
         "hr: Jw_cad は変形をもう一度始めます。" + n + " 回（--repeat）で止めました"});
  }
  // A name written back by the BAT wins over the one in its header.
  const std::u16string chain = !step.back.chain.empty() ? step.back.chain : plan.chain;
  if (chain.empty()) return true;
  const fs::path target = ChainPath(base_folder_, chain);
  if (!fs::is_regular_file(target, ec)) {
    std::string en = "the chain names " + ToUtf8(chain) + ", not found as \"" + U8(target) +
                     "\" (names are taken from the folder of the BAT chosen first)";
    std::string ja = "連鎖先 " + ToUtf8(chain) + " が \"" + U8(target) +
                     "\" にありません（名前は最初に選んだ BAT のフォルダから見ます）";
    const fs::path beside = ChainPath(bat_path.parent_path(), chain);
    // Only helps the message: the BAT is not run from there. When both folders are the same, there
    // is nothing to add.
    if (beside != target && fs::is_regular_file(beside, ec)) {
      en += "; it is there from the folder of " + U8(bat_path.filename()) +
            ", which Jw_cad does not look in";
      ja += "。" + U8(bat_path.filename()) +
            " のフォルダからは見つかりますが、Jw_cad はそこを見ません";
    }
    Stop(PlayStatus::kChainMissing, en, ja);
    return false;
  }
  next_ = target;
  next_reason_ = step.back.chain.empty() ? StepReason::kChainHeader : StepReason::kChainWritten;
  return true;
}

// The drawing after a step: before without what "hd" deletes, then what
// was added; its settings (file name, scales, text kinds, layers) kept.
bool Player::WriteAfter(TJGdata& before, TJGdata& selection, bool deleted, TJGdata& added,
                        KindCounts* added_counts) {
  if (deleted) {
    // Both models were read from the same file, so an entity is the same
    // entry of the order list in each.
    std::set<std::pair<Integer, Integer>> gone;
    // The kind and number together identify an entity; a number alone could belong to several
    // kinds.
    selection.ForEachEntry([&](const TJwwEntNo& e) { gone.insert({e.yn, e.no}); });
    std::vector<TJwwEntNo> kept;
    before.ForEachEntry([&](const TJwwEntNo& e) {
      if (gone.count({e.yn, e.no}) == 0) kept.push_back(e);
    });
    // There are never more kept entries than there were, so they fit over the old ones. EntN then
    // cuts the list, and the stale entries after it no longer count.
    std::copy(kept.begin(), kept.end(), before.EntNo.begin());
    before.EntN = static_cast<Integer>(kept.size());
  }
  // The base drawing goes into before's buffer first, so the added lines sent below come after its
  // settings and entities.
  FillDrawingFile(before, parts_);
  added.S_Init();
  added.S_EntAllAsStored();
  // Counted as added is what the writer puts out, read again: an entity
  // the library drops as degenerate reaches neither --out nor a picture.
  {
    // t_Mem can be longer than the t_MemN lines in use, so the copy is bounded on both sides.
    const std::vector<std::u16string> lines(
        added.t_Mem.begin(),
        added.t_Mem.begin() + std::clamp<std::ptrdiff_t>(added.t_MemN, 0, std::ssize(added.t_Mem)));
    const std::u16string placed_file = (jw_folder_ / "jwc-added.txt").u16string();
    TJGdata placed(system_);
    const bool read =
        WriteTextFileLines(system_, placed_file, lines) && placed.OpenTempFile(placed_file);
    std::error_code ec;
    fs::remove(fs::path(placed_file), ec);
    if (!read) {
      Stop(PlayStatus::kIo, CannotWrite(system_, placed_file));
      return false;
    }
    *added_counts = CountKinds(placed);
  }
  for (Integer i = 0; i < added.t_MemN; ++i)
    before.SendMem(added.t_Mem[static_cast<std::size_t>(i)]);
  std::error_code ec;
  if (current_.parent_path() == jw_folder_) fs::remove(current_, ec);
  // The step's own count makes the name: the first step writes jwc-drawing-1.txt, the next one
  // jwc-drawing-2.txt. The following step opens this path as its drawing.
  current_ = jw_folder_ / ("jwc-drawing-" + std::to_string(outcome_.steps.size()) + ".txt");
  if (!before.SaveTempFile(current_.u16string())) {
    Stop(PlayStatus::kIo, CannotWrite(system_, current_.u16string()));
    return false;
  }
  // The lines written, not the buffer's length by the block rule.
  const auto written = std::min<std::size_t>(
      static_cast<std::size_t>(std::max<Integer>(before.t_MemN, 0)), before.t_Mem.size());
  // Set only after the save has worked, so a failed write leaves the result of the step before in
  // the outcome.
  outcome_.after.assign(before.t_Mem.begin(),
                        before.t_Mem.begin() + static_cast<std::ptrdiff_t>(written));
  return true;
}

}  // namespace

bool LooksLikeExchangeFile(std::string_view bytes) {
  // The mark is taken off first, so the prefix test sees the first real character. Empty input, or
  // input with nothing but the mark, gives false.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (bytes.substr(0, 4096).find('\0') != std::string_view::npos) return false;
  // A single "h" covers both "hq" and the setting lines. A leading blank or blank line is enough
  // to fail.
  return bytes.starts_with("h") || bytes.starts_with("file=");
}

KindCounts CountKinds(const TJGdata& jg) {
  KindCounts counts;
  jg.ForEachEntry([&counts](const TJwwEntNo& e) {
    // by_kind has 16 places, so a kind outside 1 to 15 must not be used as an index: kind 3 goes
    // to place 3, kind 16 to place 0. The total counts both.
    ++counts.by_kind[e.yn >= 1 && e.yn <= 15 ? static_cast<std::size_t>(e.yn) : 0];
    ++counts.total;
  });
  return counts;
}

// The Player lives for this one call, so the references it keeps are valid throughout.
PlayOutcome Play(const PlayRequest& request, Platform& system, BatRunner& runner) {
  return Player(request, system, runner).Run();
}

}  // namespace jwkeys
