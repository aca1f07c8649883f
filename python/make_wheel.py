#!/usr/bin/env python3
"""Makes the Windows wheel of the jwkeys package (PEP 427): the package's
modules with jwkeys.dll inside, and its dist-info (METADATA, WHEEL, RECORD).
The DLL is stripped on the way; every entry has one fixed date, so the same
inputs give the same file.

usage: make_wheel.py WHEEL VERSION STRIP DLL MODULE...
"""
import base64
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile
from typing import List, Tuple

TAG = "py3-none-win_amd64"
DATE = (2020, 1, 1, 0, 0, 0)

METADATA = """Metadata-Version: 2.1
Name: jwkeys
Version: {version}
Summary: Jw_cad's exchange file JWC_TEMP.TXT from Python: read, write, transform
Requires-Python: >=3.8
License: see LICENSE.txt in the jwkeys zip
"""

WHEEL = """Wheel-Version: 1.0
Generator: jwkeys make_wheel.py
Root-Is-Purelib: false
Tag: {tag}
"""


def record_line(name: str, data: bytes) -> str:
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{name},sha256={digest},{len(data)}"


def main(argv: List[str]) -> int:
    if len(argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    wheel, version, strip, dll, *modules = argv
    with tempfile.TemporaryDirectory() as work:
        stripped = os.path.join(work, "jwkeys.dll")
        shutil.copyfile(dll, stripped)
        if strip:
            subprocess.run([strip, "--strip-unneeded", stripped], check=True)
        entries: List[Tuple[str, bytes]] = []
        for module in sorted(modules):
            with open(module, "rb") as f:
                entries.append(("jwkeys/" + os.path.basename(module), f.read()))
        with open(stripped, "rb") as f:
            entries.append(("jwkeys/jwkeys.dll", f.read()))
    info = f"jwkeys-{version}.dist-info"
    entries.append((f"{info}/METADATA", METADATA.format(version=version).encode()))
    entries.append((f"{info}/WHEEL", WHEEL.format(tag=TAG).encode()))
    record = "".join(record_line(n, d) + "\n" for n, d in entries) + f"{info}/RECORD,,\n"
    entries.append((f"{info}/RECORD", record.encode()))
    partial = wheel + ".part"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            item = zipfile.ZipInfo(name, DATE)
            item.compress_type = zipfile.ZIP_DEFLATED
            item.external_attr = 0o644 << 16
            z.writestr(item, data)
    os.replace(partial, wheel)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
