#!/usr/bin/env python3
"""Checks that every link of the users' pages leads to a file the zip holds.

  check_links.py LIST ROOT   the pages of LIST rendered as the zip holds them
  check_links.py --zip DIR   an unpacked zip

A link of a Notepad text is Markdown, [text](target) or ![text](target); a
link of a web page is an href or src. Links to other sites and to a place in
the same page are not followed; every other target, its #part dropped, must
be a file of the zip, reached from the folder of the page that links to it.
"""
import html.parser
import os
import pathlib
import re
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "cmake"))
import guide_pages  # noqa: E402


class Targets(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.targets = []

    def handle_starttag(self, tag, attrs):
        self.targets += [v for k, v in attrs if k in ("href", "src") and v]


def targets(path):
    text = path.read_bytes().decode("utf-8-sig")
    if path.suffix == ".html":
        parser = Targets()
        parser.feed(text)
        return parser.targets
    return [m.group(2) for m in guide_pages.LINK.finditer(text)]


def dangling(folder):
    """'page: target' for every link of a page under folder that leads nowhere."""
    folder = pathlib.Path(folder)
    files = {p.relative_to(folder).as_posix() for p in folder.rglob("*") if p.is_file()}
    problems = []
    for name in sorted(files):
        # The pages only: the drawing of samples/ is a .txt too, in Shift_JIS.
        if not name.endswith((".txt", ".html")) or name.startswith("samples/"):
            continue
        for target in targets(folder / name):
            if guide_pages.is_outside(target):
                continue
            path = target.partition("#")[0]
            resolved = os.path.normpath(os.path.join(os.path.dirname(name), path)).replace("\\", "/")
            if resolved not in files:
                problems.append(f"{name}: {target} is not in the zip")
    return problems


def main(argv):
    if argv[1] == "--zip":
        problems = dangling(argv[2])
    else:
        with tempfile.TemporaryDirectory() as out:
            guide_pages.render(guide_pages.read_list(argv[1]), argv[2], out)
            problems = dangling(out)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
