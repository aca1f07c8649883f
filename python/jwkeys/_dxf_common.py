"""What the DXF import and export of jwkeys.dxf share: colours, line types,
units."""
from __future__ import annotations

from typing import Dict, Tuple

import ezdxf.units

# The pen colours 1..9 as the library draws them (jwwgaibu's
# ColourNumberRGB, the colours of jwc svg): the colours a DXF colour is
# matched against.
PEN_RGB: Dict[int, Tuple[int, int, int]] = {
    1: (0, 192, 192), 2: (0, 0, 0), 3: (0, 192, 0), 4: (192, 192, 0), 5: (192, 0, 192),
    6: (0, 0, 255), 7: (0, 128, 128), 8: (255, 0, 128), 9: (255, 128, 255),
}

# The DXF colour index each pen colour is written as: the standard colour
# nearest in hue (AutoCAD's 1 red .. 7 white/black, 8 and 9 greys).
PEN_ACI: Dict[int, int] = {1: 4, 2: 7, 3: 3, 4: 2, 5: 6, 6: 5, 7: 8, 8: 1, 9: 9}

# The DXF line type each Jw_cad line type is written as, from ezdxf's
# standard set: 1 solid, 2 and 3 dashed, 4 dotted, 5 and 6 dash-dot, 7 and 8
# dash-dot-dot, 9 fine dots. How far each pattern matches Jw_cad's own is not
# settled by any source we have; the numbers come back as they went out.
JW_LINE_TYPES: Dict[int, str] = {
    1: "CONTINUOUS", 2: "DASHED", 3: "DASHED2", 4: "DOT", 5: "DASHDOT", 6: "DASHDOT2",
    7: "DIVIDE", 8: "DIVIDE2", 9: "DOT2",
}

# DXF line types read: the names above exactly, else by the start of the
# name; anything else is solid (1).
DXF_LINE_TYPES = tuple((name, n) for n, name in JW_LINE_TYPES.items()) + (
    ("DASHDOT", 5), ("CENTER", 5), ("DIVIDE", 7), ("PHANTOM", 7), ("DASHED", 2),
    ("HIDDEN", 2), ("DOT", 4), ("BORDER", 5),
)


def nearest_pen(rgb: Tuple[int, int, int]) -> int:
    """The pen colour 1..9 nearest to rgb (by distance in RGB)."""
    return min(PEN_RGB, key=lambda n: sum((a - b) ** 2 for a, b in zip(PEN_RGB[n], rgb)))


def unit_factor(insunits: int) -> float:
    """Millimetres per unit of $INSUNITS; 1 for a DXF that states none (0)."""
    if not insunits:
        return 1.0
    try:
        return ezdxf.units.conversion_factor(insunits, ezdxf.units.MM)
    except (TypeError, KeyError, ValueError):
        return 1.0
