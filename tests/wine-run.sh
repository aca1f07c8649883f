#!/usr/bin/env bash
# Runs a Windows program under Wine, as ctest does for the windows preset.
# Uses $WINEPREFIX when set (the test command makes a throw-away one),
# otherwise a prefix of its own under /tmp.
set -euo pipefail
export WINEDEBUG="${WINEDEBUG:--all}"
own_prefix=""
[[ -z "${WINEPREFIX:-}" ]] && own_prefix=1
export WINEPREFIX="${WINEPREFIX:-/tmp/jwkeys-wineprefix-$(id -u)}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
wine="${WINE:-}"
if [[ -z "$wine" ]]; then
  for c in /usr/lib/wine/wine64 /usr/bin/wine64 /usr/bin/wine; do
    [[ -x "$c" ]] && { wine="$c"; break; }
  done
fi
[[ -n "$wine" ]] || { echo "wine-run: no wine found" >&2; exit 127; }
# Our own prefix, made on first use: unmanaged X11 windows, since Xvfb runs
# no window manager and Wine would wait 2 s for each destroyed window to be
# withdrawn (see scripts/test.sh).
if [[ -n "$own_prefix" && ! -d "$WINEPREFIX" ]]; then
  "$wine" wineboot -i >/dev/null 2>&1 || true
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
fi
exec "$wine" "$@"
