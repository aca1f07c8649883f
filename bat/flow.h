// A BAT walked as cmd runs it, once for each choice of its menu (once for
// a BAT without one): from the first line down, through "goto LABEL",
// "goto %1"-style jumps with the chosen item's number put in, "goto :eof",
// "exit /b", "exit", "call :label" and its return, into both branches of an
// "if" and of a "(" block. What the walks meet is what the checks of labels,
// of one item's lines running on into another's and of %1 ... %9 read.
//
// A jump whose label holds anything else cmd fills in ("goto %2",
// "goto %NEXT%") ends that path: where it goes is not known. Inside a
// "call :label" the arguments are the call's, and after "shift" they have
// moved, so those lines are not counted as reached with the BAT's own.
// Every walk is bounded: calls nest at most kCallDepth deep (a deeper one
// is passed over) and a walk visits a bounded number of places, so any
// bytes are walked in bounded time; BatFlow::cut says when the bound was met.
#ifndef JWKEYS_BAT_FLOW_H_
#define JWKEYS_BAT_FLOW_H_

#include <map>
#include <set>
#include <string>
#include <vector>

#include "bat/bat_file.h"

namespace jwkeys {

struct BatFlow {
  // The choices walked: 1 .. the items of the menu (at most 100), or the
  // one choice 0 of a BAT without a menu.
  std::vector<int> items;
  // A "goto" or "call" whose label the BAT lacks: cmd says "The system
  // cannot find the batch label specified" (and a goto ends the BAT).
  struct MissingLabel {
    int line = 0;
    std::u16string label;  // as written, the item's number put in
    std::set<int> items;   // the choices that reach it
    bool call = false;     // a "call :label" (cmd goes on after it), not a goto
  };
  std::vector<MissingLabel> missing;
  // An item's own label: the label a "goto %1"-style jump took that item to.
  std::map<int, std::set<int>> item_labels;  // item -> lines of its labels
  // A label some choice reached by running on from the line before, not by
  // a jump: label line -> those choices.
  std::map<int, std::set<int>> run_on;
  // The lines each choice ran with the BAT's own arguments (%1 ... %9):
  // line -> those choices.
  std::map<int, std::set<int>> reached;
  // The lines each choice ran at all, inside calls too.
  std::map<int, std::set<int>> ran;
  bool cut = false;  // a walk met its bound
};

inline constexpr int kCallDepth = 8;

BatFlow WalkBat(const BatFile& bat);

// The label a line defines (":NAME" -> "NAME", upper-cased); empty when it
// defines none ("::" comments included).
std::u16string LabelOf(std::u16string_view line);

}  // namespace jwkeys

#endif  // JWKEYS_BAT_FLOW_H_
