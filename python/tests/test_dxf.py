"""jwkeys.dxf: DXF files made here by ezdxf, brought into exchange files
through jwkeys.Output and read back by jwkeys.read (and jwc), and drawings
written out as DXF and read back by ezdxf."""
import math
import shutil
import subprocess
import sys

import ezdxf
import pytest

import jwkeys
from conftest import SOURCE
from jwkeys import dxf


def new_doc(version="R2010", units=4):
    doc = ezdxf.new(version, setup=True)
    doc.header["$INSUNITS"] = units
    return doc


def bring_in(tmp_path, doc, **options):
    """doc saved as a file, imported into an exchange file, read back."""
    source = tmp_path / "in.dxf"
    doc.saveas(source)
    target = tmp_path / "out.txt"
    with jwkeys.Output(target) as out:
        report = dxf.import_dxf(source, out, **options)
    return jwkeys.read(target), report


def close(a, b, tol=1e-9):
    a, b = tuple(a), tuple(b)
    return all(math.isclose(x, y, abs_tol=tol) for x, y in zip(a, b)) and len(a) == len(b)


def xy(v):
    return (v.x, v.y)


def block_doc():
    doc = new_doc()
    block = doc.blocks.new("B")
    block.add_line((0, 0), (1, 0))
    return doc


# Each DXF kind in: what the model space holds, and the entities expected
# back, as (kind, values) in the file's order.
IMPORTS = [
    ("LINE", lambda m: m.add_line((0, 0), (10, 5)), [("line", (0, 0, 10, 5))]),
    # A bulge of 1 from (10, 0) to (10, 10): the half circle round (10, 5)
    # on the right, anticlockwise from -90 to 90 degrees.
    ("LWPOLYLINE", lambda m: m.add_lwpolyline([(0, 0, 0), (10, 0, 1), (10, 10, 0)],
                                              format="xyb"),
     [("line", (0, 0, 10, 0)), ("arc", (10, 5, 5, -90, 90, 1, 0))]),
    ("POLYLINE", lambda m: m.add_polyline2d([(0, 0), (5, 0), (5, 5)], close=True),
     [("line", (0, 0, 5, 0)), ("line", (5, 0, 5, 5)), ("line", (5, 5, 0, 0))]),
    ("CIRCLE", lambda m: m.add_circle((5, 6), 2), [("circle", (5, 6, 2))]),
    ("ARC", lambda m: m.add_arc((0, 0), 10, 0, 90), [("arc", (0, 0, 10, 0, 90, 1, 0))]),
    ("ELLIPSE", lambda m: m.add_ellipse((1, 2), (0, 10), 0.5, 0, math.pi),
     [("arc", (1, 2, 10, 0, 180, 0.5, 90))]),
    ("TEXT", lambda m: m.add_text("平面図 A", dxfattribs={"height": 2.5, "rotation": 30})
     .set_placement((1, 2)), [("text", (1, 2, 30, 2.5, "平面図 A"))]),
    # Attached at its top left: the first baseline one height below, the
    # next 5/3 of a height further.
    ("MTEXT", lambda m: m.add_mtext("上\\P下", dxfattribs={"char_height": 3, "insert": (0, 10)}),
     [("text", (0, 7, 0, 3, "上")), ("text", (0, 2, 0, 3, "下"))]),
    ("POINT", lambda m: m.add_point((3, 4)), [("point", (3, 4))]),
    # A SOLID's corners cross over: (0,0) (4,0) (0,4) (4,4) is the square.
    ("SOLID", lambda m: m.add_solid([(0, 0), (4, 0), (0, 4), (4, 4)]),
     [("solid", ((0, 0), (4, 0), (4, 4), (0, 4)))]),
    # Block B's line (0,0)-(1,0) at (10, 10), twice the size, turned 90 degrees.
    ("INSERT", lambda m: m.add_blockref("B", (10, 10), dxfattribs={
        "xscale": 2, "yscale": 2, "rotation": 90}), [("line", (10, 10, 10, 12))]),
]


def values(e):
    if e.kind == "line":
        return (e.x1, e.y1, e.x2, e.y2)
    if e.kind == "circle":
        return (e.x, e.y, e.r)
    if e.kind == "arc":
        return (e.x, e.y, e.r, e.start, e.end, e.flatness, e.tilt)
    if e.kind == "text":
        return (e.x, e.y, e.angle, e.height, e.text)
    if e.kind == "point":
        return (e.x, e.y)
    if e.kind == "solid":
        return e.corners
    raise AssertionError(e.kind)


def same_values(got, want):
    if isinstance(want[-1], str):
        return got[-1] == want[-1] and close(got[:-1], want[:-1])
    if isinstance(want[0], tuple):
        return all(close(g, w) for g, w in zip(got, want)) and len(got) == len(want)
    return close(got, want)


@pytest.mark.parametrize("kind,add,expected", IMPORTS, ids=[c[0] for c in IMPORTS])
def test_each_kind_in(tmp_path, kind, add, expected):
    doc = block_doc()
    add(doc.modelspace())
    drawing, report = bring_in(tmp_path, doc)
    got = [(e.kind, values(e)) for e in drawing.entities]
    assert [k for k, _ in got] == [k for k, _ in expected]
    for (_, g), (_, w) in zip(got, expected):
        assert same_values(g, w), (g, w)
    assert report.read[kind] == 1 and not report.not_carried


def test_spline_within_the_tolerance(tmp_path):
    doc = new_doc()
    fit = [(0, 0), (10, 10), (20, 0), (30, 10)]
    spline = doc.modelspace().add_spline(fit)
    drawing, _ = bring_in(tmp_path, doc, tolerance=0.05)
    lines = drawing.lines
    assert len(lines) > 10
    assert close((lines[0].x1, lines[0].y1), (0, 0), 1e-6)
    assert close((lines[-1].x2, lines[-1].y2), (30, 10), 1e-6)
    # Every end lies on the curve: no farther than the tolerance from it.
    curve = list(spline.flattening(0.0005))
    for line in lines:
        nearest = min(math.dist((line.x1, line.y1), (p.x, p.y)) for p in curve)
        assert nearest <= 0.05 + 0.001


def test_what_cannot_be_carried_is_counted(tmp_path):
    doc = new_doc()
    msp = doc.modelspace()
    hatch = msp.add_hatch()
    hatch.paths.add_polyline_path([(0, 0), (1, 0), (1, 1)])
    msp.add_3dsolid()
    image_def = doc.add_image_def("plan.png", size_in_pixel=(10, 10))
    msp.add_image(image_def, (0, 0), (1, 1))
    msp.add_line((0, 0), (1, 0))
    drawing, report = bring_in(tmp_path, doc)
    assert dict(report.not_carried) == {"HATCH": 1, "3DSOLID": 1, "IMAGE": 1}
    assert len(drawing.entities) == 1
    assert "not carried: 3DSOLID 1, HATCH 1, IMAGE 1" in report.summary()
    assert "取り込めなかった図形: 3DSOLID 1, HATCH 1, IMAGE 1" in report.summary("ja")


def test_placed_scaled_and_sized_for_the_layer_group(tmp_path):
    # In metres: the line 1 m long from the base point (2, 3) lands at the
    # pick (100, 200) 1000 mm long; a text 0.5 m high at 1:100 is 5 mm on paper.
    doc = new_doc(units=6)
    doc.header["$INSBASE"] = (2, 3, 0)
    doc.modelspace().add_line((2, 3), (3, 3))
    doc.modelspace().add_text("x", dxfattribs={"height": 0.5}).set_placement((2, 4))
    drawing, _ = bring_in(tmp_path, doc, at=(100, 200), scale=100)
    assert close(values(drawing.lines[0]), (100, 200, 1100, 200))
    assert close(values(drawing.texts[0])[:4], (100, 1200, 0, 5))


def test_colours_to_the_nearest_pen(tmp_path):
    doc = new_doc()
    doc.layers.add("BLUE", color=5)
    msp = doc.modelspace()
    for aci in (1, 2, 3, 4, 5, 6, 7):
        msp.add_line((0, aci), (1, aci), dxfattribs={"color": aci})
    msp.add_line((0, 10), (1, 10), dxfattribs={"layer": "BLUE"})  # by layer
    msp.add_line((0, 11), (1, 11), dxfattribs={"true_color": ezdxf.colors.rgb2int((0, 0, 250))})
    drawing, _ = bring_in(tmp_path, doc)
    # red 8, yellow 4, green 3, cyan 1, blue 6, magenta 5, white/black 2
    assert [e.color for e in drawing.lines] == [8, 4, 3, 1, 6, 5, 2, 6, 6]


def test_layers_in_order_or_by_mapping(tmp_path):
    doc = new_doc()
    for name in ("壁", "建具", "寸法"):
        doc.layers.add(name)
        doc.modelspace().add_point((0, 0), dxfattribs={"layer": name})
    drawing, report = bring_in(tmp_path, doc, group=2)
    assert [(p.group, p.layer) for p in drawing.of_kind("point")] == [(2, 1), (2, 2), (2, 3)]
    drawing, _ = bring_in(tmp_path, doc, group=2, layers={"寸法": (5, 9), "壁": 7})
    assert [(p.group, p.layer) for p in drawing.of_kind("point")] == [(2, 7), (2, 2), (5, 9)]


def test_japanese_text_of_an_older_file_in_its_code_page(tmp_path):
    doc = new_doc("R2000")
    doc.encoding = "cp932"  # written as $DWGCODEPAGE ANSI_932
    doc.modelspace().add_text("平面図", dxfattribs={"height": 2})
    source = tmp_path / "old.dxf"
    doc.saveas(source)
    data = source.read_bytes()
    assert b"\nANSI_932\n" in data and "平面図".encode("cp932") in data
    target = tmp_path / "out.txt"
    with jwkeys.Output(target) as out:
        dxf.import_dxf(source, out)
    assert [t.text for t in jwkeys.read(target).texts] == ["平面図"]


# --- out -----------------------------------------------------------------------

DRAWING = """hq
hs 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1
lg0 11
lgn平面図
ly3 11
lyn壁
lc3
lt2
0 0 100 0
lt1
ci 10 20 5
ci 10 20 5 0 90 1 0
ci 50 50 20 30 300 0.5 30
pt 5 5
cn0 3 4 0 2
ch 10 20 0 1 "文字
lc10 255
sl 0 0 10 0 10 10 0 10
lc1
BL 70 80 door
"""


def test_each_kind_out(tmp_path):
    source = tmp_path / "in.txt"
    source.write_bytes(DRAWING.replace("\n", "\r\n").encode("cp932"))
    target = tmp_path / "out.dxf"
    counts = dxf.export_dxf(source, target)
    assert dict(counts) == {"line": 1, "circle": 1, "arc": 1, "ellipse": 1, "point": 1,
                            "text": 1, "solid": 1, "block": 1}
    doc = ezdxf.readfile(target)
    assert doc.dxfversion == "AC1024"  # R2010
    msp = doc.modelspace()
    assert [e.dxftype() for e in msp] == ["LINE", "CIRCLE", "ARC", "ELLIPSE", "POINT", "TEXT",
                                          "SOLID", "INSERT"]
    line, circle, arc, ellipse, point, text, solid, insert = msp
    assert line.dxf.layer == "0-3 平面図 壁" and doc.layers.has_entry("0-3 平面図 壁")
    assert line.dxf.color == 3 and line.dxf.linetype == "DASHED"
    assert (circle.dxf.center.x, circle.dxf.radius) == (10, 5)
    assert (arc.dxf.start_angle, arc.dxf.end_angle) == (0, 90)
    assert close((ellipse.dxf.ratio, math.degrees(ellipse.dxf.start_param),
                  math.degrees(ellipse.dxf.end_param)), (0.5, 30, 300))
    assert close(xy(ellipse.dxf.major_axis), (20 * math.cos(math.radians(30)), 10))
    assert close(xy(point.dxf.location), (5, 5))
    # 4 mm on paper at 1:50: 200 in the drawing; the direction (0, 1) is 90 degrees.
    assert text.dxf.text == "文字" and close((text.dxf.height, text.dxf.rotation), (200, 90))
    assert close(xy(text.dxf.insert), (10, 20)) and math.isclose(text.dxf.width, 0.75)
    assert [xy(solid.dxf.get(f"vtx{i}")) for i in range(4)] == [(0, 0), (10, 0), (0, 10), (10, 10)]
    assert solid.rgb == (255, 0, 0)
    assert insert.dxf.name == "door" and "door" in doc.blocks
    assert close(xy(insert.dxf.insert), (70, 80))


def test_round_trip_is_the_same_drawing(tmp_path, jwc):
    """drawing -> DXF -> drawing: jwc diff finds them the same."""
    plain = DRAWING.replace("BL 70 80 door\n", "")  # a block's content is not in the file
    source = tmp_path / "in.txt"
    source.write_bytes(plain.replace("\n", "\r\n").encode("cp932"))
    dxf.export_dxf(source, tmp_path / "out.dxf")
    back = tmp_path / "back.txt"
    with jwkeys.Output(back) as out:
        dxf.import_dxf(tmp_path / "out.dxf", out, scale=50)
    done = subprocess.run([jwc, "--lang", "en", "diff", "--tolerance", "1e-6", str(source),
                           str(back)], capture_output=True, text=True)
    assert done.returncode == 0, done.stdout + done.stderr


# --- the command line and the missing library ---------------------------------

def run_module(*args, cwd):
    return subprocess.run([sys.executable, "-m", "jwkeys.dxf", *map(str, args)], cwd=cwd,
                          capture_output=True, text=True)


def test_command_line(tmp_path):
    doc = new_doc()
    doc.modelspace().add_line((0, 0), (10, 0))
    doc.modelspace().add_text("t", dxfattribs={"height": 100})
    doc.saveas(tmp_path / "in.dxf")
    done = run_module("import", "in.dxf", "out.txt", "--at", "5,6", "--scale", "50", cwd=tmp_path)
    assert done.returncode == 0 and done.stdout == "written: line 1, text 1\n", done.stderr
    drawing = jwkeys.read(tmp_path / "out.txt")
    assert close(values(drawing.lines[0]), (5, 6, 15, 6)) and drawing.texts[0].height == 2
    done = run_module("export", "out.txt", "back.dxf", cwd=tmp_path)
    assert done.returncode == 0 and done.stdout == "written: line 1, text 1\n", done.stderr
    assert len(ezdxf.readfile(tmp_path / "back.dxf").modelspace()) == 2
    # A round solid has no DXF form; a line the reader does not take is said.
    (tmp_path / "round.txt").write_bytes(b"hq\r\nsc 0 0 10 1 0 0 1.5 100\r\nci 1 2\r\n")
    done = run_module("export", "round.txt", "round.dxf", cwd=tmp_path)
    assert done.stdout == ("written: -\nnot carried: solid sc 1\n"
                           "lines of round.txt not read: 1\n"), done.stderr
    done = run_module("import", "missing.dxf", "out.txt", cwd=tmp_path)
    assert done.returncode == 3 and "missing.dxf" in done.stderr
    assert run_module("import", "in.dxf", "o.txt", "--at", "5", cwd=tmp_path).returncode == 2


def test_without_ezdxf_the_import_names_it():
    code = "import sys; sys.modules['ezdxf'] = None\nimport jwkeys.dxf"
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True)
    assert done.returncode != 0 and "pip install ezdxf" in done.stderr


# --- the example transformation ---------------------------------------------------

EXAMPLE = SOURCE / "examples" / "python"


def test_example_bat_checks_clean(jwc):
    bat = EXAMPLE / "dxf_import.bat"
    data = bat.read_bytes()
    data.decode("cp932")
    assert data.count(b"\r\n") == data.count(b"\n")
    done = subprocess.run([jwc, "check", str(bat)], capture_output=True, text=True)
    assert done.returncode == 0 and "no findings" in done.stdout, done.stdout + done.stderr


def every_kind_doc():
    doc = block_doc()
    msp = doc.modelspace()
    for _, add, _ in IMPORTS:
        add(msp)
    msp.add_spline([(0, 0), (10, 10), (20, 0)])
    hatch = msp.add_hatch()
    hatch.paths.add_polyline_path([(0, 0), (1, 0), (1, 1)])
    return doc


def test_example_brings_each_kind_in(tmp_path, jwc):
    doc = every_kind_doc()
    doc.saveas(tmp_path / "敷地 案.dxf")
    # The SPLINE's pieces, within the default 0.1 mm.
    spline_lines = len(list(doc.modelspace().query("SPLINE")[0].flattening(0.1))) - 1
    (tmp_path / "JWC_TEMP.TXT").write_bytes(
        "hq\r\nhs 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nhp1 1000 2000\r\n".encode("cp932"))
    shutil.copy(EXAMPLE / "dxf_import.py", tmp_path)
    # The name typed with a blank reaches the BAT, and so the script, in two pieces.
    subprocess.run([sys.executable, "dxf_import.py", "JWC_TEMP.TXT", "敷地", "案"],
                   cwd=tmp_path, check=True)
    info = subprocess.run([jwc, "--lang", "en", "info", "JWC_TEMP.TXT"], cwd=tmp_path,
                          capture_output=True, text=True, check=True).stdout
    # Lines: 1 LINE, 1 of the polyline, 3 of the closed POLYLINE, 1 of the
    # INSERT, and the SPLINE's pieces; arcs: the bulge, the ARC, the ELLIPSE;
    # texts: TEXT and the two lines of MTEXT.
    counts = dict(line.strip().split(": ") for line in info.splitlines()
                  if line.startswith("  ") and ": " in line and "entities" not in line)
    assert int(counts["line"]) == 6 + spline_lines
    assert (counts["arc"], counts["circle"], counts["text"], counts["point"],
            counts["solid sl (4 corners)"]) == ("3", "1", "3", "1", "1")
    message = (tmp_path / "JWC_TEMP.TXT").read_bytes().decode("cp932").splitlines()[-1]
    assert message.startswith("h#DXF の図形 ") and message.endswith("（描けなかったもの: HATCH 1）")


@pytest.mark.parametrize("files,error", [
    ("", "heDXF を置く点が指示されていません"),
    ("hp1 0 0\r\n", "heDXF ファイル なし.dxf が見つかりません"),
])
def test_example_refuses_what_it_cannot_do(tmp_path, files, error):
    (tmp_path / "JWC_TEMP.TXT").write_bytes(("hq\r\n" + files).encode("cp932"))
    subprocess.run([sys.executable, str(EXAMPLE / "dxf_import.py"), "JWC_TEMP.TXT", "なし"],
                   cwd=tmp_path, check=True)
    assert (tmp_path / "JWC_TEMP.TXT").read_bytes().decode("cp932") == error + "\r\n"
