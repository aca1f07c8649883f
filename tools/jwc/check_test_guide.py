#!/usr/bin/env python3
"""Checks the jwc test walkthrough of the guides against what the tests run.

  check_test_guide.py ROOT GUIDE...

In each guide, every command line "> jwc test ..." or "> wine jwc.exe test ..."
(also after "xvfb-run -a") of the walkthrough must be the arguments of an end-to-end case in
tools/jwc/e2e.cmake, which runs it under Wine on a copy of
examples/transform/ and checks the lines the guide quotes; the block after a
line "<!-- case: PATH -->" must be the text of PATH (Shift_JIS, CR LF in the
file); and the Wine setting the guide gives must be the one the benchmark
bench/jwc_test_wine.sh measures.
"""
import pathlib
import re
import shlex
import sys


def main():
    root = pathlib.Path(sys.argv[1])
    e2e = (root / "tools/jwc/e2e.cmake").read_text(encoding="utf-8")
    cases = [args.split("|") for args in re.findall(r'ARGS "test\|([^"]*)"', e2e)]
    bench = (root / "bench/jwc_test_wine.sh").read_text(encoding="utf-8")
    failures = []
    for guide in sys.argv[2:]:
        text = (root / guide).read_text(encoding="utf-8")
        commands = re.findall(r"^(?:> )?(?:xvfb-run -a )?(?:wine )?jwc(?:\.exe)? test (.*)$", text, flags=re.M)
        if len(commands) < 4:
            failures.append(f"{guide}: {len(commands)} jwc test commands, expected 4 or more")
        for command in commands:
            words = shlex.split(command.replace("\\", "/"))
            if words not in cases:
                failures.append(f"{guide}: no end-to-end case runs `jwc test {command}`")
        blocks = re.findall(r"<!-- case: (\S+) -->\n```\n(.*?)```", text, flags=re.S)
        if not blocks:
            failures.append(f"{guide}: no case block")
        for name, body in blocks:
            want = (root / name).read_bytes().decode("cp932")
            if body != want.replace("\r\n", "\n"):
                failures.append(f"{guide}: the block of {name} is not the case file")
        for reg in re.findall(r"^\S*wine reg add .*$", text, flags=re.M):
            args = reg.split(" reg add ", 1)[1].replace('"', "'")
            if "reg add " + args not in bench:
                failures.append(f"{guide}: bench/jwc_test_wine.sh does not set `{args}`")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
