// The rules CheckBat is made of, one function per group; bat_check.cpp
// runs them. Each adds its findings to out.
#ifndef JWKEYS_BAT_CHECK_RULES_H_
#define JWKEYS_BAT_CHECK_RULES_H_

#include <string>
#include <vector>

#include "bat/bat_file.h"
#include "platform/platform.h"

namespace jwkeys {

using BatFindings = std::vector<BatFinding>;

void AddError(BatFindings& out, int line, std::string en, std::string ja);
void AddWarning(BatFindings& out, int line, std::string en, std::string ja);

// Menu items without a section and sections without an item; "goto %1"
// without a label for some item; picks out of order or numbered twice.
void CheckMenuAndPicks(const BatFile& bat, BatFindings& out);

// %1 ... %9 used beyond what the menu and the options give.
void CheckArguments(const BatFile& bat, BatFindings& out);

// A line that writes the exchange file: a lone digit before ">" (cmd takes
// it as a handle), a blank left before ">" in an echo.
void CheckExchangeWrite(const BatLine& line, BatFindings& out);

// The chained BATs (#h/NAME, "h/NAME" echoed into the exchange file),
// looked for from folder and each folder above it.
void CheckChains(const BatFile& bat, const std::u16string& folder, Platform& system,
                 BatFindings& out);

// The names of the chained BATs echoed into the exchange file on line, if any.
std::u16string EchoedChain(std::u16string_view line);

}  // namespace jwkeys

#endif  // JWKEYS_BAT_CHECK_RULES_H_
