#!/usr/bin/env python3
"""Checks the jwc run examples of the guides against what the tests run.

  check_run_guide.py ROOT GUIDE...

In each guide, the ```bat (or ```text) block after a line "<!-- fixture: PATH -->" must be
the text of tests/data/PATH (Shift_JIS, CR LF in the file), and every
`jwc run ...` command quoted must be the arguments of an end-to-end case in
tools/jwc/e2e.cmake, which runs it under Wine and checks the lines the guide
quotes.
"""
import pathlib
import re
import shlex
import sys


def main():
    root = pathlib.Path(sys.argv[1])
    e2e = (root / "tools/jwc/e2e.cmake").read_text(encoding="utf-8")
    cases = []
    for args in re.findall(r'ARGS "run\|([^"]*)"', e2e):
        words = args.split("|")
        if words[:2] in (["--lang", "en"], ["--lang", "ja"]):
            words = words[2:]
        cases.append(words)
    failures = []
    for guide in sys.argv[2:]:
        text = (root / guide).read_text(encoding="utf-8")
        blocks = re.findall(r"<!-- fixture: (\S+) -->\n```(?:bat|text)\n(.*?)```", text, flags=re.S)
        runs = [b for b in blocks if b[0].startswith("bats/run_")]
        if len(runs) < 6:
            failures.append(f"{guide}: {len(runs)} jwc run fixture blocks, expected 6")
        for name, body in blocks:
            want = (root / "tests/data" / name).read_bytes().decode("cp932")
            if body != want.replace("\r\n", "\n"):
                failures.append(f"{guide}: the block of {name} is not the fixture")
        for command in re.findall(r"`jwc run ([^`]*\.bat plan\.txt)`", text):
            words = shlex.split(command)
            # --option "" is written --option= in a case: CMake drops empty list items.
            merged = []
            for w in words:
                if w == "" and merged and merged[-1] == "--option":
                    merged[-1] = "--option="
                else:
                    merged.append(w)
            if merged not in cases:
                failures.append(f"{guide}: no end-to-end case runs `jwc run {command}`")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
