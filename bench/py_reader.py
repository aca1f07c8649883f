#!/usr/bin/env python3
"""A plain Python reader of the exchange file, as a transformation author
would write one: decode the file, split each line into fields and keep every
entity as a small object. Prints the entity counts, as `jwc info` does.

It stands for the tool users would pick instead of the library; the process
benchmark (bench/process.sh) runs it beside `jwc info` on the same file.

usage: py_reader.py FILE
"""
import sys


class Attr:
    __slots__ = ("lgrp", "lay", "col", "ltp", "wid", "attr", "crv")

    def __init__(self, s):
        self.lgrp, self.lay, self.col, self.ltp, self.wid = s.lgrp, s.lay, s.col, s.ltp, s.wid
        self.attr, self.crv = s.attr, s.crv if s.in_curve else 0


class State:
    def __init__(self):
        self.lgrp = self.lay = self.wid = self.attr = self.crv = 0
        self.col = self.ltp = 1
        self.in_curve = self.in_dim = False
        self.pending_dim_line = None
        self.scol = 0


def num(s):
    try:
        return float(s)
    except ValueError:
        return 0.0


def fields_of(line):
    """Blanks and tabs separate fields until a double quote, which gives the
    rest of the line to the field it is in."""
    q = line.find('"')
    if q < 0:
        return line.split()
    head = line[:q].split()
    if line[:q] and not line[q - 1].isspace() and head:
        head[-1] += line[q + 1:]
    else:
        head.append(line[q + 1:])
    return head


def read(path):
    data = open(path, "rb").read()
    if data.startswith(b"\xef\xbb\xbf"):
        text = data[3:].decode("utf-8", "replace")
    else:
        text = data.decode("cp932", "replace")
    s = State()
    ents = {k: [] for k in ("line", "circle", "arc", "text", "point", "mark", "dim",
                            "block", "solid")}
    texts = ("ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2")
    for line in text.splitlines():
        f = fields_of(line)
        if not f:
            continue
        code, n = f[0], len(f)
        if code.startswith("lg") and len(code) == 3:
            s.lgrp = int(code[2], 16)
        elif code.startswith("ly") and len(code) == 3:
            s.lay = int(code[2], 16)
        elif code.startswith("lc"):
            s.col = int(num(code[2:]))
            if s.col == 10 and n >= 2:
                s.scol = int(num(f[1]))
        elif code.startswith("lt"):
            s.ltp = int(num(code[2:]))
        elif code.startswith("lw"):
            s.wid = int(num(code[2:]))
        elif code in ("z1", "z2", "z3", "z4", "z5"):
            s.attr |= 1 << (int(code[1]) - 1)
        elif code == "pl":
            s.crv += 1
            s.in_curve = True
        elif code == "#":
            s.in_curve = s.in_dim = False
        elif code == "msg":
            s.in_dim = True
        elif code == "ci" and n == 4:
            ents["circle"].append((Attr(s), num(f[1]), num(f[2]), num(f[3])))
        elif code == "ci" and n >= 8:
            ents["arc"].append((Attr(s),) + tuple(num(v) for v in f[1:8]))
        elif code in texts and n >= 6:
            t = (Attr(s), code, num(f[1]), num(f[2]), num(f[3]), num(f[4]), f[5])
            if s.in_dim and code == "cs":
                ents["dim"].append((s.pending_dim_line, t))
            else:
                ents["text"].append(t)
            s.in_dim = False
        elif code == "pt" and n == 3:
            ents["point"].append((Attr(s), num(f[1]), num(f[2])))
        elif code == "pt" and n >= 6:
            ents["mark"].append((Attr(s),) + tuple(num(v) for v in f[1:5]) + (int(num(f[5])),))
        elif code == "BL" and n >= 4:
            ents["block"].append((Attr(s), num(f[1]), num(f[2]), f[3]))
        elif code in ("sl", "sc", "se", "so", "sg"):
            ents["solid"].append((Attr(s), code, s.scol) + tuple(num(v) for v in f[1:]))
        elif n == 4:
            seg = (Attr(s), num(f[0]), num(f[1]), num(f[2]), num(f[3]))
            if s.in_dim:
                s.pending_dim_line = seg
            else:
                ents["line"].append(seg)
        else:
            continue
        if code[:2] in ("ci", "pt", "BL", "sl", "sc", "se", "so", "sg") or code in texts:
            s.attr = 0
    return ents


def main():
    ents = read(sys.argv[1])
    for kind, items in ents.items():
        print(f"{kind}: {len(items)}")


if __name__ == "__main__":
    main()
