"""The entities of a drawing: small views over the arrays the library hands
over, one class per kind. Each is made when it is touched and reads its
record where the library keeps it; nothing is copied.

Every entity has ``kind`` (named as ``jwc`` names kinds: "line", "circle",
"arc", "text", "point", "mark", "dimension", "block", "solid") and the
attributes every entity carries: ``group`` (layer group 0..15), ``layer``
(0..15), ``color``, ``line_type``, ``line_width``, ``flags`` (bits 1..16 of
"z1".."z5") and ``pick`` (the number of the pick it was chosen with, 0 for
none).
"""
import math
from typing import Any, Tuple

from . import _capi


class Entity:
    """One entity; the subclasses add the fields of their kind."""

    __slots__ = ("_r", "_owner")
    kind = ""

    def __init__(self, record: Any, owner: Any) -> None:
        self._r = record
        self._owner = owner  # keeps the drawing, and so the record, alive

    @property
    def group(self) -> int:
        """Layer group, 0..15."""
        return int(self._r.attr.group)

    @property
    def layer(self) -> int:
        """Layer within the group, 0..15."""
        return int(self._r.attr.layer)

    @property
    def color(self) -> int:
        """Colour number as Jw_cad numbers it (for solids 10: the ``rgb`` colour)."""
        return int(self._r.attr.color)

    @property
    def line_type(self) -> int:
        return int(self._r.attr.line_type)

    @property
    def line_width(self) -> int:
        return int(self._r.attr.width)

    @property
    def flags(self) -> int:
        """Bits 1, 2, 4, 8, 16: the "z1" .. "z5" lines before the entity."""
        return int(self._r.attr.flags)

    @property
    def pick(self) -> int:
        """The pick (hpN) of the last "hhp" line before the entity; 0 for none."""
        return int(self._r.attr.pick)

    def __repr__(self) -> str:
        names = [n for n in _FIELDS.get(type(self).__name__, ())]
        inner = ", ".join(f"{n}={getattr(self, n)!r}" for n in names)
        return f"<{self.kind} {inner}>"


class Line(Entity):
    """A line from (x1, y1) to (x2, y2); ``polyline`` numbers the polyline it
    is part of (0 for none)."""

    __slots__ = ()
    kind = "line"

    @property
    def x1(self) -> float:
        return self._r.x1

    @property
    def y1(self) -> float:
        return self._r.y1

    @property
    def x2(self) -> float:
        return self._r.x2

    @property
    def y2(self) -> float:
        return self._r.y2

    @property
    def polyline(self) -> int:
        return int(self._r.polyline)


class Circle(Entity):
    """A circle: centre (x, y), radius r."""

    __slots__ = ()
    kind = "circle"

    @property
    def x(self) -> float:
        return self._r.x

    @property
    def y(self) -> float:
        return self._r.y

    @property
    def r(self) -> float:
        return self._r.r


class Arc(Circle):
    """An arc, or an ellipse or elliptic arc: centre (x, y), radius r, from
    ``start`` to ``end`` (degrees), ``flatness`` (1 for a circular arc) and
    ``tilt`` (degrees)."""

    __slots__ = ()
    kind = "arc"

    @property
    def start(self) -> float:
        return self._r.start

    @property
    def end(self) -> float:
        return self._r.end

    @property
    def flatness(self) -> float:
        return self._r.flatness

    @property
    def tilt(self) -> float:
        return self._r.tilt


class Point(Entity):
    """A point at (x, y)."""

    __slots__ = ()
    kind = "point"

    @property
    def x(self) -> float:
        return self._r.x

    @property
    def y(self) -> float:
        return self._r.y


class Mark(Point):
    """A mark (a point with a symbol): ``code`` the symbol, ``scale`` and
    ``angle`` (degrees)."""

    __slots__ = ()
    kind = "mark"

    @property
    def scale(self) -> float:
        return self._r.scale

    @property
    def angle(self) -> float:
        return self._r.angle

    @property
    def code(self) -> int:
        return int(self._r.code)


class Text(Entity):
    """A text at (x, y) along the vector (dx, dy). The model keeps its text
    kind (``text_kind``: 1..10 name a kind of the drawing's settings, 0 its
    own sizes), ``width``, ``height`` and ``spacing`` of the characters, the
    ``font``, the base point (``base``, the "cc" value) and the text code
    (``code`` 0..9: "ch", "cv", ...). ``angle`` is the direction in degrees."""

    __slots__ = ()
    kind = "text"

    @property
    def x(self) -> float:
        return self._r.x1

    @property
    def y(self) -> float:
        return self._r.y1

    @property
    def dx(self) -> float:
        return self._r.x2

    @property
    def dy(self) -> float:
        return self._r.y2

    @property
    def angle(self) -> float:
        return math.degrees(math.atan2(self._r.y2, self._r.x2))

    @property
    def text(self) -> str:
        return _capi.text_of(self._r.text)

    @property
    def font(self) -> str:
        return _capi.text_of(self._r.font)

    @property
    def text_kind(self) -> int:
        return int(self._r.kind)

    @property
    def width(self) -> float:
        return self._r.width

    @property
    def height(self) -> float:
        return self._r.height

    @property
    def spacing(self) -> float:
        return self._r.spacing

    @property
    def base(self) -> int:
        return int(self._r.mbs)

    @property
    def code(self) -> int:
        return int(self._r.code)


class Dimension(Entity):
    """A dimension: its ``line`` (a Line) and its ``text`` (a Text)."""

    __slots__ = ()
    kind = "dimension"

    @property
    def line(self) -> Line:
        return Line(self._r.line, self._owner)

    @property
    def text(self) -> Text:
        return Text(self._r.text, self._owner)


class Block(Entity):
    """A block reference at (x, y) with its ``name``. (The exchange file
    gives no scale or angle for it.)"""

    __slots__ = ()
    kind = "block"

    @property
    def x(self) -> float:
        return self._r.x

    @property
    def y(self) -> float:
        return self._r.y

    @property
    def name(self) -> str:
        return _capi.text_of(self._r.name)


class Solid(Entity):
    """A solid. ``shape`` is the line's code: "sl" (2, 3 or 4 ``corners``),
    "sc", "se", "so" or "sg" (round: ``x``, ``y``, ``r``, ``flatness``,
    ``tilt``, ``start`` and ``sweep`` in radians as the file has them,
    ``inner``: the inner radius of "so"/"sg", the fill code of "sc"/"se").
    ``rgb`` is its colour r + g*256 + b*65536 when ``color`` is 10."""

    __slots__ = ("_shape",)
    kind = "solid"

    def __init__(self, record: Any, owner: Any, shape: int) -> None:
        super().__init__(record, owner)
        self._shape = shape

    @property
    def shape(self) -> str:
        return _SHAPES[self._shape]

    @property
    def rgb(self) -> int:
        return int(self._r.rgb)

    @property
    def corners(self) -> Tuple[Tuple[float, float], ...]:
        """The corners of an "sl" solid; () for a round one."""
        n = {_capi.SOLID2: 2, _capi.SOLID3: 3, _capi.SOLID4: 4}.get(self._shape, 0)
        r = self._r
        return tuple((getattr(r, f"x{i}"), getattr(r, f"y{i}")) for i in range(1, n + 1))

    def _round(self, name: str) -> float:
        if self._shape < _capi.SOLID_C:
            raise AttributeError(f"an sl solid has no {name}")
        return float(getattr(self._r, name))

    x = property(lambda self: self._round("x"))
    y = property(lambda self: self._round("y"))
    r = property(lambda self: self._round("r"))
    flatness = property(lambda self: self._round("flatness"))
    tilt = property(lambda self: self._round("tilt"))
    start = property(lambda self: self._round("start"))
    sweep = property(lambda self: self._round("sweep"))
    inner = property(lambda self: self._round("inner"))


_SHAPES = {_capi.SOLID2: "sl", _capi.SOLID3: "sl", _capi.SOLID4: "sl", _capi.SOLID_C: "sc",
           _capi.SOLID_E: "se", _capi.SOLID_O: "so", _capi.SOLID_G: "sg"}

_FIELDS = {
    "Line": ("x1", "y1", "x2", "y2"), "Circle": ("x", "y", "r"),
    "Arc": ("x", "y", "r", "start", "end"), "Point": ("x", "y"),
    "Mark": ("x", "y", "code"), "Text": ("x", "y", "text"), "Dimension": ("text",),
    "Block": ("x", "y", "name"), "Solid": ("shape",),
}

# The class of each kind number.
CLASSES = {_capi.LINE: Line, _capi.CIRCLE: Circle, _capi.ARC: Arc, _capi.TEXT: Text,
           _capi.POINT: Point, _capi.MARK: Mark, _capi.DIMENSION: Dimension,
           _capi.BLOCK: Block}
KIND_NAMES = ("line", "circle", "arc", "text", "point", "mark", "dimension", "block", "solid")
