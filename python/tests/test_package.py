"""pip installs the package from the source tree with Debian's setuptools,
as docs/python.md says, and the installed package reads a drawing; the
package's own metadata: typed, documented, the names of its surface."""
import os
import shutil
import subprocess
import sys
from pathlib import Path

import jwkeys

from conftest import JWC_DATA, SOURCE


def test_pip_install_from_the_source_tree(tmp_path):
    # A copy of the tree's package folder: pip builds in the folder it is given.
    tree = tmp_path / "src"
    shutil.copytree(SOURCE / "python", tree / "python",
                    ignore=shutil.ignore_patterns("tests", "build", "*.egg-info", "__pycache__"))
    shutil.copyfile(SOURCE / "CMakeLists.txt", tree / "CMakeLists.txt")
    env = dict(os.environ, JWKEYS_LIBRARY=str(Path(jwkeys._capi._library_path()).resolve()))
    env.pop("PYTHONPATH", None)
    subprocess.run(["/usr/bin/python3", "-m", "venv", "--system-site-packages", "env"],
                   cwd=tree, check=True)
    subprocess.run(["env/bin/pip", "install", "-q", "--no-build-isolation", "--no-index",
                    "./python"], cwd=tree, env=env, check=True)
    env.pop("JWKEYS_LIBRARY")
    code = ("import jwkeys, sys; d = jwkeys.read(sys.argv[1]); "
            "print(jwkeys.__file__, len(d.entities), d.texts[0].text)")
    done = subprocess.run([str(tree / "env" / "bin" / "python"), "-c", code,
                           str(JWC_DATA / "plan.txt")], cwd=tmp_path, env=env, check=True,
                          capture_output=True, text=True)
    where, count, text = done.stdout.split(maxsplit=2)
    assert where.startswith(str(tree / "env")) and (count, text) == ("31", "平面図 Plan A\n")
    installed = Path(where).parent
    assert (installed / "libjwkeys.so").is_file() and (installed / "py.typed").is_file()


def test_surface_is_typed_and_documented():
    assert (Path(jwkeys.__file__).parent / "py.typed").is_file()
    assert jwkeys.__version__.count(".") == 2
    for name in jwkeys.__all__:
        item = getattr(jwkeys, name)
        assert item.__doc__, name
    for method in ("line", "circle", "arc", "point", "text", "solid", "group", "layer", "color",
                   "line_type", "text_size", "delete_selected", "message"):
        assert getattr(jwkeys.Output, method).__doc__, method
    assert issubclass(jwkeys.ExchangeFileError, ValueError)
    assert sys.version_info >= (3, 8)
