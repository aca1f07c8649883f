#!/usr/bin/env python3
"""Writes drawing.txt: one entity of every kind that is written back, in the
order the whole-model re-output keeps (polylines last, in their order).

Run from anywhere; the file lands beside this script.
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

LINES = [
    "hq",
    "file=C:\\jww\\round trip.jww",
    "lw5",
    "lg1",
    "ly2",
    "lc3",
    "lt2",
    "0 0 100 0",
    "z1",
    "z3",
    "10 10 20.25 -20",
    "ly4",
    "ci 50 50 25",
    "lc5",
    "lt3",
    "lw12",
    "ci 0 0 10 0 90 0.5 30",
    "cn0 2.5 3 0.5 2",
    "cc4",
    'cn"$ＭＳ 明朝',
    'ch 10 20 1 0 "寸法  テキスト ｶﾀｶﾅ',
    "cn3",
    "cc0",
    'cv 0 0 0 1 " leading blank',
    'cs 5 5 1 0 "not a dimension',
    'c2 1 1 1 1 "x',
    "pn6",
    "pt 1 2",
    "pt 3 4 2 45 -3",
    "BL 5 5 block",
    "msg",
    "0 0 3 4",
    'cs 1 2 1 0 "5',
    "lc7",
    "sl 0 0 1 0 1 1",
    "sl 0 0 1 0 1 1 0 1",
    "sl 0 0 2 2",
    "sc 0 0 5 1 0 0 3.14159265358979 100",
    "se 0 0 5 1 0 0 1.5 0",
    "so 0 0 5 1 0 0 1.5 2",
    "sg 0 0 5 0.5 0 0 1.5 2.5",
    "lc10 65280",
    "sl 0 0 3 0 3 3",
    "lg3",
    "ly0",
    "lc2",
    "pl",
    "z2",
    "0 0 1 0",
    "1 0 1 1",
    "1 1 0 1",
    "#",
    "lc4",
    "pl",
    "5 5 6 6",
    "#",
]

(HERE / "drawing.txt").write_bytes(
    b"\xef\xbb\xbf" + "".join(line + "\r\n" for line in LINES).encode("utf-8"))
