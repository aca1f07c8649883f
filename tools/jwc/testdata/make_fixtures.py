#!/usr/bin/env python3
"""Writes the exchange-file fixtures of jwc's end-to-end tests.

Jw_cad writes JWC_TEMP.TXT in Shift_JIS (code page 932) with CR LF, newer
versions also in UTF-8 with a byte-order mark; the texts here are kept in
this script so that the encoded files can be made again.
Run from this folder: python3 make_fixtures.py
"""

PLAN = r"""hq
file=C:\jww\サンプル 図面.jww
hk 0
hs 1 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1
hzs 420 297
hcw 2 2.5 6 3.5 4 5 6 7 8 10
hch 2 2.5 8 3.5 4 5 6 7 8 10
hcd 0 0 0.5 0 0 0 0 0 0 0
hcc 1 1 2 2 2 2 3 3 3 4
hn -10 -20 210 170
lg0 11
lgn平面図
ly0 11
lyn壁
hp1 0 0
hp2ci 100 50
lc2
lt1
lw0
0 0 200 0
200 0 200 150
200 150 0 150
0 150 0 0
ly1
lyn開口
lc3
lt2
20 0 20 40
pl
60 0 80 0
80 0 80 30
80 30 60 30
#
lc1
lt1
ci 100 75 20
ci 150 75 15 0 180 1 0
ci 50 100 20 30 300 0.5 30
cn3
cc0
cn"$ＭＳ ゴシック
ch 10 158 1 0 "平面図 Plan A
cc4
ch 100 75 0 1 "rotated
cc2
ch 195 5 1 1 "右下
pn5
pt 30 120
pt 40 120 1 45 3
pt 50 120 1 0 -4
pt 60 120 2 0 6
msg
0 -10 200 -10
cs 100 -9 1 0 "200
#
BL 180 130 door
lc10 255
sl 120 120 140 120 140 140 120 140
sl 150 120 170 120 160 140
lc10 65280
sl 10 20 30 40
sc 130 30 10 1 0 0 1.5707963267949 100
lc104
sc 160 30 10 1 0 0 1.5707963267949 0
sc 185 30 10 1 0 0 1.5707963267949 5
sc 110 30 8 1 0 3.14159265358979 1.5707963267949 -1
se 130 100 8 1 0 0 3.14159265358979 100
se 160 100 8 0.5 0.5 0 3.14159265358979 0
so 30 60 10 1 0 0 6.28318530717959 6
sg 175 100 12 0.5 0 0 3.14159265358979 8
"""

SMALL = """hq
file=C:\\jww\\小さな図.jww
lc1
0 0 10 0
ch 0 1 1 0 "東京
"""

# An office at 1:100 (layer group 0) with a store room drawn at 1:50 (group
# 1): coordinates in real millimetres, sizes of texts and marks on paper.
OFFICE = """hq
file=C:\\jww\\事務所 1F.jww
hk 0
hs 100 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1
hzs 420 297
hcw 2 2.5 3 3.5 4 5 6 7 8 10
hch 2 2.5 3 3.5 4 5 6 7 8 10
hcd 0 0 0.5 0 0 0 0 0 0 0
hcc 1 1 2 2 2 2 3 3 3 4
lg0 11
lgn1階
ly0 11
lyn壁
lc2
lt1
lw0
-5000 -3000 5000 -3000
5000 -3000 5000 3000
5000 3000 -5000 3000
-5000 3000 -5000 -3000
cn3
cc0
cn"$ＭＳ ゴシック
ch -5000 3200 1 0 "平面図 1:100
cc4
ch 0 0 1000 0 "事務室
pn1
pt 0 -2000
pt 5000 0 2 180 6
lg1
ly0
cc0
ch 2000 -2000 1 0 "倉庫
lg0
cn2
cc1
msg
-5000 -4000 5000 -4000
cs 0 -3900 1 0 "10000
#
pt -5000 -4000 1 0 4
pt 5000 -4000 1 0 4
"""

# A capture made with #hf on a drawing never saved: an empty "file=" line;
# and lines the reader does not take.
UNSAVED = """hq
file=
hk 0
hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1
hzs 420 297
hv 0
hp 1 100 200
lg0 11
ly0 11
lc1
0 0 1000 0
hp 2 0 0
JWWTOOL 1
"""

# A polyline, then a line with attribute z3, then another line.
POLYLINE_Z3 = """hq
lg0 11
ly0 11
lc1
lt1
pl
0 0 100 0
100 0 100 100
#
z3
0 200 100 200
0 300 100 300
"""
# Revisions of PLAN for jwc diff: the circle moved 1 mm to the right; and
# besides that, the title retexted, the door-opening line on layer 0-1
# removed and a centre line in colour 5 added.
PLAN_MOVED = PLAN.replace("ci 100 75 20\n", "ci 101 75 20\n", 1)
PLAN_REVISED = (PLAN_MOVED.replace('"平面図 Plan A', '"平面図 Plan B', 1)
                .replace("lt2\n20 0 20 40\n", "lt2\n", 1) + "lc5\nlt1\n0 75 200 75\n")


def write(name, text, encoding, bom=b""):
    data = bom + text.replace("\n", "\r\n").encode(encoding)
    with open(name, "wb") as f:
        f.write(data)


write("plan.txt", PLAN, "cp932")
write("plan_moved.txt", PLAN_MOVED, "cp932")
write("plan_revised.txt", PLAN_REVISED, "cp932")
write("small_utf8.txt", SMALL, "utf-8", b"\xef\xbb\xbf")
write("small_utf16.txt", SMALL, "utf-16-le", b"\xff\xfe")
write("small_sjis.txt", SMALL, "cp932")
write("nothing.txt", "hq\n", "cp932")
write("office_1to100.txt", OFFICE, "cp932")
write("unsaved.txt", UNSAVED, "cp932")
write("polyline_z3.txt", POLYLINE_Z3, "cp932")
