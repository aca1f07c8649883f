"""Installs the jwkeys package from the source tree with setuptools:

    /usr/bin/python3 -m pip install --no-build-isolation ./python

The package needs the shared library of the C interface (libjwkeys.so). It is
taken from JWKEYS_LIBRARY when that names one, else from the native build
(build/native/python/jwkeys/), else built here with CMake (the jwkeys_capi
target alone) into build/python-package/.
"""
import os
import re
import shutil
import subprocess
from pathlib import Path

from setuptools import setup
from setuptools.command.build_py import build_py
from setuptools.dist import Distribution

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent
LIBRARY = "jwkeys.dll" if os.name == "nt" else "libjwkeys.so"


def version() -> str:
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(jwkeys VERSION ([0-9.]+)", text).group(1)


def library() -> Path:
    named = os.environ.get("JWKEYS_LIBRARY")
    if named:
        return Path(named)
    built = ROOT / "build" / "native" / "python" / "jwkeys" / LIBRARY
    if built.is_file():
        return built
    build = ROOT / "build" / "python-package"
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=Release", "-DJWKEYS_TESTS=OFF", "-DJWKEYS_EXAMPLES=OFF"],
                   check=True)
    subprocess.run(["cmake", "--build", str(build), "--target", "jwkeys_capi"], check=True)
    return build / "python" / "jwkeys" / LIBRARY


class BuildWithLibrary(build_py):
    """build_py that puts the shared library into the package."""

    def run(self) -> None:
        super().run()
        target = Path(self.build_lib) / "jwkeys"
        target.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(library(), target / LIBRARY)


class BinaryDistribution(Distribution):
    """A package with a platform library: its wheel is tagged for the platform."""

    def has_ext_modules(self) -> bool:
        return True


setup(
    distclass=BinaryDistribution,
    name="jwkeys",
    version=version(),
    description="Jw_cad's exchange file JWC_TEMP.TXT from Python: read, write, transform",
    python_requires=">=3.8",
    packages=["jwkeys"],
    package_data={"jwkeys": ["py.typed"]},
    cmdclass={"build_py": BuildWithLibrary},
    zip_safe=False,
)
