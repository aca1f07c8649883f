#!/usr/bin/env bash
# Runs a Windows program under Wine, as ctest does for the windows preset.
# Uses $WINEPREFIX when set (the test command makes a throw-away one),
# otherwise a prefix of its own under /tmp.
set -euo pipefail
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEPREFIX="${WINEPREFIX:-/tmp/jwkeys-wineprefix-$(id -u)}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
wine="${WINE:-}"
if [[ -z "$wine" ]]; then
  for c in /usr/lib/wine/wine64 /usr/bin/wine64 /usr/bin/wine; do
    [[ -x "$c" ]] && { wine="$c"; break; }
  done
fi
[[ -n "$wine" ]] || { echo "wine-run: no wine found" >&2; exit 127; }
exec "$wine" "$@"
