#!/usr/bin/env python3
"""Checks the printed examples of jwc info, dump, resave, svg, check and diff in
the guides against what the end-to-end cases expect.

  check_console_guide.py ROOT PAGE...

Every command line "$ jwc ..." or "> jwc ..." of those commands in a fenced
block must be the arguments of a case in tools/jwc/e2e.cmake ("--lang X"
aside), and the lines below it, up to the next command, what that case
expects: its STDOUT file, or with "&& cat FILE" (or "&& head -N FILE") its
EXPECT file (or the first N lines). "$ cat FILE" shows a file of
tools/jwc/testdata/. Lines that are only "…" (abridged) may stand for any
lines in between. A block marked "<!-- check: ... -->" is checked by
cmd_check_test.cpp instead.
"""
import pathlib
import re
import shlex
import sys

COMMANDS = ("info", "dump", "resave", "svg", "check", "diff")


def without_lang(words):
    out = []
    skip = False
    for w in words:
        if skip:
            skip = False
        elif w == "--lang":
            skip = True
        elif not w.startswith("--lang="):
            out.append(w)
    return out


def read_cases(e2e):
    """[(args without --lang, {key: value})] of every jwc_case."""
    cases = []
    for body in re.findall(r"jwc_case\((.*?)\)\n", e2e, flags=re.S):
        keys = dict(re.findall(r'\b(NAME|ARGS|STDOUT|OUTFILE|EXPECT)\s+("[^"]*"|\S+)', body))
        keys = {k: v.strip('"') for k, v in keys.items()}
        if "ARGS" in keys:
            cases.append((without_lang(keys["ARGS"].split("|")), keys))
    return cases


def text_of(path):
    return path.read_bytes().decode("utf-8-sig").replace("\r\n", "\n")


def matches(shown, expected):
    """shown equals expected, where a line of "…" alone stands for any lines."""
    pattern = ""
    for line in shown:
        pattern += r"(?:.*\n)*?" if line.strip() == "…" else re.escape(line) + r"\n"
    return re.fullmatch(pattern, "".join(line + "\n" for line in expected)) is not None


def main():
    root = pathlib.Path(sys.argv[1])
    data = root / "tools/jwc/testdata"
    cases = read_cases((root / "tools/jwc/e2e.cmake").read_text(encoding="utf-8"))
    failures = []
    checked = 0
    for page in sys.argv[2:]:
        text = (root / page).read_text(encoding="utf-8")
        for marker, block in re.findall(r"(<!-- check: \S+ -->\n)?```\w*\n(.*?)```", text, flags=re.S):
            if marker:
                continue
            lines = block.splitlines()
            starts = [i for i, l in enumerate(lines) if re.match(r"[$>] ", l)]
            for n, i in enumerate(starts):
                command = lines[i][2:]
                shown = lines[i + 1:starts[n + 1] if n + 1 < len(starts) else len(lines)]
                jwc, _, after = command.partition(" && ")
                words = shlex.split(jwc)
                if words[:1] == ["cat"] and not after:
                    expected = text_of(data / words[1]).splitlines()
                else:
                    if words[:1] != ["jwc"] or len(words) < 2 or words[1] not in COMMANDS:
                        continue
                    args = without_lang(words[1:])
                    case = next((c for a, c in cases if a == args), None)
                    if case is None:
                        failures.append(f"{page}: no end-to-end case runs `{jwc}`")
                        continue
                    if after:
                        shown_file = shlex.split(after)
                        if case.get("OUTFILE") != shown_file[-1] or "EXPECT" not in case:
                            failures.append(f"{page}: the case of `{jwc}` checks no {shown_file[-1]}")
                            continue
                        expected = text_of(data / case["EXPECT"]).splitlines()
                        if shown_file[0] == "head":
                            expected = expected[:int(shown_file[1].lstrip("-"))]
                    elif "STDOUT" in case:
                        expected = text_of(data / case["STDOUT"]).splitlines()
                    else:
                        failures.append(f"{page}: the case of `{jwc}` checks no output")
                        continue
                checked += 1
                if not matches(shown, expected):
                    failures.append(f"{page}: `{command}` does not print what its case expects")
    if checked == 0:
        failures.append("no examples found: has the guides' markup changed?")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
