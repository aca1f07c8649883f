"""The Python pages (docs/python.md, docs/python.ja.md): every code block is
checked here. The example transformation's blocks are its files; the Python
snippets run on the sample plan; the console block is what jwc info says of
the transformation's output; the install commands are those the package
test and the zip use; and the example's .py does what the page says."""
import json
import re
import shutil
import subprocess
import sys

import pytest

from conftest import JWC_DATA, SOURCE

PAGES = ["docs/python.md", "docs/python.ja.md"]
BLOCK = re.compile(r"(?:<!-- file: (\S+) -->\n)?```(\w+)\n(.*?)```", re.S)


def blocks(page):
    return BLOCK.findall((SOURCE / page).read_text(encoding="utf-8"))


def version():
    text = (SOURCE / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(jwkeys VERSION ([0-9.]+)", text).group(1)


@pytest.fixture
def folder(tmp_path, monkeypatch):
    """A folder holding the sample plan as JWC_TEMP.TXT, made current."""
    shutil.copyfile(JWC_DATA / "plan.txt", tmp_path / "JWC_TEMP.TXT")
    monkeypatch.chdir(tmp_path)
    return tmp_path


def run_transformation(folder):
    script = SOURCE / "examples" / "python" / "text_list.py"
    subprocess.run([sys.executable, str(script), "JWC_TEMP.TXT"], cwd=folder, check=True)


@pytest.mark.parametrize("page", PAGES)
def test_every_block_is_checked(page):
    kinds = [(f, lang) for f, lang, _ in blocks(page)]
    assert kinds == [("", "bat"), ("", "sh"), ("", "python"), ("", "python"), ("", "python"),
                     ("examples/python/text_list.bat", "bat"),
                     ("examples/python/text_list.py", "python"), ("", "console"),
                     ("examples/python/dxf_import.bat", "bat"),
                     ("examples/python/dxf_import.py", "python")]


@pytest.mark.parametrize("page", PAGES)
def test_file_blocks_are_the_example(page):
    for name, _, body in blocks(page):
        if name:
            data = (SOURCE / name).read_bytes()
            text = data.decode("cp932") if name.endswith(".bat") else data.decode("utf-8")
            assert body == text.replace("\r\n", "\n"), name


def test_the_bat_is_shift_jis_with_crlf_and_checks_clean(jwc):
    bat = SOURCE / "examples" / "python" / "text_list.bat"
    data = bat.read_bytes()
    data.decode("cp932")
    assert data.count(b"\r\n") == data.count(b"\n") and b"%~dp0" in data
    done = subprocess.run([jwc, "check", str(bat)], capture_output=True, text=True)
    assert done.returncode == 0 and "no findings" in done.stdout, done.stdout + done.stderr


@pytest.mark.parametrize("page", PAGES)
def test_snippets_run(page, folder, capsys):
    snippets = [body for name, lang, body in blocks(page) if lang == "python" and not name]
    for body in snippets:
        shutil.copyfile(JWC_DATA / "plan.txt", folder / "JWC_TEMP.TXT")
        exec(compile(body, f"{page} snippet", "exec"), {})
    out = capsys.readouterr().out
    assert "C:\\jww\\サンプル 図面.jww 1.0 (-10.0, -20.0, 210.0, 170.0)" in out
    assert "text '平面図 Plan A'" in out
    assert out.rstrip().endswith("2 xx 1 2")


@pytest.mark.parametrize("page", PAGES)
def test_install_commands(page):
    bat, sh = [body for name, lang, body in blocks(page) if lang in ("bat", "sh") and not name]
    assert bat == f"py -m pip install python\\jwkeys-{version()}-py3-none-win_amd64.whl\n"
    assert sh == ("/usr/bin/python3 -m venv --system-site-packages env\n"
                  "env/bin/pip install --no-build-isolation --no-index ./python\n")


@pytest.mark.parametrize("page", PAGES)
def test_console_block_is_what_jwc_says(page, folder, jwc):
    console = [body for name, lang, body in blocks(page) if lang == "console"][0]
    command, *expected = console.splitlines()
    assert command == "$ jwc info JWC_TEMP.TXT"
    run_transformation(folder)
    done = subprocess.run([jwc, "info", "JWC_TEMP.TXT"], cwd=folder, capture_output=True,
                          text=True, check=True)
    assert done.stdout.splitlines() == expected


def test_transformation_output_as_jwc_reads_it(folder, jwc):
    run_transformation(folder)
    data = (folder / "JWC_TEMP.TXT").read_bytes()
    assert data.decode("cp932").splitlines()[-1] == "h#文字 3 個を一覧にしました"
    model = json.loads(subprocess.run([jwc, "dump", "JWC_TEMP.TXT"], cwd=folder, check=True,
                                      capture_output=True, text=True).stdout)
    texts = [(t["st"], t["x1"], t["y1"], t["mh"]) for t in model["EntText"]]
    # From the first point (0, 0) down, a line and a half of 5 apart.
    assert texts == [("平面図 Plan A", 0, 0, 5), ("rotated", 0, -7.5, 5), ("右下", 0, -15, 5)]


@pytest.mark.parametrize("plan,error", [
    ("hq\r\nch 0 0 1 0 \"字\r\n", "he一覧を置く点が指示されていません"),
    ("hq\r\nhp1 0 0\r\n0 0 1 1\r\n", "he文字を選んでください"),
])
def test_transformation_refuses_what_it_cannot_do(folder, plan, error):
    (folder / "JWC_TEMP.TXT").write_bytes(plan.encode("cp932"))
    run_transformation(folder)
    assert (folder / "JWC_TEMP.TXT").read_bytes().decode("cp932") == error + "\r\n"
