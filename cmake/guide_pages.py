#!/usr/bin/env python3
"""The users' pages as the zip holds them.

  guide_pages.py files LIST             the files the pages make, one a line
  guide_pages.py sources LIST           the files of the tree they come from
  guide_pages.py render LIST ROOT OUT   writes them under OUT

LIST (cmake/guide_pages.txt) names each file of the source tree ROOT that the
zip carries, and its name there. A Markdown page becomes a Notepad text
(UTF-8 with a byte-order mark, CR LF) and, when Japanese (.ja.md), also a web
page rendered by Python-Markdown (Debian: python3-markdown) with its tables
and fenced-code extensions. A link to a listed file is pointed at that file's
name in the zip, relative to the page; any other link is left as written, for
the package's link check (tests/package/check_links.py) to find.
"""
import html
import posixpath
import re
import sys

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

# A Markdown link or image: [text](target) or ![text](target).
LINK = re.compile(r"(!?\[[^\]\n]*\])\(([^)\s]+)\)")


def read_list(path):
    """{source: name in the zip}, in the order of the list."""
    pages = {}
    for line in open(path, encoding="utf-8"):
        if line.strip() and not line.startswith("#"):
            source, name = line.split()
            pages[source] = name
    return pages


def is_page(source):
    return source.endswith(".md")


def is_japanese(source):
    return source.endswith(".ja.md")


def made_from(source, name):
    """The files the zip holds for one entry of the list."""
    if not is_page(source):
        return [name]
    return [name + ".txt"] + ([name + ".html"] if is_japanese(source) else [])


def target_in_zip(pages, target, form):
    """The file of the zip a link to the listed target leads to, from a page
    made in form ("txt" or "html"): a web page links to web pages where they
    are made."""
    name = pages[target]
    if not is_page(target):
        return name
    return name + (".html" if form == "html" and is_japanese(target) else ".txt")


def is_outside(target):
    return target.startswith("#") or re.match(r"[A-Za-z][A-Za-z0-9+.-]*:", target)


def point_links(text, source, pages, form):
    """text with every link to a listed file pointed at its name in the zip."""
    here = posixpath.dirname(pages[source])

    def point(m):
        target = m.group(2)
        if is_outside(target):
            return m.group(0)
        path, hash_, fragment = target.partition("#")
        resolved = posixpath.normpath(posixpath.join(posixpath.dirname(source), path))
        if resolved not in pages:
            return m.group(0)
        new = posixpath.relpath(target_in_zip(pages, resolved, form), here or ".")
        return f"{m.group(1)}({new}{hash_}{fragment})"

    return LINK.sub(point, text)


def notepad_text(text):
    return "\ufeff" + text.lstrip("\ufeff").replace("\r\n", "\n").replace("\n", "\r\n")


def web_page(text):
    import markdown  # only the web pages need it

    body = markdown.markdown(text, extensions=["tables", "fenced_code"], output_format="html5")
    title = re.search(r"^# (.+)$", text, re.M)
    title = html.escape(title.group(1) if title else "jwkeys")
    return (f'<!DOCTYPE html>\n<html lang="ja">\n<head>\n<meta charset="utf-8">\n'
            f"<title>{title}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n{body}\n"
            "</body>\n</html>\n")


def write(path, data):
    import os

    os.makedirs(posixpath.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def render(pages, root, out):
    for source, name in pages.items():
        data = open(posixpath.join(root, source), "rb").read()
        if not is_page(source):
            if name.endswith(".txt"):
                data = notepad_text(data.decode("utf-8")).encode("utf-8")
            write(posixpath.join(out, name), data)
            continue
        text = data.decode("utf-8-sig")
        txt = notepad_text(point_links(text, source, pages, "txt"))
        write(posixpath.join(out, name + ".txt"), txt.encode("utf-8"))
        if is_japanese(source):
            page = web_page(point_links(text, source, pages, "html"))
            write(posixpath.join(out, name + ".html"), page.replace("\n", "\r\n").encode("utf-8"))


def main(argv):
    pages = read_list(argv[2])
    if argv[1] == "files":
        for source, name in pages.items():
            print("\n".join(made_from(source, name)))
    elif argv[1] == "sources":
        print("\n".join(pages))
    elif argv[1] == "render":
        render(pages, argv[3], argv[4])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
