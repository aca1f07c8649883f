"""python -m jwkeys.dxf: DXF into an exchange file, and an exchange file out
as DXF."""
from __future__ import annotations

import argparse
import sys
from pathlib import Path
from typing import List, Optional, Tuple


def _point(text: str) -> Tuple[float, float]:
    try:
        x, y = (float(v) for v in text.split(","))
    except ValueError:
        raise argparse.ArgumentTypeError(f"needs X,Y, not {text!r}") from None
    return x, y


def _positive(text: str) -> float:
    try:
        v = float(text)
    except ValueError:
        v = 0.0
    if not v > 0:
        raise argparse.ArgumentTypeError(f"needs a number above 0, not {text!r}")
    return v


def _parser() -> argparse.ArgumentParser:
    p = argparse.ArgumentParser(prog="python -m jwkeys.dxf",
                                description="DXF into and out of Jw_cad's exchange file")
    sub = p.add_subparsers(dest="command", required=True)
    i = sub.add_parser("import", help="write a DXF's entities as an exchange file")
    i.add_argument("dxf", help="the DXF file to read")
    i.add_argument("out", help="the exchange file to write (JWC_TEMP.TXT)")
    i.add_argument("--at", type=_point, default=None,
                   help="where the DXF's base point lands (X,Y in mm); by default "
                        "the point hp1 of OUT when it exists and has one, else 0,0")
    i.add_argument("--scale", type=_positive, default=None,
                   help="the layer group's scale 1:S, for text heights; by default "
                        "that of OUT's current layer group when OUT exists, else 1")
    e = sub.add_parser("export", help="write an exchange file's drawing as DXF R2010")
    e.add_argument("txt", help="the exchange file to read")
    e.add_argument("dxf", help="the DXF file to write")
    return p


def main(argv: Optional[List[str]] = None) -> int:
    args = _parser().parse_args(argv)
    import jwkeys
    from . import dxf
    try:
        if args.command == "import":
            at, scale = args.at, args.scale
            group = 0
            if Path(args.out).is_file():
                before = jwkeys.read(args.out)
                group = before.current.group
                first = [p for p in before.points if p.number == 1]
                if at is None and first:
                    at = (first[0].x, first[0].y)
                if scale is None and 0 <= group < len(before.scales):
                    scale = before.scales[group] or None
            with jwkeys.Output(args.out) as out:
                report = dxf.import_dxf(args.dxf, out, at=at or (0.0, 0.0), scale=scale or 1.0,
                                        group=group)
            sys.stdout.write(report.summary())
            return 0
        drawing = jwkeys.read(args.txt)
        counts = dxf.export_dxf(drawing, args.dxf)
        written = [f"{k} {n}" for k, n in sorted(counts.items()) if not k.startswith("not ")]
        missed = [f"{k[len('not carried: '):]} {n}" for k, n in sorted(counts.items())
                  if k.startswith("not ")]
        sys.stdout.write("written: " + (", ".join(written) or "-") + "\n")
        if missed:
            sys.stdout.write("not carried: " + ", ".join(missed) + "\n")
        if drawing.unread.total:
            sys.stdout.write(f"lines of {args.txt} not read: {drawing.unread.total}\n")
        return 0
    except (OSError, dxf.DXFError, jwkeys.ExchangeFileError) as error:
        sys.stderr.write(f"python -m jwkeys.dxf: {error}\n")
        return 3


if __name__ == "__main__":
    sys.exit(main())
