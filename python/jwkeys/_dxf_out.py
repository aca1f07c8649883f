"""A drawing read from an exchange file as a DXF R2010 file (jwkeys.dxf)."""
from __future__ import annotations

import math
import re
from collections import Counter
from typing import Any, Dict, Tuple

import ezdxf
import ezdxf.colors
from ezdxf.math import Vec3

from ._dxf_common import JW_LINE_TYPES, PEN_ACI, PEN_RGB

_NOT_IN_NAMES = re.compile(r'[<>/\\":;?*|=`]')


def _layer_name(drawing, group: int, layer: int) -> str:
    """"G-L" in hex, then the group's and the layer's names where given."""
    label = f"{group:X}-{layer:X}"
    names = [_name(drawing, "group_names", group), _name(drawing, "layer_names", group, layer)]
    names = [_NOT_IN_NAMES.sub("_", n).strip() for n in names if n]
    return " ".join([label] + [n for n in names if n])


def _name(drawing, attr: str, *index: int) -> str:
    value = getattr(drawing, attr)
    for i in index:
        value = value[i] if 0 <= i < len(value) else ""
    return str(value or "")


def _sheet_scale(drawing, group: int) -> float:
    scales = drawing.scales
    return float(scales[group]) if 0 <= group < len(scales) and scales[group] > 0 else 1.0


class _Export:
    def __init__(self, drawing):
        self.drawing = drawing
        self.doc = ezdxf.new("R2010", setup=True)
        self.doc.header["$INSUNITS"] = 4  # millimetres
        self.msp = self.doc.modelspace()
        self.layers: Dict[Tuple[int, int], str] = {}
        self.written: Counter = Counter()
        self.not_carried: Counter = Counter()

    def attributes(self, e) -> Dict[str, Any]:
        name = self.layers.get((e.group, e.layer))
        if name is None:
            name = _layer_name(self.drawing, e.group, e.layer)
            self.layers[(e.group, e.layer)] = name
            if not self.doc.layers.has_entry(name):
                self.doc.layers.add(name)
        attribs: Dict[str, Any] = {"layer": name, "color": PEN_ACI.get(e.color, 7)}
        if e.color in PEN_RGB:
            attribs["true_color"] = ezdxf.colors.rgb2int(PEN_RGB[e.color])
        line_type = JW_LINE_TYPES.get(e.line_type, "CONTINUOUS")
        if line_type != "CONTINUOUS":
            attribs["linetype"] = line_type
        return attribs

    def entity(self, e) -> None:
        kind = e.kind
        if kind == "dimension":  # its line and its text
            self.entity(e.line)
            self.entity(e.text)
            return
        if kind == "solid" and e.shape != "sl":
            self.not_carried["solid " + e.shape] += 1
            return
        a = self.attributes(e)
        if kind == "line":
            self.msp.add_line((e.x1, e.y1), (e.x2, e.y2), dxfattribs=a)
        elif kind == "circle":
            self.msp.add_circle((e.x, e.y), e.r, dxfattribs=a)
        elif kind == "arc":
            kind = self.arc(e, a)
        elif kind in ("point", "mark"):
            # A mark's symbol has no DXF form: its point is carried.
            self.msp.add_point((e.x, e.y), dxfattribs=a)
        elif kind == "text":
            self.text(e, a)
        elif kind == "solid":
            self.solid(e, a)
        elif kind == "block":
            self.block(e, a)
        else:
            self.not_carried[kind] += 1
            return
        self.written[kind] += 1

    def arc(self, e, a) -> str:
        """An ARC, a CIRCLE (a whole turn) or an ELLIPSE; returns which."""
        whole = math.isclose((e.end - e.start) % 360, 0, abs_tol=1e-9)
        if math.isclose(e.flatness, 1.0):
            if whole:
                self.msp.add_circle((e.x, e.y), e.r, dxfattribs=a)
                return "circle"
            self.msp.add_arc((e.x, e.y), e.r, e.start + e.tilt, e.end + e.tilt, dxfattribs=a)
            return "arc"
        major = Vec3.from_deg_angle(e.tilt, e.r)
        t0, t1 = (0.0, math.tau) if whole else (math.radians(e.start), math.radians(e.end))
        self.msp.add_ellipse((e.x, e.y), major, e.flatness, t0, t1, dxfattribs=a)
        return "ellipse"

    def text(self, e, a) -> None:
        # Jw_cad's sizes are on paper: times the layer group's scale in the drawing.
        scale = _sheet_scale(self.drawing, e.group)
        height = e.height * scale
        attribs = dict(a, height=height, rotation=e.angle)
        if e.width > 0 and height > 0 and not math.isclose(e.width, e.height):
            attribs["width"] = e.width / e.height
        self.msp.add_text(e.text, dxfattribs=attribs).set_placement((e.x, e.y))

    def solid(self, e, a) -> None:
        corners = list(e.corners)
        while len(corners) < 4:
            corners.append(corners[-1])
        # A SOLID's corners cross over: 1, 2, 4, 3 round the outline.
        solid = self.msp.add_solid([corners[0], corners[1], corners[3], corners[2]],
                                   dxfattribs=a)
        if e.color == 10:
            solid.rgb = (e.rgb & 0xFF, (e.rgb >> 8) & 0xFF, (e.rgb >> 16) & 0xFF)
            solid.dxf.color = 7

    def block(self, e, a) -> None:
        name = _NOT_IN_NAMES.sub("_", str(e.name)) or "BLOCK"
        if name not in self.doc.blocks:
            self.doc.blocks.new(name)
        self.msp.add_blockref(name, (e.x, e.y), dxfattribs=a)


def export_dxf(drawing, path) -> Counter:
    """Writes ``drawing`` (a ``jwkeys.Drawing``, or the path of an exchange
    file) as the DXF R2010 file ``path``, in millimetres. Returns the count of
    entities written by kind; kinds DXF is not given (dimensions are given as
    their line and text) are left out and counted under "not carried: KIND"."""
    if isinstance(drawing, (str, bytes)) or hasattr(drawing, "__fspath__"):
        import jwkeys
        drawing = jwkeys.read(drawing)
    job = _Export(drawing)
    for e in drawing.entities:
        job.entity(e)
    job.doc.saveas(path)
    counts = Counter(job.written)
    for kind, n in job.not_carried.items():
        counts["not carried: " + kind] = n
    return counts
