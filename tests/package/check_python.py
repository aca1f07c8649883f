#!/usr/bin/env python3
"""Checks the Python part of the unpacked zip: python/jwkeys/ holds the
package's modules (as in the source tree) with jwkeys.dll, the DLL exports
the functions of capi/jwkeys.h and nothing else and needs only the system's
own DLLs, and python/jwkeys-VERSION-py3-none-win_amd64.whl is a wheel
(PEP 427) of the same files, its RECORD true.

  check_python.py UNPACKED_ZIP SOURCE_DIR VERSION
"""
import base64
import hashlib
import re
import sys
import zipfile
from pathlib import Path

import pefile

# What a DLL may import: Windows itself.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "msvcrt.dll", "advapi32.dll", "shell32.dll"}


def dll_problems(dll: bytes, header: str):
    pe = pefile.PE(data=dll)
    exports = sorted(e.name.decode() for e in pe.DIRECTORY_ENTRY_EXPORT.symbols)
    declared = sorted(set(re.findall(r"JWK_API [^;]*?\b(jwk_\w+)\(", header)))
    if exports != declared:
        yield f"jwkeys.dll exports {exports}, jwkeys.h declares {declared}"
    for entry in pe.DIRECTORY_ENTRY_IMPORT:
        name = entry.dll.decode().lower()
        if name not in SYSTEM_DLLS and not name.startswith("api-ms-win-"):
            yield f"jwkeys.dll needs {entry.dll.decode()}"


def same_file(a: bytes, b: bytes) -> bool:
    """Whether two files are the same; for two DLLs, apart from the time
    stamp and checksum strip writes each time it runs."""
    if a[:2] != b"MZ" or b[:2] != b"MZ":
        return a == b
    cleared = []
    for data in (a, b):
        pe = pefile.PE(data=data)
        pe.FILE_HEADER.TimeDateStamp = 0
        pe.OPTIONAL_HEADER.CheckSum = 0
        cleared.append(pe.write())
    return cleared[0] == cleared[1]


def wheel_problems(wheel: Path, package: Path, version: str):
    info = f"jwkeys-{version}.dist-info"
    with zipfile.ZipFile(wheel) as z:
        names = set(z.namelist())
        files = {p.name for p in package.iterdir()}
        want = {f"jwkeys/{f}" for f in files} | {f"{info}/{n}" for n in ("METADATA", "WHEEL",
                                                                          "RECORD")}
        if names != want:
            yield f"{wheel.name} holds {sorted(names)}, expected {sorted(want)}"
        for f in files:
            if f"jwkeys/{f}" in names and not same_file(z.read(f"jwkeys/{f}"),
                                                        (package / f).read_bytes()):
                yield f"{wheel.name}: jwkeys/{f} differs from the zip's"
        wheel_text = z.read(f"{info}/WHEEL").decode()
        if "Tag: py3-none-win_amd64\n" not in wheel_text or "Root-Is-Purelib: false" not in wheel_text:
            yield f"{wheel.name}: WHEEL is\n{wheel_text}"
        if f"Version: {version}\n" not in z.read(f"{info}/METADATA").decode():
            yield f"{wheel.name}: METADATA lacks Version: {version}"
        record = z.read(f"{info}/RECORD").decode().splitlines()
        for line in record:
            name, digest, size = line.rsplit(",", 2)
            if name == f"{info}/RECORD":
                continue
            data = z.read(name)
            good = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
            if digest != f"sha256={good}" or size != str(len(data)):
                yield f"{wheel.name}: RECORD is wrong for {name}"
        if len(record) != len(names):
            yield f"{wheel.name}: RECORD lists {len(record)} files of {len(names)}"


def main(argv):
    unpacked, source, version = Path(argv[0]), Path(argv[1]), argv[2]
    package = unpacked / "python" / "jwkeys"
    problems = []
    modules = {p.name for p in (source / "python" / "jwkeys").iterdir()
               if p.suffix == ".py" or p.name == "py.typed"}
    have = {p.name for p in package.iterdir()}
    if have != modules | {"jwkeys.dll"}:
        problems.append(f"python/jwkeys holds {sorted(have)}")
    for m in modules & have:
        if (package / m).read_bytes() != (source / "python" / "jwkeys" / m).read_bytes():
            problems.append(f"python/jwkeys/{m} differs from the source")
    header = (source / "capi" / "jwkeys.h").read_text(encoding="utf-8")
    problems += dll_problems((package / "jwkeys.dll").read_bytes(), header)
    problems += wheel_problems(unpacked / "python" / f"jwkeys-{version}-py3-none-win_amd64.whl",
                               package, version)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
