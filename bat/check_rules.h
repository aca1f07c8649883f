// The rules CheckBat is made of, one function per group; bat_check.cpp
// runs them. Each adds its findings to out.
#ifndef JWKEYS_BAT_CHECK_RULES_H_
#define JWKEYS_BAT_CHECK_RULES_H_

#include <set>
#include <string>
#include <vector>

#include "bat/bat_file.h"
#include "bat/flow.h"
#include "platform/platform.h"

namespace jwkeys {

using BatFindings = std::vector<BatFinding>;

void AddError(BatFindings& out, int line, std::string en, std::string ja);
void AddWarning(BatFindings& out, int line, std::string en, std::string ja);

// "menu item 2 ("線")", "menu items 1 ("円") and 2 ("線")", "every menu
// item"; in Japanese with ja.
std::string ItemsText(const BatFile& bat, const std::set<int>& items, bool ja);

// Menu items without a section and sections without an item; picks out of
// order or numbered twice; #hc without a range selection to show it with,
// or not right after its #h1 ... #h4.
void CheckMenuAndPicks(const BatFile& bat, BatFindings& out);

// Along the walks of flow: a goto or call to a label the BAT lacks, an
// item's lines running on into another item's label, %1 ... %9 used beyond
// what the menu and the options give the items that reach them.
void CheckFlow(const BatFile& bat, const BatFlow& flow, BatFindings& out);

// A line that writes the exchange file: a lone digit before ">" (cmd takes
// it as a handle), a variable or %N right before it (a handle when its value
// ends in a digit), a blank left before ">" in an echo of a line the
// library's reader would take without it and drops with it.
void CheckExchangeWrite(const BatLine& line, BatFindings& out);

// The chained BATs (#h/NAME, "h/NAME" echoed into the exchange file),
// looked for from folder and each folder above it.
void CheckChains(const BatFile& bat, const std::u16string& folder, Platform& system,
                 BatFindings& out);

// The names of the chained BATs echoed into the exchange file on line, if any.
std::u16string EchoedChain(std::u16string_view line);

}  // namespace jwkeys

#endif  // JWKEYS_BAT_CHECK_RULES_H_
