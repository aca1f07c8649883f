#!/usr/bin/python3
"""Checks what Windows reads from our programs' resources.

  check_exe.py VERSION PROGRAM.exe...

Each program must carry the version resource that Explorer's Properties
dialog shows (the project's VERSION, our product name, its own file name, a
description, the copyright) and the manifest: run as the invoking user,
Windows 7 to 11 supported, common controls version 6.
Needs python3-pefile (Debian's /usr/bin/python3).
"""
import os
import sys
import xml.etree.ElementTree as ET

import pefile

RT_VERSION, RT_MANIFEST = 16, 24
WINDOWS_7_TO_11 = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # 7
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  # 8
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  # 8.1
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  # 10 and 11
}
NS = {"v1": "urn:schemas-microsoft-com:asm.v1", "v3": "urn:schemas-microsoft-com:asm.v3",
      "c": "urn:schemas-microsoft-com:compatibility.v1"}


def resource(pe, type_id):
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return None
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == type_id:
            data = entry.directory.entries[0].directory.entries[0].data.struct
            return pe.get_data(data.OffsetToData, data.Size)
    return None


def version_strings(pe):
    strings = {}
    for info in getattr(pe, "FileInfo", [[]])[0]:
        for table in getattr(info, "StringTable", []):
            strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    return strings


def check(path, version):
    errors = []
    pe = pefile.PE(path)
    name = os.path.basename(path)
    if resource(pe, RT_VERSION) is None:
        return [f"{name}: no version resource"]
    numbers = [int(n) for n in version.split(".")] + [0]
    fixed = pe.VS_FIXEDFILEINFO[0]
    for field in ("FileVersion", "ProductVersion"):
        ms, ls = getattr(fixed, field + "MS"), getattr(fixed, field + "LS")
        got = [ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF]
        if got != numbers[:4]:
            errors.append(f"{name}: numeric {field} {got}, expected {numbers[:4]}")
    strings = version_strings(pe)
    expected = {"ProductName": "jwkeys", "ProductVersion": version, "FileVersion": version,
                "OriginalFilename": name}
    for key, value in expected.items():
        if strings.get(key) != value:
            errors.append(f"{name}: {key} is {strings.get(key)!r}, expected {value!r}")
    for key in ("FileDescription", "LegalCopyright"):
        if not strings.get(key):
            errors.append(f"{name}: no {key}")
    if "jwkeys authors" not in strings.get("LegalCopyright", ""):
        errors.append(f"{name}: the copyright does not name the jwkeys authors")

    manifest = resource(pe, RT_MANIFEST)
    if manifest is None:
        return errors + [f"{name}: no manifest"]
    root = ET.fromstring(manifest)
    levels = [e.get("level") for e in root.iterfind(".//v3:requestedExecutionLevel", NS)]
    if levels != ["asInvoker"]:
        errors.append(f"{name}: execution level {levels}, expected asInvoker")
    supported = {e.get("Id") for e in root.iterfind(".//c:supportedOS", NS)}
    if supported != WINDOWS_7_TO_11:
        errors.append(f"{name}: supported Windows {sorted(supported)}")
    controls = [e.get("version") for e in root.iterfind(".//v1:dependentAssembly/v1:assemblyIdentity", NS)
                if e.get("name") == "Microsoft.Windows.Common-Controls"]
    if controls != ["6.0.0.0"]:
        errors.append(f"{name}: common controls {controls}, expected 6.0.0.0")
    return errors


def main(argv):
    errors = [e for path in argv[2:] for e in check(path, argv[1])]
    for e in errors:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
