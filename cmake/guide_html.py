#!/usr/bin/env python3
"""Renders the Japanese guide (Markdown) as one HTML page for the ZIP.

  guide_html.py README.ja.md README-ja.html

Python-Markdown (Debian: python3-markdown) with its tables and fenced-code
extensions does the rendering; this script adds the page around it and
points the link to the English guide at the file the ZIP holds.
"""
import html
import re
import sys

import markdown

STYLE = """
body { font-family: "Yu Gothic UI", "Meiryo", sans-serif; line-height: 1.7;
       max-width: 52em; margin: 2em auto; padding: 0 1em; color: #222; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #bbb; padding: 0.3em 0.6em; vertical-align: top; }
th { background: #eee; }
code { font-family: Consolas, "MS Gothic", monospace; background: #f4f4f4; }
pre { background: #f4f4f4; padding: 0.8em; overflow-x: auto; }
pre code { background: none; }
h1, h2, h3 { border-bottom: 1px solid #ddd; }
"""

# Links between the guides, as the ZIP names them.
LINKS = {"README.md": "README-en.txt", "README.ja.md": "README-ja.html"}


def render(text):
    body = markdown.markdown(text, extensions=["tables", "fenced_code"], output_format="html5")
    for source, packaged in LINKS.items():
        body = body.replace(f'href="{source}"', f'href="{packaged}"')
    title = re.search(r"^# (.+)$", text, re.M)
    title = html.escape(title.group(1) if title else "jwkeys")
    return (f'<!DOCTYPE html>\n<html lang="ja">\n<head>\n<meta charset="utf-8">\n'
            f"<title>{title}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n{body}\n"
            "</body>\n</html>\n")


def main(argv):
    text = open(argv[1], encoding="utf-8-sig").read()
    with open(argv[2], "w", encoding="utf-8", newline="\r\n") as out:
        out.write(render(text))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
