"""Output: the lines written, their encoding and line ends, the he line of a
block that raises; and Drawing.write, the whole drawing back."""
import pytest

import jwkeys


def written(tmp_path, commands, **options):
    path = tmp_path / "JWC_TEMP.TXT"
    with jwkeys.Output(path, **options) as out:
        commands(out)
    return path.read_bytes()


def test_commands_as_jw_cad_reads_them(tmp_path):
    def commands(out):
        out.group(1)
        out.layer(10)
        out.color(3)
        out.line_type(2)
        out.line(0, 0, 100, 0.5)
        out.circle(5, 5, 2)
        out.arc(5, 5, 2, 0, 90)
        out.arc(5, 5, 2, 30, 300, flatness=0.5, tilt=15)
        out.point(1, 2)
        out.text(0, 10, "平面図", height=5)
        out.text(0, 20, "縦", angle=90)
        out.solid((0, 0), (1, 0), (1, 1))
        out.polyline([(0, 0), (1, 0), (1, 1)])
        out.delete_selected()
        out.message("済み")

    expected = ("lg1\r\nly10\r\nlc3\r\nlt2\r\n0 0 100 0.5\r\nci 5 5 2\r\nci 5 5 2 0 90 1 0\r\n"
                "ci 5 5 2 30 300 0.5 15\r\npt 1 2\r\ncn0 5 5 0 1\r\nch 0 10 1 0 \"平面図\r\n"
                "ch 0 20 0 1 \"縦\r\nsl 0 0 1 0 1 1\r\npl\r\n0 0 1 0\r\n1 0 1 1\r\n#\r\n"
                "hd\r\nh#済み\r\n")
    data = written(tmp_path, commands)
    # "ly10": the layer in hex is "lyA"; group 1 is "lg1".
    assert data == expected.replace("ly10", "lyA").encode("cp932")


def test_utf8_on_request(tmp_path):
    data = written(tmp_path, lambda out: out.text(0, 0, "文字", height=3), encoding="utf-8")
    assert data == "\ufeffcn0 3 3 0 1\r\nch 0 0 1 0 \"文字\r\n".encode("utf-8")


def test_nothing_written_is_hq(tmp_path):
    assert written(tmp_path, lambda out: None) == b"hq\r\n"


def test_a_block_that_raises_leaves_only_its_error(tmp_path):
    path = tmp_path / "JWC_TEMP.TXT"
    with pytest.raises(ZeroDivisionError):
        with jwkeys.Output(path) as out:
            out.line(0, 0, 1, 1)
            1 / 0
    assert path.read_bytes() == b"heZeroDivisionError: division by zero\r\n"


def test_used_outside_its_block_or_with_a_bad_encoding(tmp_path):
    out = jwkeys.Output(tmp_path / "x.txt")
    with pytest.raises(RuntimeError):
        out.line(0, 0, 1, 1)
    with pytest.raises(ValueError):
        jwkeys.Output(tmp_path / "x.txt", encoding="latin-1")


def test_write_gives_the_drawing_back(tmp_path, plan_bytes):
    drawing = jwkeys.parse(plan_bytes)
    drawing.write(tmp_path / "back.txt")
    back = jwkeys.read(tmp_path / "back.txt")
    assert back.encoding == "shift_jis"
    # Jw_cad takes no block reference back: the one block of the plan stays out.
    assert [e.kind for e in back.entities] == [e.kind for e in drawing.entities
                                               if e.kind != "block"]
    assert [t.text for t in back.texts] == ["平面図 Plan A", "rotated", "右下"]
    assert list(back.lines.coordinates()) == list(drawing.lines.coordinates())
    utf8 = drawing.to_bytes("utf-8")
    assert utf8.startswith(b"\xef\xbb\xbf") and "平面図".encode("utf-8") in utf8
    with pytest.raises(OSError):
        drawing.write(tmp_path / "no folder" / "back.txt")
