#!/usr/bin/env python3
"""Checks the texts written for Jw_cad users against what jwc keys plays.

  check_texts.py guide LIST ROOT -- JWC...
  check_texts.py bat SAMPLE.bat... -- JWC...
  check_texts.py order FILE.bat...
  check_texts.py html LIST ROOT DIR

JWC is the command that runs jwc (under Wine: the wrapper, then jwc.exe).

guide: in the users' pages (the Markdown pages of LIST,
cmake/guide_pages.txt, under the source tree ROOT), every table whose header
starts with "書き方 | 押されるキー" has a script in its first column and, in
its second, the keys it presses as render() writes them; every jwkeys.exe
line of a ```bat block must play without a failure; every "> jwc keys ..."
or "$ jwc keys ..." of a ```console block must print exactly the lines below
it.

bat: a sample BAT is Shift_JIS (code page 932) with CR LF, opens with its REM
title and the directives an external transformation with jwkeys.exe needs,
and holds one jwkeys.exe line whose script plays as its "REM 押されるキー:"
line says.

order: in every BAT (samples and examples alike, Shift_JIS or ASCII), no
other program's line follows a jwkeys.exe line. Jw_cad handles the keys only
after the BAT has ended, and with the report flag jwkeys.exe replaces
JWC_TEMP.TXT with its report line, so a transformation program after it would
read that line instead of the drawing.

html: the web page of each Japanese page of LIST under DIR (an unpacked zip)
is the page under ROOT rendered, not its Markdown source: UTF-8 declared, every heading, table and code block of the guide
there as HTML, no Markdown markup left in its text, no link to a .md file
(the ZIP holds none).
"""
import html.parser
import os
import re
import shlex
import subprocess
import tempfile
import sys

KEY_NAMES = {
    8: "BackSpace", 9: "Tab", 13: "Enter", 16: "Shift", 17: "Ctrl", 18: "Alt",
    27: "Esc", 32: "Space", 33: "PageUp", 34: "PageDown", 35: "End", 36: "Home",
    37: "←", 38: "↑", 39: "→", 40: "↓", 44: "PrintScreen", 45: "Insert",
    46: "Delete", 106: "テンキー*", 107: "テンキー+", 109: "テンキー-",
    110: "テンキー.", 111: "テンキー/", 188: ",",
}
KEY_NAMES.update({c: chr(c) for c in range(48, 58)})
KEY_NAMES.update({c: chr(c) for c in range(65, 91)})
KEY_NAMES.update({111 + n: f"F{n}" for n in range(1, 13)})

DIRECTIVES = ["#jww", "#cd", "#hf", "#h0", "#e"]


class Failure(Exception):
    pass


def key_name(code):
    return KEY_NAMES.get(code, f"キー番号{code}")


def render(trace):
    """The steps of a jwc keys trace in words: what a guide's table shows."""
    if not trace:
        return "何も送らない"
    steps = []
    for line in trace.splitlines():
        kind, *fields = line.split("\t")
        if kind == "clipboard":
            steps.append(f"「{fields[0]}」をクリップボードへ")
        elif kind == "pause":
            steps.append(f"{fields[0]}秒待つ")
        elif kind == "send":
            downs = [int(e[1:]) for e in fields[1].split() if e.startswith("d")]
            steps.append("+".join(key_name(c) for c in downs))
        elif kind == "fail":
            steps.append("ここで終わり")
        elif kind != "wait":
            raise Failure(f"unknown trace line {line!r}")
    return "、".join(steps)


def run_jwc(jwc, args):
    done = subprocess.run(jwc + ["keys"] + args, capture_output=True)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def refuse_cmd_changes(line):
    """Fails on a jwkeys.exe line that cmd.exe would change before jwkeys.exe
    sees it."""
    if "%" in line:
        raise Failure(f"cmd.exe expands % in {line!r}")
    outside = re.sub(r'"[^"]*"', "", line)
    if re.search(r"[\^&|<>]", outside):
        raise Failure(f"cmd.exe changes ^ & | < > outside double quotes: {line!r}")


def play_calls(jwc, lines):
    """The trace of each jwkeys.exe call among lines, split as jwkeys.exe
    splits its command line and played (`jwc keys --bat`); each must play to
    its end."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "calls.bat")
        # A memo line first: the first line of a BAT is never a command.
        with open(path, "wb") as f:
            f.write(b"\xef\xbb\xbf" + "\r\n".join(["REM"] + lines + [""]).encode("utf-8"))
        rc, out, err = run_jwc(jwc, ["--bat", path])
    if rc != 0 or err:
        raise Failure(f"jwc keys --bat failed ({rc}): {err}")
    traces = re.split(r"^call\t.*\n", out, flags=re.M)[1:]
    for trace in traces:
        if re.search(r"^fail\t", trace, re.M):
            raise Failure(f"a call stops at a failing group:\n{trace}")
    return traces


# Lines that run no program: comments, echo, labels and the like, and cmd's
# own file commands, with which a BAT may add lines after jwkeys.exe's report.
NOT_A_PROGRAM = re.compile(
    r"(?i)\s*(@?rem\b|::|:|@?echo\b|@?exit\b|@?pause\b|@?cls\b|@?goto\b"
    r"|@?type\b|@?copy\b|@?del\b|@?erase\b|$)")


def check_order(lines):
    """Fails when a program's line comes after a jwkeys.exe line."""
    seen = None
    for number, line in enumerate(lines, 1):
        if NOT_A_PROGRAM.match(line):
            continue
        if re.match(r"(?i)\s*@?jwkeys\.exe\b", line):
            seen = seen or number
        elif seen:
            raise Failure(f"line {number} ({line.strip()!r}) runs after jwkeys.exe on line {seen}; "
                          "jwkeys.exe must be the last program of the BAT")


def fenced_blocks(text, language):
    return re.findall(r"^```" + language + r"\n(.*?)^```", text, re.M | re.S)


def check_guide(path, jwc, found):
    """The problems of one page; found counts its examples by kind."""
    text = open(path, encoding="utf-8").read()
    errors = []

    def attempt(what, check):
        try:
            check()
        except Failure as e:
            errors.append(f"{what}: {e}")

    in_table = False
    for line in text.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")] if line.startswith("|") else []
        if cells[:2] == ["書き方", "押されるキー"]:
            in_table = True
            continue
        if not cells:
            in_table = False
        if not in_table or set(cells[0]) <= set("-: "):
            continue
        found["table"] += 1
        m = re.fullmatch(r"`(.*)`", cells[0])
        if not m:
            errors.append(f"table row without a `script`: {line}")
            continue

        def row(script=m.group(1), expected=cells[1]):
            rc, out, err = run_jwc(jwc, ["--", script])
            if rc != 0:
                raise Failure(f"jwc keys failed ({rc}): {err}")
            if render(out) != expected:
                raise Failure(f"plays as {render(out)!r}, not {expected!r}")

        attempt(f"table row {cells[0]}", row)

    for block in fenced_blocks(text, "bat"):
        attempt("a bat block", lambda block=block: check_order(block.splitlines()))
        calls = [line for line in block.splitlines() if line.lower().startswith("jwkeys.exe")]
        found["bat"] += len(calls)
        for line in calls:
            attempt(line, lambda line=line: refuse_cmd_changes(line))

        def played(block=block, calls=calls):
            if len(play_calls(jwc, block.splitlines())) != len(calls):
                raise Failure(f"jwc keys --bat finds other calls than {calls}")

        if calls:
            attempt("the jwkeys.exe calls of a bat block", played)

    for block in fenced_blocks(text, "console"):
        for command, output in re.findall(r"^[>$] (jwc keys .*)\n((?:(?![>$] ).*\n)*)", block, re.M):
            found["console"] += 1

            def console(command=command, output=output):
                rc, out, err = run_jwc(jwc, shlex.split(command)[2:])
                if out != output:
                    raise Failure(f"prints\n{out}instead of\n{output}")

            attempt(command, console)
    return errors


def import_guide_pages():
    """cmake/guide_pages.py, which knows the users' pages."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake"))
    import guide_pages

    return guide_pages


def check_guides(pages_list, root, jwc):
    guide_pages = import_guide_pages()
    found = {"table": 0, "bat": 0, "console": 0}
    errors = []
    for source in guide_pages.read_list(pages_list):
        if guide_pages.is_page(source):
            path = os.path.join(root, source)
            errors += [f"{source}: {e}" for e in check_guide(path, jwc, found)]
    for kind, n in found.items():
        if n == 0:
            errors.append(f"no {kind} examples found: has the guides' markup changed?")
    return errors


def check_bat(path, jwc):
    data = open(path, "rb").read()
    if data.startswith(b"\xef\xbb\xbf"):
        raise Failure("starts with a UTF-8 byte-order mark; Jw_cad's BAT files are Shift_JIS")
    if re.search(rb"(?<!\r)\n|\r(?!\n)", data) or not data.endswith(b"\r\n"):
        raise Failure("a line does not end in CR LF")
    try:
        text = data.decode("cp932")
    except UnicodeDecodeError as e:
        raise Failure(f"not Shift_JIS (code page 932): {e}")
    lines = text.split("\r\n")[:-1]
    if not re.fullmatch(r"REM [^#].*", lines[0]):
        raise Failure(f"the first line must be the REM title, not {lines[0]!r}")
    directives = []
    for line in lines[1:]:
        m = re.fullmatch(r"REM (#\S*)", line)
        if not m:
            break
        directives.append(m.group(1))
    missing = [d for d in DIRECTIVES if d not in directives]
    if missing or directives[-1:] != ["#e"]:
        raise Failure(f"directives {directives} lack {missing} or do not end with #e")
    calls = [line for line in lines if line.lower().startswith("jwkeys.exe ")]
    said = [line[len("REM 押されるキー:"):].strip() for line in lines
            if line.startswith("REM 押されるキー:")]
    if len(calls) != 1 or len(said) != 1:
        raise Failure("needs exactly one jwkeys.exe line and one 'REM 押されるキー:' line")
    refuse_cmd_changes(calls[0])
    played = render(play_calls(jwc, lines)[0])
    if played != said[0]:
        raise Failure(f"plays as {played!r}, but its comment says {said[0]!r}")


class PageParser(html.parser.HTMLParser):
    """Headings, element counts, link targets and the text outside code."""

    def __init__(self):
        super().__init__()
        self.headings, self.hrefs, self.counts, self.text = [], [], {}, []
        self.charset = None
        self._heading = None
        self._code = 0

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.counts[tag] = self.counts.get(tag, 0) + 1
        if tag == "meta" and "charset" in attrs:
            self.charset = attrs["charset"].lower()
        if tag == "a":
            self.hrefs.append(attrs.get("href", ""))
        if tag in ("h1", "h2", "h3"):
            self._heading = ""
        if tag in ("code", "pre"):
            self._code += 1

    def handle_endtag(self, tag):
        if tag in ("h1", "h2", "h3") and self._heading is not None:
            self.headings.append(self._heading.strip())
            self._heading = None
        if tag in ("code", "pre"):
            self._code -= 1

    def handle_data(self, data):
        if self._heading is not None:
            self._heading += data
        if not self._code:
            self.text.append(data)


def check_html(guide, page_path):
    text = open(guide, encoding="utf-8").read()
    try:
        page = open(page_path, "rb").read().decode("utf-8")
    except UnicodeDecodeError as e:
        raise Failure(f"not UTF-8: {e}")
    parser = PageParser()
    parser.feed(page)
    outside_fences = re.sub(r"^```.*?^```", "", text, flags=re.M | re.S)
    headings = [re.sub(r"[`*]", "", h).strip()
                for h in re.findall(r"^#{1,3} (.+)$", outside_fences, re.M)]
    problems = []
    if parser.charset != "utf-8":
        problems.append(f"declares charset {parser.charset!r}, not utf-8")
    if parser.headings != headings:
        problems.append(f"headings {parser.headings} instead of {headings}")
    tables = len(re.findall(r"^\|[-:| ]+\|$", outside_fences, re.M))
    blocks = len(fenced_blocks(text, r"\w*"))
    for tag, n in (("table", tables), ("pre", blocks)):
        if parser.counts.get(tag, 0) != n:
            problems.append(f"{parser.counts.get(tag, 0)} <{tag}> for the guide's {n}")
    words = "".join(parser.text)
    for markup in ("|---", "**", "```", "]("):
        if markup in words:
            problems.append(f"Markdown markup {markup!r} left in the text")
    problems += [f"links to {h}" for h in parser.hrefs if h.endswith(".md")]
    if problems:
        raise Failure("; ".join(problems))


def main(argv):
    sep = argv.index("--") if "--" in argv else len(argv)
    mode, files, jwc = argv[1], argv[2:sep], argv[sep + 1:]
    errors = []
    if mode == "html":
        files = []
        guide_pages = import_guide_pages()
        for source, name in guide_pages.read_list(argv[2]).items():
            if guide_pages.is_japanese(source):
                try:
                    check_html(os.path.join(argv[3], source), os.path.join(argv[4], name + ".html"))
                except Failure as e:
                    errors.append(f"{name}.html: {e}")
    elif mode == "guide":
        files = []
        errors += check_guides(argv[2], argv[3], jwc)
    for path in files:
        if mode == "order":
            try:
                check_order(open(path, "rb").read().decode("cp932").splitlines())
            except Failure as e:
                errors.append(f"{path}: {e}")
        else:
            try:
                check_bat(path, jwc)
            except Failure as e:
                errors.append(f"{path}: {e}")
    for e in errors:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
