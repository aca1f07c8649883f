#!/usr/bin/env python3
"""Writes the exchange-file fixtures: one drawing in four encodings.

Run from anywhere; the files land beside this script. The reader tests
expect exactly this content, so change both together.
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

LINES = [
    "hq",
    "file=C:\\jww\\図面 サンプル.jww",
    "hzs 420 297",
    "lg2 11",
    "lgn平面図",
    "ly3 01",
    "lyn壁　芯",
    'cn"$ＭＳ 明朝',
    "lc3",
    "0 0 100 0",
    'ch 10 20 1 0 "寸法  テキスト ｶﾀｶﾅ',
    "ci 50 50 25",
    "msg",
    "0 0 100 0",
    'cs 50 5 1 0 "100',
]

CONTENT = "".join(line + "\r\n" for line in LINES)

FILES = {
    "drawing_sjis.txt": CONTENT.encode("cp932"),
    "drawing_utf8bom.txt": b"\xef\xbb\xbf" + CONTENT.encode("utf-8"),
    "drawing_utf16le.txt": b"\xff\xfe" + CONTENT.encode("utf-16-le"),
    "drawing_utf16be.txt": b"\xfe\xff" + CONTENT.encode("utf-16-be"),
}

for name, data in FILES.items():
    (HERE / name).write_bytes(data)
