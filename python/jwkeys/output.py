"""What a transformation writes back to Jw_cad: ``Output``."""
import math
import os
import types
from ctypes import c_double
from typing import Iterable, Optional, Tuple, Type, Union

from . import _capi
from .drawing import PathLike, encoding_number

Corner = Tuple[float, float]


class Output:
    """The lines a transformation hands back to Jw_cad, as a context manager::

        with jwkeys.Output("JWC_TEMP.TXT") as out:
            out.layer(2)
            out.line(0, 0, 100, 0)
            out.text(0, 10, "平面図", height=5)

    The file is written when the block ends cleanly: Shift_JIS with CR LF by
    default (what Jw_cad reads), UTF-8 with encoding="utf-8". When the block
    raises, the file holds only an "he" line with the error, so Jw_cad shows
    it and changes nothing, and the exception goes on.

    Attributes apply to what follows: ``group`` (layer group, "lg"),
    ``layer`` ("ly"), ``color`` ("lc"), ``line_type`` ("lt"),
    ``line_width`` ("lw"), ``text_kind``/``text_size`` (the text kind or the
    text sizes), ``font``, ``solid_color``, ``flags`` ("z1".."z5"). Entities:
    ``line``, ``polyline``, ``circle``, ``arc``, ``point``, ``mark``,
    ``text``, ``dimension``, ``solid``. Others: ``delete_selected`` ("hd",
    Jw_cad deletes what it handed over), ``message`` ("h#"), ``error``
    ("he"), ``raw`` (any line as it is). Coordinates are in the drawing's
    units, angles in degrees.
    """

    def __init__(self, path: PathLike, encoding: str = "shift_jis") -> None:
        self.path = os.fspath(path)
        self.encoding = encoding
        self._encoding = encoding_number(encoding)
        self._handle: Optional[_capi.c_void_p] = None

    # --- the block -------------------------------------------------------------
    def __enter__(self) -> "Output":
        handle = _capi.c_void_p()
        _capi.call(_capi.lib.jwk_new, _capi.ctypes.byref(handle))
        self._handle = handle
        return self

    def __exit__(self, kind: Optional[Type[BaseException]], error: Optional[BaseException],
                 trace: Optional[types.TracebackType]) -> bool:
        handle, self._handle = self._handle, None
        if handle is None:
            return False
        try:
            if error is not None:
                _capi.call(_capi.lib.jwk_clear_output, handle)
                text = f"{kind.__name__ if kind else 'Error'}: {error}"
                _capi.call(_capi.lib.jwk_error, handle, _capi.utf8(text))
            _capi.call(_capi.lib.jwk_save, handle, _capi.utf8(self.path), self._encoding)
        finally:
            _capi.lib.jwk_free(handle)
        return False

    def _call(self, function: str, *args: object) -> None:
        if self._handle is None:
            raise RuntimeError("Output is written inside its with block")
        _capi.call(getattr(_capi.lib, function), self._handle, *args)

    # --- attributes ------------------------------------------------------------
    def group(self, group: int) -> None:
        """Layer group 0..15 of what follows ("lg")."""
        self._call("jwk_group", group)

    def layer(self, layer: int) -> None:
        """Layer 0..15 of what follows ("ly")."""
        self._call("jwk_layer", layer)

    def color(self, color: int) -> None:
        """Line colour as Jw_cad numbers it ("lc"): 1..9 the pen colours."""
        self._call("jwk_color", color)

    def line_type(self, line_type: int) -> None:
        """Line type as Jw_cad numbers it ("lt")."""
        self._call("jwk_line_type", line_type)

    def line_width(self, width: int) -> None:
        """Line width ("lw"); written only when the file Jw_cad wrote had one."""
        self._call("jwk_width", width)

    def text_kind(self, kind: int) -> None:
        """Text kind 1..10 of the texts that follow ("cn")."""
        self._call("jwk_text_style", kind, 0.0, 0.0, 0.0, 0)

    def text_size(self, width: float, height: float, spacing: float = 0.0,
                  color: int = 1) -> None:
        """Texts that follow with their own sizes ("cn0 width height spacing colour")."""
        self._call("jwk_text_style", 0, width, height, spacing, color)

    def font(self, name: str) -> None:
        """The font of the texts that follow ('cn"$')."""
        self._call("jwk_text_font", _capi.utf8(name))

    def solid_color(self, r: int, g: int, b: int) -> None:
        """The colour of the solids that follow ("lc10")."""
        self._call("jwk_solid_rgb", r, g, b)

    def flags(self, flags: int) -> None:
        """Flag lines "z1".."z5" for bits 1, 2, 4, 8, 16 of flags."""
        self._call("jwk_flags", flags)

    # --- entities --------------------------------------------------------------
    def line(self, x1: float, y1: float, x2: float, y2: float) -> None:
        """A line; nothing when its ends coincide."""
        self._call("jwk_line", x1, y1, x2, y2)

    def polyline(self, points: Iterable[Corner]) -> None:
        """Lines through the points, framed as one polyline ("pl" .. "#")."""
        xy = _doubles(points)
        self._call("jwk_polyline", xy, len(xy) // 2)

    def circle(self, x: float, y: float, r: float) -> None:
        """A circle; nothing when r is 0 or less."""
        self._call("jwk_circle", x, y, r)

    def arc(self, x: float, y: float, r: float, start: float, end: float,
            flatness: float = 1.0, tilt: float = 0.0) -> None:
        """An arc from start to end (degrees, anticlockwise); with flatness
        other than 1 an elliptic arc, tilted by tilt degrees."""
        self._call("jwk_arc", x, y, r, start, end, flatness, tilt)

    def point(self, x: float, y: float) -> None:
        """A point ("pt")."""
        self._call("jwk_point", x, y)

    def mark(self, x: float, y: float, code: int, scale: float = 1.0, angle: float = 0.0) -> None:
        """A point with a mark symbol (code -7..11)."""
        self._call("jwk_mark", x, y, scale, angle, code)

    def text(self, x: float, y: float, text: str, height: Optional[float] = None,
             width: Optional[float] = None, angle: float = 0.0, spacing: float = 0.0,
             color: int = 1, code: int = 0) -> None:
        """A text starting at (x, y) in direction angle (degrees). With height
        (and width, which is height when not given) the text takes those
        sizes ("cn0"); without, the text kind in force. code 0..9 picks the
        line's code ("ch", "cv", ...)."""
        if height is not None or width is not None:
            h = height if height is not None else width
            self.text_size(width if width is not None else h, h, spacing, color)  # type: ignore
        dx, dy = _direction(angle)
        self._call("jwk_text", code, x, y, dx, dy, _capi.utf8(text))

    def dimension(self, x1: float, y1: float, x2: float, y2: float, tx: float, ty: float,
                  text: str = "", angle: float = 0.0) -> None:
        """A dimension: its line and its text at (tx, ty) in direction angle;
        an empty text writes the line's length."""
        line = (c_double * 4)(x1, y1, x2, y2)
        at = (c_double * 4)(tx, ty, *_direction(angle))
        self._call("jwk_dimension", line, at, _capi.utf8(text))

    def solid(self, *corners: Corner) -> None:
        """A solid of 2, 3 or 4 corners, each (x, y)."""
        xy = _doubles(corners)
        self._call("jwk_solid", xy, len(corners))

    # --- other lines -----------------------------------------------------------
    def delete_selected(self) -> None:
        """"hd": Jw_cad deletes what it handed to the transformation."""
        self._call("jwk_delete_selected")

    def message(self, text: str) -> None:
        """"h#": a line of text Jw_cad shows."""
        self._call("jwk_message", _capi.utf8(text))

    def error(self, text: str) -> None:
        """"he": an error Jw_cad shows."""
        self._call("jwk_error", _capi.utf8(text))

    def raw(self, line: str) -> None:
        """Any one line, as it is (line breaks in it become blanks)."""
        self._call("jwk_raw_line", _capi.utf8(line))


def _direction(angle: float) -> Tuple[float, float]:
    """The unit vector of angle degrees; exact for multiples of 90."""
    quarter = {0.0: (1.0, 0.0), 90.0: (0.0, 1.0), 180.0: (-1.0, 0.0), 270.0: (0.0, -1.0)}
    exact = quarter.get(float(angle) % 360.0)
    if exact is not None:
        return exact
    a = math.radians(angle)
    return math.cos(a), math.sin(a)


def _doubles(points: Iterable[Union[Corner, Tuple[float, ...]]]) -> "c_double * 0":
    flat = [float(v) for p in points for v in p]
    return (c_double * len(flat))(*flat)
