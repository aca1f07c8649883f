#!/usr/bin/env bash
# Installs everything the build, the tests and the demo need on a fresh Debian 12 machine.
# Safe to run again: apt-get skips what is there, locales are generated once.
set -euo pipefail

pkgs=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
      nlohmann-json3-dev libicu-dev g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 xvfb
      xauth locales librsvg2-bin fonts-ipafont-gothic python3 python3-pefile python3-markdown file
      unzip python3-pytest python3-setuptools python3-wheel python3-venv python3-ezdxf)

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine turns the glibc locale into the ANSI code page and the decimal symbol; without the
# generated locales it garbles non-ASCII command-line arguments. They are named in
# /etc/locale.gen and made by locale-gen: an upgrade of Debian's locales package makes
# exactly the locales named there again, and drops any that localedef alone made.
regenerate=0
for loc in ja_JP de_DE en_US; do
  line="$loc.UTF-8 UTF-8"
  if ! grep -qx "$line" /etc/locale.gen; then
    if grep -qx "# *$line" /etc/locale.gen; then
      sed -i "s/^# *$line\$/$line/" /etc/locale.gen
    else
      echo "$line" >>/etc/locale.gen
    fi
    regenerate=1
  fi
  locale -a 2>/dev/null | grep -qix "$loc\.utf-\?8" || regenerate=1
done
if ((regenerate)); then
  locale-gen >/dev/null
fi
echo "setup: done"
