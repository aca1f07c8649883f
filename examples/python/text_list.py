"""選んだ文字を、指示した点から下へ一覧にして書く Jw_cad の外部変形。
Lists the selected texts one under another, from the point given.

usage: text_list.py JWC_TEMP.TXT
"""
import sys

import jwkeys


def main(path: str) -> None:
    drawing = jwkeys.read(path)
    texts = [t for t in drawing.texts if t.text.strip()]
    with jwkeys.Output(path) as out:
        if not drawing.points:
            out.error("一覧を置く点が指示されていません")
            return
        if not texts:
            out.error("文字を選んでください")
            return
        start = drawing.points[0]
        height = 5.0
        for i, text in enumerate(texts):
            out.text(start.x, start.y - i * height * 1.5, text.text, height=height)
        out.message(f"文字 {len(texts)} 個を一覧にしました")


if __name__ == "__main__":
    main(sys.argv[1])
