"""Reading: the plan fixture (Shift_JIS, Japanese texts) through read and
parse, field by field as its lines give them; strict reading; bad input."""
import pytest

import jwkeys

from conftest import JWC_DATA

# (index in the file's order, kind, fields) as the lines of plan.txt give them.
ENTITIES = [
    (0, "line", dict(x1=0, y1=0, x2=200, y2=0, group=0, layer=0, color=2, line_type=1)),
    (4, "line", dict(x1=20, y1=0, x2=20, y2=40, layer=1, color=3, line_type=2, polyline=0)),
    (8, "circle", dict(x=100, y=75, r=20, color=1)),
    (9, "arc", dict(x=150, y=75, r=15, start=0, end=180, flatness=1, tilt=0)),
    (10, "arc", dict(x=50, y=100, r=20, start=30, end=300, flatness=0.5, tilt=30)),
    (11, "text", dict(x=10, y=158, dx=1, dy=0, angle=0, text="平面図 Plan A",
                      font="ＭＳ ゴシック", text_kind=3, base=0)),
    (12, "text", dict(x=100, y=75, text="rotated", angle=90, base=4)),
    (13, "text", dict(text="右下", angle=45, base=2)),
    (14, "point", dict(x=30, y=120)),
    (15, "mark", dict(x=40, y=120, scale=1, angle=45, code=3)),
    (17, "mark", dict(x=60, y=120, scale=2, code=6)),
    (19, "block", dict(x=180, y=130, name="door")),
    (20, "solid", dict(shape="sl", corners=((120, 120), (140, 120), (140, 140), (120, 140)),
                       color=10, rgb=255)),
    (21, "solid", dict(shape="sl", corners=((150, 120), (170, 120), (160, 140)))),
    (22, "solid", dict(shape="sl", corners=((10, 20), (30, 40)), rgb=65280)),
    (23, "solid", dict(shape="sc", x=130, y=30, r=10, inner=100)),
    (26, "solid", dict(shape="sc", start=3.14159265358979, inner=-1)),
    (29, "solid", dict(shape="so", x=30, y=60, r=10, sweep=6.28318530717959, inner=6)),
    (30, "solid", dict(shape="sg", x=175, y=100, r=12, flatness=0.5, inner=8)),
]


@pytest.fixture(params=["read", "parse"])
def plan(request, plan_bytes):
    if request.param == "read":
        return jwkeys.read(JWC_DATA / "plan.txt")
    return jwkeys.parse(plan_bytes)


@pytest.mark.parametrize("index,kind,fields", ENTITIES, ids=[f"{e[0]}-{e[1]}" for e in ENTITIES])
def test_entities_in_file_order(plan, index, kind, fields):
    entity = plan.entities[index]
    assert entity.kind == kind
    for name, want in fields.items():
        got = getattr(entity, name)
        assert got == (want if isinstance(want, (str, tuple)) else pytest.approx(want)), name


def test_kinds_sequences_and_counts(plan):
    counts = {k: len(plan.of_kind(k)) for k in jwkeys.Drawing.KINDS}
    assert counts == dict(line=8, circle=1, arc=2, text=3, point=1, mark=3, dimension=1,
                          block=1, solid=11)
    assert len(plan.entities) == 31
    assert [t.text for t in plan.texts] == ["平面図 Plan A", "rotated", "右下"]
    assert list(plan.lines.coordinates())[1] == (200, 0, 200, 150)
    assert [(l.x1, l.y1, l.x2, l.y2) for l in plan.lines] == list(plan.lines.coordinates())
    assert plan.lines[-1].y2 == 30 and plan.lines[5:7][1].x1 == 80
    dim = plan.of_kind("dimension")[0]
    assert (dim.line.x1, dim.line.y1, dim.line.x2, dim.line.y2) == (0, -10, 200, -10)
    assert (dim.text.x, dim.text.y, dim.text.text) == (100, -9, "200")
    with pytest.raises(ValueError):
        plan.of_kind("spline")


def test_settings(plan):
    assert plan.file == r"C:\jww\サンプル 図面.jww"
    assert plan.encoding == "shift_jis"
    assert plan.scales == (1, 100) + (1,) * 14
    assert plan.range == (-10, -20, 210, 170)
    assert plan.points == (jwkeys.Pick(1, 0, 0, ""), jwkeys.Pick(2, 100, 50, "ci"))
    assert plan.group_names[0] == "平面図"
    assert plan.layer_names[0][:2] == ("壁", "開口")
    assert plan.text_kinds[2] == (6, 8, 0.5, 2)  # kind 3 of the hcw/hch/hcd/hcc lines
    assert str(plan.unread) == "lines not read: 0"


def test_unread_lines_and_strict():
    data = "0 0 1 1\r\nzz 1 2\r\nzz\r\n1 2 3\r\n".encode("ascii")
    drawing = jwkeys.parse(data)
    assert len(drawing.lines) == 1
    assert drawing.unread == jwkeys.Unread(
        3, (jwkeys.UnreadCode("zz", 2, 2), jwkeys.UnreadCode("", 1, 4)), 0)
    assert str(drawing.unread).splitlines()[1:] == ["  zz: 2 (first on line 2)",
                                                   "  (numbers): 1 (line 4)"]
    with pytest.raises(jwkeys.ExchangeFileError) as raised:
        jwkeys.parse(data, strict=True)
    assert isinstance(raised.value, ValueError)
    assert (raised.value.line, raised.value.text) == (2, "zz 1 2")


def test_encodings_by_byte_order_mark():
    text = "ch 0 0 1 0 \"文字\r\n"
    for data, name in [(b"\xef\xbb\xbf" + text.encode("utf-8"), "utf-8"),
                       (b"\xff\xfe" + text.encode("utf-16-le"), "utf-16-le"),
                       (text.encode("cp932"), "shift_jis")]:
        drawing = jwkeys.parse(data)
        assert (drawing.encoding, drawing.texts[0].text) == (name, "文字")


def test_missing_and_empty(tmp_path):
    with pytest.raises(FileNotFoundError):
        jwkeys.read(tmp_path / "none.txt")
    empty = jwkeys.parse(b"")
    assert len(empty.entities) == 0 and empty.points == () and empty.file == ""


def test_entities_outlive_their_drawing(plan_bytes):
    text = jwkeys.parse(plan_bytes).texts[0]
    line = jwkeys.parse(plan_bytes).lines[1]
    assert (text.text, line.y2) == ("平面図 Plan A", 150)
