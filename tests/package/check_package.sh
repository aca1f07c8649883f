#!/usr/bin/env bash
# Builds the ZIP package, unpacks it and checks what a Jw_cad user gets: the
# file list, the texts, the sample BAT files, the programs' version resource
# and manifest, and that the packaged jwkeys.exe sends keys under Wine to the
# stand-in Jw_cad window.
#
#   check_package.sh BUILD_DIR SOURCE_DIR VERSION PLATFORM STANDIN_EXE
set -euo pipefail
build="$1" src="$2" version="$3" platform="$4" standin="$(realpath "$5")"
here="$(cd "$(dirname "$0")" && pwd)"
zip="$build/jwkeys-$version-$platform.zip"

fail=0
problem() { echo "FAIL $*"; fail=1; }

rm -f "$zip"
cmake --build "$build" --target package >"$build/package-test.log" 2>&1 ||
  { cat "$build/package-test.log"; exit 1; }
[[ -f "$zip" ]] || { echo "no $zip"; exit 1; }

# --- The file list: exactly these, with ASCII names. -------------------------
pages="$src/cmake/guide_pages.txt"
expected="$({ printf '%s\n' jwkeys.exe jwc.exe samples/sample_drawing.txt dxf_import.bat dxf_import.py \
                     python/jwkeys/jwkeys.dll "python/jwkeys-$version-py3-none-win_amd64.whl"
              (cd "$src/python" && printf '%s\n' jwkeys/*.py jwkeys/py.typed | sed 's|^|python/|')
              /usr/bin/python3 "$src/cmake/guide_pages.py" files "$pages"
              (cd "$src" && printf '%s\n' samples/*.bat); } | LC_ALL=C sort)"
actual="$(unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort)"
[[ "$actual" == "$expected" ]] ||
  problem "files in the package:"$'\n'"$actual"$'\n'"expected:"$'\n'"$expected"
LC_ALL=C grep -n '[^ -~]' <<<"$actual" && problem "file names that are not ASCII"

work="$(mktemp -d /tmp/jwkeys-package.XXXXXX)"
rendered="$(mktemp -d /tmp/jwkeys-pages.XXXXXX)"
trap 'rm -rf "$work" "$rendered"' EXIT
unzip -q "$zip" -d "$work"

# --- The users' pages: as rendered from the sources, Notepad texts with a ----
# byte-order mark and CR LF, the web pages rendered, no link out of the zip.
/usr/bin/python3 "$src/cmake/guide_pages.py" render "$pages" "$src" "$rendered"
while read -r file; do
  cmp -s "$rendered/$file" "$work/$file" || problem "$file is not its page as rendered"
  if [[ "$file" == *.txt ]]; then
    head -c 3 "$work/$file" | cmp -s - <(printf '\xEF\xBB\xBF') ||
      problem "$file lacks the UTF-8 byte-order mark"
    LC_ALL=C tr -d '\r' <"$work/$file" | LC_ALL=C sed 's/$/\r/' | cmp -s - "$work/$file" ||
      problem "$file: not every line ends in CR LF"
  fi
done < <(/usr/bin/python3 "$src/cmake/guide_pages.py" files "$pages")
/usr/bin/python3 "$here/check_texts.py" html "$pages" "$src" "$work" || problem "the web pages"
/usr/bin/python3 "$here/check_links.py" --zip "$work" || problem "links of the pages"

# --- The sample exchange file, for trying jwc info on. ------------------------
cmp -s "$work/samples/sample_drawing.txt" "$src/tools/jwc/testdata/plan.txt" ||
  problem "samples/sample_drawing.txt is not the plan of jwc's tests"
info="$(cd "$work" && bash "$src/tests/wine-run.sh" "$work/jwc.exe" info 'samples\sample_drawing.txt')" ||
  problem "jwc.exe info samples\sample_drawing.txt failed"
grep -q 'サンプル 図面\.jww' <<<"$info" ||
  problem "jwc.exe info samples\sample_drawing.txt does not name the drawing:"$'\n'"$info"

# --- Sample BAT files: Shift_JIS with CR LF, as in the sources. --------------
for bat in "$work"/samples/*.bat; do
  name="samples/$(basename "$bat")"
  iconv -f CP932 -t UTF-8 "$bat" >/dev/null 2>&1 || problem "$name is not Shift_JIS"
  LC_ALL=C tr -d '\r' <"$bat" | LC_ALL=C sed 's/$/\r/' | cmp -s - "$bat" ||
    problem "$name: not every line ends in CR LF"
  cmp -s "$bat" "$src/$name" || problem "$name differs from its source"
done

# --- The Python package: modules, jwkeys.dll (exports, imports), the wheel. --
/usr/bin/python3 "$here/check_python.py" "$work" "$src" "$version" || problem "the Python package"

# --- The programs: version resource and manifest, jwc --version. -------------
/usr/bin/python3 "$here/check_exe.py" "$version" "$work/jwkeys.exe" "$work/jwc.exe" ||
  problem "resources of the programs"
said="$(bash "$src/tests/wine-run.sh" "$work/jwc.exe" --version)"
[[ "$said" == "jwc $version" ]] || problem "jwc.exe --version says '$said'"

# --- The packaged jwkeys.exe sends a script to the stand-in. -----------------
bash "$src/tests/e2e/run_case.sh" clipboard "$work/jwkeys.exe" "$standin" ||
  problem "the packaged jwkeys.exe against the stand-in"

((fail == 0)) && echo "ok $(basename "$zip")"
exit "$fail"
