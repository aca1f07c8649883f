"""指示した点に DXF ファイルの図形を描く Jw_cad の外部変形。
Draws a DXF file's model space at the point given.

usage: dxf_import.py JWC_TEMP.TXT NAME...
(the name typed at the #c prompt; one with blanks arrives in pieces)
"""
import sys
from pathlib import Path

import jwkeys


def main(path: str, name: str) -> None:
    drawing = jwkeys.read(path)
    with jwkeys.Output(path) as out:
        try:
            from jwkeys import dxf
        except ImportError:
            out.error("DXF を読むには ezdxf が要ります: py -m pip install ezdxf")
            return
        if not drawing.points:
            out.error("DXF を置く点が指示されていません")
            return
        dxf_file = Path(name.strip().strip('"'))
        if not dxf_file.suffix:
            dxf_file = dxf_file.with_suffix(".dxf")
        if not dxf_file.is_file():
            out.error(f"DXF ファイル {dxf_file} が見つかりません")
            return
        at = drawing.points[0]
        group = drawing.current.group
        try:
            report = dxf.import_dxf(dxf_file, out, at=(at.x, at.y), group=group,
                                    scale=drawing.scales[group] or 1.0)
        except dxf.DXFError as error:
            out.error(f"DXF ファイル {dxf_file} を読めません: {error}")
            return
        text = f"DXF の図形 {sum(report.written.values())} 個を描きました"
        if report.not_carried:
            kinds = "、".join(f"{k} {n}" for k, n in sorted(report.not_carried.items()))
            text += f"（描けなかったもの: {kinds}）"
        out.message(text)


if __name__ == "__main__":
    main(sys.argv[1], " ".join(sys.argv[2:]))
