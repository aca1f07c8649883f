"""A DXF file's model space into the lines of an exchange file (jwkeys.dxf)."""
from __future__ import annotations

import math
import re
from collections import Counter
from dataclasses import dataclass, field
from typing import Any, Dict, Iterable, List, Mapping, Optional, Tuple, Union

import ezdxf
from ezdxf import colors as dxf_colors
from ezdxf.lldxf.encoding import decode_dxf_unicode, has_dxf_unicode
from ezdxf.math import Vec3

from ._dxf_common import DXF_LINE_TYPES, JW_LINE_TYPES, PEN_RGB, nearest_pen, unit_factor

# What each DXF type becomes; the types not named here are not carried.
_BECOMES = {
    "LINE": "line",
    "LWPOLYLINE": "lines and arcs",
    "POLYLINE": "lines and arcs",
    "CIRCLE": "circle",
    "ARC": "arc",
    "ELLIPSE": "elliptic arc",
    "SPLINE": "lines",
    "TEXT": "text",
    "ATTRIB": "text",
    "MTEXT": "texts, one per line",
    "POINT": "point",
    "SOLID": "solid",
    "TRACE": "solid",
    "3DFACE": "solid",
    "INSERT": "its block's entities",
    "DIMENSION": "its lines, arrows and text",
}

# Types drawn on no sheet: skipped without a word.
_SILENT = {"VIEWPORT", "ATTDEF", "SEQEND", "VERTEX"}


@dataclass
class ImportReport:
    """What an import carried and what it could not."""

    #: DXF entities read, by type (each INSERT and its entities counted).
    read: Counter = field(default_factory=Counter)
    #: DXF entities not carried, by type (HATCH, IMAGE, 3DSOLID, ...).
    not_carried: Counter = field(default_factory=Counter)
    #: Entities written, by Jw_cad kind: line, arc, circle, point, text, solid.
    written: Counter = field(default_factory=Counter)
    #: Each DXF layer's Jw_cad layer group and layer.
    layers: Dict[str, Tuple[int, int]] = field(default_factory=dict)
    #: Sentences on what was approximated or put elsewhere.
    notes: List[str] = field(default_factory=list)

    def summary(self, lang: str = "en") -> str:
        """The report as lines of text, in English ("en") or Japanese ("ja")."""
        ja = lang == "ja"
        kinds = ", ".join(f"{k} {n}" for k, n in sorted(self.written.items())) or "-"
        lines = [("書いた図形: " if ja else "written: ") + kinds]
        if self.not_carried:
            missed = ", ".join(f"{k} {n}" for k, n in sorted(self.not_carried.items()))
            lines.append(("取り込めなかった図形: " if ja else "not carried: ") + missed)
        lines.extend(self.notes)
        return "\n".join(lines) + "\n"


_JW_LAYER = re.compile(r"([0-9A-F])-([0-9A-F])(?: |$)")


def _layer_plan(doc, group: int, layers) -> Dict[str, Tuple[int, int]]:
    """DXF layer name -> (group, layer): a mapping given; else a name as
    jwkeys.dxf writes them ("G-L ...") keeps its group and layer; else the
    order of the layer table, layer 0 .. F of group, past the 16th all on F."""
    # Defpoints, the layer of a CAD program's own construction points, is
    # drawn on no sheet: its entities go to layer F, as unknown layers do.
    names = [layer.dxf.name for layer in doc.layers if layer.dxf.name.upper() != "DEFPOINTS"]
    plan: Dict[str, Tuple[int, int]] = {}
    i = 0
    for name in names:
        jw = _JW_LAYER.match(name)
        if jw:
            plan[name] = (int(jw.group(1), 16), int(jw.group(2), 16))
        else:
            plan[name] = (group, min(i, 15))
            i += 1
    if layers:
        for name, where in layers.items():
            plan[name] = (group, where) if isinstance(where, int) else (where[0], where[1])
    return plan


def _text_of(raw: str) -> str:
    return decode_dxf_unicode(raw) if has_dxf_unicode(raw) else raw


class _Import:
    def __init__(self, doc, out, at, scale, factor, group, layers, tolerance, paper):
        self.doc = doc
        self.out = out
        self.report = ImportReport()
        self.plan = _layer_plan(doc, group, layers)
        self.report.layers = dict(self.plan)
        self.group = group
        units = doc.header.get("$INSUNITS", 0)
        base = Vec3(doc.header.get("$INSBASE", (0, 0, 0)))
        self.factor = unit_factor(units) * factor / (scale if paper else 1.0)
        self.base = base
        self.at = Vec3(at[0], at[1], 0)
        # Text heights are drawing lengths in a DXF, paper millimetres in Jw_cad.
        self.text_factor = unit_factor(units) * factor / scale
        self.tolerance = tolerance / (self.factor or 1.0)
        self.state: Dict[str, Any] = {}
        if unit_factor(units) == 1.0 and units not in (4,):
            self.report.notes.append(
                "the DXF states no unit ($INSUNITS 0): taken as millimetres"
                if units == 0 else f"unit {units}")

    # --- where and how -----------------------------------------------------
    def xy(self, p) -> Tuple[float, float]:
        v = (Vec3(p) - self.base) * self.factor + self.at
        return v.x, v.y

    def length(self, r: float) -> float:
        return r * self.factor

    def attributes(self, e, kind: str) -> None:
        layer_name = e.dxf.get("layer", "0")
        if layer_name not in self.plan:
            self.plan[layer_name] = (self.group, 15)
            self.report.layers[layer_name] = self.plan[layer_name]
        group, layer = self.plan[layer_name]
        color = self.color_of(e, layer_name)
        line_type = self.line_type_of(e, layer_name)
        self.out_attributes(group, layer, color, line_type)

    def color_of(self, e, layer_name: str) -> int:
        return nearest_pen(self.rgb_of(e, layer_name))

    def rgb_of(self, e, layer_name: str) -> Tuple[int, int, int]:
        rgb = e.rgb if e.dxf.hasattr("true_color") else None
        aci = e.dxf.get("color", dxf_colors.BYLAYER)
        if rgb is None and aci in (dxf_colors.BYLAYER, dxf_colors.BYBLOCK):
            layer = self.doc.layers.get(layer_name) if self.doc.layers.has_entry(layer_name) else None
            if layer is not None:
                rgb = layer.rgb if layer.dxf.hasattr("true_color") else None
                aci = abs(layer.dxf.get("color", 7))
            else:
                aci = 7
        if rgb is None:
            rgb = dxf_colors.aci2rgb(aci if 1 <= aci <= 255 else 7)
            if aci == 7:
                rgb = (0, 0, 0)  # white on a dark screen, black on paper
        return (int(rgb[0]), int(rgb[1]), int(rgb[2]))

    def line_type_of(self, e, layer_name: str) -> int:
        name = e.dxf.get("linetype", "BYLAYER").upper()
        if name in ("BYLAYER", "BYBLOCK") and self.doc.layers.has_entry(layer_name):
            name = self.doc.layers.get(layer_name).dxf.get("linetype", "CONTINUOUS").upper()
        exact = dict(DXF_LINE_TYPES[:len(JW_LINE_TYPES)])
        if name in exact:
            return exact[name]
        for prefix, number in DXF_LINE_TYPES:
            if name.startswith(prefix):
                return number
        return 1

    def out_attributes(self, group: int, layer: int, color: int, line_type: int) -> None:
        want = {"group": group, "layer": layer, "color": color, "line_type": line_type}
        if group != self.state.get("group"):
            self.out.group(group)
        if layer != self.state.get("layer"):
            self.out.layer(layer)
        if color != self.state.get("color"):
            self.out.color(color)
        if line_type != self.state.get("line_type"):
            self.out.line_type(line_type)
        self.state = want

    # --- what --------------------------------------------------------------
    def line(self, e, a, b) -> None:
        self.attributes(e, "line")
        x1, y1 = self.xy(a)
        x2, y2 = self.xy(b)
        self.out.line(x1, y1, x2, y2)
        self.report.written["line"] += 1

    def ellipse(self, e, center, major, ratio, t0, t1, whole) -> None:
        """An arc on an ellipse in the XY plane, parameters t0..t1 radians
        counter-clockwise; a circle when ratio is 1 and whole."""
        self.attributes(e, "arc")
        x, y = self.xy(center)
        r = self.length(Vec3(major).magnitude)
        tilt = math.degrees(math.atan2(major[1], major[0]))
        if whole and abs(ratio - 1) < 1e-12:
            self.out.circle(x, y, r)
            self.report.written["circle"] += 1
        elif whole:
            self.out.arc(x, y, r, 0.0, 360.0, ratio, tilt)
            self.report.written["arc"] += 1
        else:
            self.out.arc(x, y, r, math.degrees(t0), math.degrees(t1), ratio, tilt)
            self.report.written["arc"] += 1

    def points(self, e, points: Iterable, closed: bool = False) -> None:
        pts = list(points)
        if closed and pts and not pts[0].isclose(pts[-1]):
            pts.append(pts[0])
        for a, b in zip(pts, pts[1:]):
            if not a.isclose(b):
                self.line(e, a, b)

    def text(self, e, text: str, insert, height: float, angle: float, width: float) -> None:
        if not text:
            return
        self.attributes(e, "text")
        x, y = self.xy(insert)
        h = height * self.text_factor
        self.out.text(x, y, text, height=h, width=h * width, angle=angle,
                      color=self.state["color"])
        self.report.written["text"] += 1

    def solid(self, e, corners) -> None:
        self.attributes(e, "solid")
        # A true colour other than a pen's stays as it is ("lc10" with the RGB
        # value); what follows sets its colour number again.
        if e.dxf.hasattr("true_color") and tuple(e.rgb) not in PEN_RGB.values():
            self.out.solid_color(*e.rgb)
            self.state["color"] = None
        self.out.solid(*(self.xy(c) for c in corners))
        self.report.written["solid"] += 1

    def entity(self, e, depth: int = 0) -> None:
        kind = e.dxftype()
        if kind in _SILENT:
            return
        self.report.read[kind] += 1
        if kind not in _BECOMES or depth > 16:
            self.report.not_carried[kind] += 1
            return
        extrusion = Vec3(e.dxf.get("extrusion", (0, 0, 1)))
        flat = extrusion.isclose((0, 0, 1))
        if kind == "LINE":
            self.line(e, e.dxf.start, e.dxf.end)
        elif kind in ("CIRCLE", "ARC") and flat:
            r = e.dxf.radius
            if kind == "CIRCLE":
                self.ellipse(e, e.dxf.center, (r, 0, 0), 1.0, 0, 0, True)
            else:
                a0, a1 = math.radians(e.dxf.start_angle), math.radians(e.dxf.end_angle)
                self.ellipse(e, e.dxf.center, (r, 0, 0), 1.0, a0, a1, False)
        elif kind in ("CIRCLE", "ARC", "ELLIPSE"):
            self.ellipse_entity(e if kind == "ELLIPSE" else e.to_ellipse(replace=False))
        elif kind in ("LWPOLYLINE", "POLYLINE"):
            if kind == "POLYLINE" and (e.is_poly_face_mesh or e.is_polygon_mesh):
                self.report.read[kind] -= 1
                self.report.read["POLYLINE (mesh)"] += 1
                self.report.not_carried["POLYLINE (mesh)"] += 1
                return
            for piece in e.virtual_entities():
                self.piece(piece, e)
        elif kind == "SPLINE":
            self.points(e, e.flattening(self.tolerance), e.closed)
        elif kind in ("TEXT", "ATTRIB"):
            self.text(e, _text_of(e.dxf.text), self.text_point(e), e.dxf.height,
                      e.dxf.get("rotation", 0.0), e.dxf.get("width", 1.0))
        elif kind == "MTEXT":
            self.mtext(e)
        elif kind == "POINT":
            self.attributes(e, "point")
            self.out.point(*self.xy(e.dxf.location))
            self.report.written["point"] += 1
        elif kind in ("SOLID", "TRACE", "3DFACE"):
            v = [e.dxf.get(f"vtx{i}", None) for i in range(4)]
            if v[3] is None:
                v[3] = v[2]
            # A SOLID's third and fourth corners cross over; a 3DFACE's go round.
            corners = [v[0], v[1], v[3], v[2]] if kind != "3DFACE" else v
            self.solid(e, [Vec3(c) for c in corners])
        elif kind == "INSERT":
            for inner in e.multi_insert() if e.mcount > 1 else [e]:
                for part in inner.virtual_entities():
                    self.entity(part, depth + 1)
                for attrib in inner.attribs:
                    self.entity(attrib, depth + 1)
        elif kind == "DIMENSION":
            for part in e.virtual_entities():
                self.entity(part, depth + 1)

    def piece(self, piece, owner) -> None:
        """A LINE or ARC of a polyline, drawn with the polyline's attributes."""
        piece.dxf.layer = owner.dxf.get("layer", "0")
        if piece.dxftype() == "LINE":
            self.line(owner, piece.dxf.start, piece.dxf.end)
        elif piece.dxftype() == "ARC":
            if Vec3(piece.dxf.get("extrusion", (0, 0, 1))).isclose((0, 0, 1)):
                r = piece.dxf.radius
                a0 = math.radians(piece.dxf.start_angle)
                a1 = math.radians(piece.dxf.end_angle)
                self.ellipse(owner, piece.dxf.center, (r, 0, 0), 1.0, a0, a1, False)
            else:
                self.ellipse_entity(piece.to_ellipse(replace=False), owner)
        # 3D polylines and meshes give LINEs and 3DFACEs: the lines are carried.

    def ellipse_entity(self, el, owner=None) -> None:
        owner = owner or el
        ext = Vec3(el.dxf.extrusion)
        t0, t1 = el.dxf.start_param, el.dxf.end_param
        whole = math.isclose((t1 - t0) % math.tau, 0, abs_tol=1e-9)
        major = Vec3(el.dxf.major_axis)
        if ext.isclose((0, 0, -1)):
            # Seen from +z the minor axis points the other way: the parameters
            # run clockwise.
            t0, t1 = -t1, -t0
        elif not ext.isclose((0, 0, 1)):
            self.points(owner, el.flattening(self.tolerance))
            return
        self.ellipse(owner, el.dxf.center, major, el.dxf.ratio, t0, t1, whole)

    def text_point(self, e) -> Vec3:
        align = e.dxf.get("halign", 0), e.dxf.get("valign", 0)
        if align != (0, 0) and e.dxf.hasattr("align_point"):
            return Vec3(e.dxf.align_point) if align[0] not in (3, 5) else Vec3(e.dxf.insert)
        return Vec3(e.dxf.insert)

    def mtext(self, e) -> None:
        height = e.dxf.get("char_height", 2.5)
        angle = e.get_rotation()
        lines = e.plain_text().split("\n")
        step = height * 5 / 3 * e.dxf.get("line_spacing_factor", 1.0)
        down = Vec3.from_deg_angle(angle - 90)
        first = Vec3(e.dxf.insert)
        attachment = e.dxf.get("attachment_point", 1)
        if attachment in (1, 2, 3):  # top: the first baseline one height down
            first += down * height
        elif attachment in (4, 5, 6):
            first -= down * (step * (len(lines) - 1) / 2 - height / 2)
        else:
            first -= down * (step * (len(lines) - 1))
        for i, line in enumerate(lines):
            self.text(e, line, first + down * (step * i), height, angle, 1.0)
        if attachment not in (1, 4, 7):
            self.report.notes.append("MTEXT centred or right-aligned: placed from its left")


def import_dxf(source: Union[str, Any], out, *, at: Tuple[float, float] = (0.0, 0.0),
               scale: float = 1.0, factor: float = 1.0, group: int = 0,
               layers: Optional[Mapping[str, Union[int, Tuple[int, int]]]] = None,
               tolerance: float = 0.1, paper: bool = False) -> ImportReport:
    """Writes the model space of the DXF ``source`` (a path or an ezdxf
    document) through ``out`` (a ``jwkeys.Output``).

    ``at``: where the DXF's base point ($INSBASE, else 0,0) lands, in the
    drawing's millimetres (in a transformation, the user's pick ``hp1``).
    Lengths go from the DXF's unit ($INSUNITS; none: millimetres) to
    millimetres, times ``factor``. ``scale``: the layer group's scale (1:S),
    by which text heights, drawing lengths in the DXF, become paper
    millimetres; and coordinates too when ``paper`` (a drawing whose
    coordinates are on paper, "bz"). DXF layers go to the layers of ``group``
    in the order of the layer table (past 16 all on layer F) unless ``layers``
    maps a name to a layer or a (group, layer). A SPLINE becomes lines within
    ``tolerance`` millimetres. Returns the report: what was written, and what
    was read but not carried.
    """
    doc = ezdxf.readfile(source) if isinstance(source, (str, bytes)) or hasattr(source, "__fspath__") else source
    job = _Import(doc, out, at, scale, factor, group, layers, tolerance, paper)
    for e in doc.modelspace():
        job.entity(e)
    return job.report
