#include "play/bat_process.h"

namespace jwkeys {

namespace {

constexpr char kWhy[] =
    "running a BAT needs Windows: run jwc.exe there, or under Wine (Debian: "
    "/usr/lib/wine/wine64 jwc.exe run ...; elsewhere wine jwc.exe run ...)";

}  // namespace

bool CanRunBats(std::string* why) {
  *why = kWhy;
  return false;
}

BatProcessResult RunBatProcess(const BatProcessRequest&) {
  BatProcessResult result;
  result.error = kWhy;
  return result;
}

}  // namespace jwkeys
