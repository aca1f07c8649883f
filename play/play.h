// The play of Jw_cad's side of an external transformation, as a library
// call: a BAT and a drawing in, every step of the run and the drawing after
// it out. Jw_cad writes JWC_TEMP.TXT as the BAT's directives ask, runs the
// BAT (through a BatRunner), reads the file back, and follows a chain to
// the next BAT ("h/NAME.BAT" written back, or "#h/NAME.BAT" in the header)
// or repeats the BAT ("hr"), each time with the drawing as changed so far.
// The choices a person makes in Jw_cad (the menu item, the points, the
// options) are given in the order they are asked, across the whole chain.
#ifndef JWKEYS_PLAY_PLAY_H_
#define JWKEYS_PLAY_PLAY_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bat/bat_file.h"
#include "jwwgaibu/jwwgaibu.h"
#include "platform/platform.h"
#include "play/bat_runner.h"
#include "play/readback.h"
#include "play/temp_file.h"

namespace jwkeys {

struct PlayRequest {
  std::u16string bat;      // the BAT chosen first
  std::u16string drawing;  // an exchange file holding the drawing; only read
  std::optional<std::u16string>
      name;                  // the drawing's path for "file="; DRAWING's own when not given
  std::optional<Area> area;  // what each selecting BAT selects; all when not given
  std::vector<int> menus;    // --menu, one per menu BAT, in order
  std::vector<Pt> points;    // --point, one per pick, in order
  std::vector<std::u16string> options;  // --option, one per #c / #f, in order
  int max_chain = 8;                    // BATs run one after another at most
  int repeat = 1;                       // runs again after "hr" at most
  double timeout = 60;                  // seconds for each BAT
  // A JWC_TEMP.TXT left larger than this is not read back (a BAT that ran
  // away); the file is left for a look.
  std::uintmax_t max_temp_bytes = 64ull << 20;
  // Where JWC_TEMP.TXT goes for a BAT without #cd, standing for Jw_cad's
  // folder; a new folder under the system's temporary one when empty.
  std::u16string jw_folder;
};

// Something the sources leave open, or a rule the play applied, in both
// languages (UTF-8).
struct PlayNote {
  std::string en;
  std::string ja;
};

// Entities by kind (index 1..15 as EntKind; 0 for any other), and in all.
struct KindCounts {
  std::array<int, 16> by_kind{};
  int total = 0;
};

// The entities of jg's order list, counted.
KindCounts CountKinds(const TJGdata& jg);

enum class StepReason { kFirst, kChainWritten, kChainHeader, kRepeat };

// One BAT run.
struct PlayStep {
  std::u16string bat;  // its path
  StepReason reason = StepReason::kFirst;
  std::u16string memo;  // the BAT's first line, as Jw_cad's file list shows it
  bool listed = false;  // #jw or #jww
  bool cd = false;
  int menu_item = 0;                 // 0: no menu
  std::vector<std::u16string> menu;  // the items
  std::vector<std::pair<std::u16string, Pt>>
      points;                        // each pick's directive ("#1", "#2#", "#1ln") and point
  std::vector<std::u16string> args;  // %1, %2, ...
  std::u16string prompt;             // #hc / #hN text Jw_cad shows
  std::u16string temp;               // JWC_TEMP.TXT
  std::u16string title;              // the title of the stand-in Jw_cad window
  int selected = 0;                  // entities written
  bool selects = true;               // false with #h0
  BatEncoding encoding = BatEncoding::kShiftJis;  // of the BAT, as cmd would not read it
  // What jwc check finds wrong with the BAT (its errors only): what fails
  // on Windows even where a run under Wine passes.
  std::vector<BatFinding> check_errors;
  std::vector<PlayNote> notes;
  BatRunResult run;
  ReadBack back;
  KindCounts deleted;  // entities deleted by "hd", by kind
  KindCounts added;    // entities taken from the file, by kind
};

enum class PlayStatus {
  kDone,          // every step done
  kNotRun,        // a step left "hq": 未実行
  kError,         // a step wrote "he"
  kMissing,       // a step's JWC_TEMP.TXT is gone
  kUnreadable,    // it cannot be read
  kTooLarge,      // it is larger than max_temp_bytes
  kTimedOut,      // a BAT ran past the time limit
  kChainTooLong,  // the chain went on past max_chain BATs
  kChainMissing,  // the chain names a BAT that is not there
  kChoice,        // a choice missing, or one the BAT does not have (a menu item)
  kBadInput,      // a BAT or the drawing cannot be read, or the drawing is no exchange file
  kOverwrite,     // the drawing is about to be overwritten
  kCannotRun,     // no way to run a BAT here
  kIo,            // a file the play writes cannot be written
  kInterrupted,   // Ctrl+C while a BAT ran: it was ended
};

struct PlayOutcome {
  PlayStatus status = PlayStatus::kDone;
  PlayNote error;  // what went wrong, when status is not kDone
  std::vector<PlayStep> steps;
  std::vector<PlayNote> notes;  // about the play as a whole
  // The drawing after the steps done, as an exchange file (lines without
  // breaks); empty until one step is done.
  std::vector<std::u16string> after;
};

// True when bytes look like an exchange file, the drawing a play starts
// from: no NUL byte in the first 4 KiB, and the first line, after a UTF-8
// byte-order mark, one Jw_cad writes first ("hq", "file=", a setting "h...").
bool LooksLikeExchangeFile(std::string_view bytes);

// Plays request. DRAWING is never written.
PlayOutcome Play(const PlayRequest& request, Platform& system, BatRunner& runner);

}  // namespace jwkeys

#endif  // JWKEYS_PLAY_PLAY_H_
