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


def play(jwc, script, wait="0.2"):
    """The trace of script, which must play to its end."""
    rc, out, err = run_jwc(jwc, ["--wait", wait, "--", script])
    if rc != 0 or err:
        raise Failure(f"jwc keys {script!r} failed ({rc}): {err}")
    if re.search(r"^fail\t", out, re.M):
        raise Failure(f"{script!r} stops at a failing group:\n{out}")
    return out


def split_command_line(line):
    """Words as jwkeys.exe splits its command line: blanks separate, double
    quotes enclose, an empty pair where a word would begin is skipped."""
    words, i, n = [], 0, len(line)
    while i < n:
        while i < n and ord(line[i]) <= 32:
            i += 1
        if line.startswith('""', i):
            i += 2
            continue
        if i >= n:
            break
        word = ""
        while i < n and ord(line[i]) > 32:
            if line[i] == '"':
                end = line.find('"', i + 1)
                end = n if end < 0 else end
                word += line[i + 1:end]
                i = end + 1
            else:
                word += line[i]
                i += 1
        words.append(word)
    return words


def jwkeys_call(line):
    """(script, wait) of a jwkeys.exe line of a BAT, refusing what cmd.exe
    would change before jwkeys.exe sees it."""
    if "%" in line:
        raise Failure(f"cmd.exe expands % in {line!r}")
    outside = re.sub(r'"[^"]*"', "", line)
    if re.search(r"[\^&|<>]", outside):
        raise Failure(f"cmd.exe changes ^ & | < > outside double quotes: {line!r}")
    words = split_command_line(line)
    if len(words) < 2:
        raise Failure(f"no script in {line!r}")
    return words[1], words[2] if len(words) > 2 else "0.2"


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
        for line in block.splitlines():
            if line.lower().startswith("jwkeys.exe"):
                found["bat"] += 1
                attempt(line, lambda line=line: play(jwc, *jwkeys_call(line)))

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
    played = render(play(jwc, *jwkeys_call(calls[0])))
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
