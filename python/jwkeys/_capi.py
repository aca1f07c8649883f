"""The C interface of the library (capi/jwkeys.h) as ctypes declares it.

Internal: the structs mirror the header field by field, and every function
is declared with its argument and result types. ``call`` turns a failing
status into the Python exception that fits it.
"""
import ctypes
import os
from ctypes import (POINTER, Structure, c_char_p, c_double, c_int, c_int32, c_int64, c_size_t,
                    c_void_p)
from pathlib import Path
from typing import Any, Callable, Dict, Optional, Type

from .errors import ExchangeFileError

OK, ERROR_ARGUMENT, ERROR_IO, ERROR_FORMAT, ERROR_MEMORY = 0, 1, 2, 3, 4
READ_STRICT = 1
ENCODING_SHIFT_JIS, ENCODING_UTF8 = 0, 1

# Kinds, as the order list numbers them (jwk_kind).
LINE, CIRCLE, ARC, TEXT, POINT, MARK, DIMENSION, BLOCK = 1, 2, 3, 4, 5, 6, 7, 8
SOLID2, SOLID3, SOLID4, SOLID_C, SOLID_E, SOLID_O, SOLID_G = 9, 10, 11, 12, 13, 14, 15


class Attr(Structure):
    _fields_ = [("pick", c_int32), ("group", c_int32), ("layer", c_int32), ("color", c_int32),
                ("line_type", c_int32), ("width", c_int32), ("flags", c_int32)]


class Entry(Structure):
    _fields_ = [("kind", c_int32), ("index", c_int32)]


class LineRec(Structure):
    _fields_ = [("attr", Attr), ("polyline", c_int32), ("x1", c_double), ("y1", c_double),
                ("x2", c_double), ("y2", c_double)]


class CircleRec(Structure):
    _fields_ = [("attr", Attr), ("x", c_double), ("y", c_double), ("r", c_double)]


class ArcRec(Structure):
    _fields_ = [("attr", Attr), ("x", c_double), ("y", c_double), ("r", c_double),
                ("start", c_double), ("end", c_double), ("flatness", c_double),
                ("tilt", c_double)]


class TextRec(Structure):
    _fields_ = [("attr", Attr), ("code", c_int32), ("mbs", c_int32), ("kind", c_int32),
                ("width", c_double), ("height", c_double), ("spacing", c_double),
                ("x1", c_double), ("y1", c_double), ("x2", c_double), ("y2", c_double),
                ("font", c_char_p), ("text", c_char_p)]


class PointRec(Structure):
    _fields_ = [("attr", Attr), ("x", c_double), ("y", c_double)]


class MarkRec(Structure):
    _fields_ = [("attr", Attr), ("x", c_double), ("y", c_double), ("scale", c_double),
                ("angle", c_double), ("code", c_int32)]


class DimensionRec(Structure):
    _fields_ = [("attr", Attr), ("line", LineRec), ("text", TextRec)]


class BlockRec(Structure):
    _fields_ = [("attr", Attr), ("x", c_double), ("y", c_double), ("name", c_char_p)]


class Solid2Rec(Structure):
    _fields_ = [("attr", Attr), ("rgb", c_int32), ("x1", c_double), ("y1", c_double),
                ("x2", c_double), ("y2", c_double)]


class Solid3Rec(Structure):
    _fields_ = Solid2Rec._fields_ + [("x3", c_double), ("y3", c_double)]


class Solid4Rec(Structure):
    _fields_ = Solid3Rec._fields_ + [("x4", c_double), ("y4", c_double)]


class RoundSolidRec(Structure):
    _fields_ = [("attr", Attr), ("rgb", c_int32), ("x", c_double), ("y", c_double),
                ("r", c_double), ("flatness", c_double), ("tilt", c_double),
                ("start", c_double), ("sweep", c_double), ("inner", c_double)]


RECORDS: Dict[int, Type[Structure]] = {
    LINE: LineRec, CIRCLE: CircleRec, ARC: ArcRec, TEXT: TextRec, POINT: PointRec,
    MARK: MarkRec, DIMENSION: DimensionRec, BLOCK: BlockRec, SOLID2: Solid2Rec,
    SOLID3: Solid3Rec, SOLID4: Solid4Rec, SOLID_C: RoundSolidRec, SOLID_E: RoundSolidRec,
    SOLID_O: RoundSolidRec, SOLID_G: RoundSolidRec,
}


class Settings(Structure):
    _fields_ = [("utf8", c_int32), ("encoding", c_int32), ("scales", c_double * 16),
                ("has_file_line", c_int32), ("padding_", c_int32), ("range", c_double * 4),
                ("axis_angle", c_double), ("paper_width", c_double),
                ("paper_height", c_double), ("group", c_int32), ("layer", c_int32),
                ("color", c_int32), ("line_type", c_int32), ("width", c_int32),
                ("text_kind", c_int32), ("text_width", c_double), ("text_height", c_double),
                ("text_spacing", c_double), ("text_color", c_int32)]


class TextKindRec(Structure):
    _fields_ = [("width", c_double), ("height", c_double), ("spacing", c_double),
                ("color", c_int32), ("padding_", c_int32)]


class PickRec(Structure):
    _fields_ = [("number", c_int32), ("mark", c_int32), ("x", c_double), ("y", c_double)]


class UnreadCode(Structure):
    _fields_ = [("code", c_char_p), ("count", c_int64), ("first_line", c_int64)]


class UnreadReport(Structure):
    _fields_ = [("total", c_int64), ("other_codes", c_int64),
                ("codes", POINTER(UnreadCode)), ("code_count", c_size_t)]


def _library_path() -> Path:
    """The shared library beside this module, or the one JWKEYS_LIBRARY names."""
    named = os.environ.get("JWKEYS_LIBRARY")
    if named:
        return Path(named)
    return Path(__file__).with_name("jwkeys.dll" if os.name == "nt" else "libjwkeys.so")


lib = ctypes.CDLL(str(_library_path().resolve()))

_H = c_void_p  # a jwk_drawing*
_P = POINTER
_D = c_double
_SIGNATURES: Dict[str, Any] = {
    "jwk_version": ([], c_char_p),
    "jwk_error_message": ([], c_char_p),
    "jwk_error_line": ([], c_int64),
    "jwk_error_text": ([], c_char_p),
    "jwk_new": ([_P(_H)], c_int),
    "jwk_read_path": ([c_char_p, c_int, _P(_H)], c_int),
    "jwk_read_bytes": ([c_char_p, c_size_t, c_int, _P(_H)], c_int),
    "jwk_free": ([_H], None),
    "jwk_get_settings": ([_H, _P(Settings)], c_int),
    "jwk_file_name": ([_H, _P(c_char_p)], c_int),
    "jwk_font": ([_H, _P(c_char_p)], c_int),
    "jwk_text_kinds": ([_H, _P(TextKindRec)], c_int),
    "jwk_layer_name": ([_H, c_int, c_int, _P(c_char_p)], c_int),
    "jwk_layer_state": ([_H, c_int, c_int, _P(c_int32)], c_int),
    "jwk_picks": ([_H, _P(_P(PickRec)), _P(c_size_t)], c_int),
    "jwk_unread": ([_H, _P(UnreadReport)], c_int),
    "jwk_order": ([_H, _P(c_void_p), _P(c_size_t)], c_int),
    "jwk_entities": ([_H, c_int, _P(c_void_p), _P(c_size_t)], c_int),
    "jwk_group": ([_H, c_int], c_int),
    "jwk_layer": ([_H, c_int], c_int),
    "jwk_color": ([_H, c_int], c_int),
    "jwk_line_type": ([_H, c_int], c_int),
    "jwk_width": ([_H, c_int], c_int),
    "jwk_text_style": ([_H, c_int, _D, _D, _D, c_int], c_int),
    "jwk_text_font": ([_H, c_char_p], c_int),
    "jwk_solid_color": ([_H, c_int], c_int),
    "jwk_solid_rgb": ([_H, c_int, c_int, c_int], c_int),
    "jwk_flags": ([_H, c_int], c_int),
    "jwk_line": ([_H, _D, _D, _D, _D], c_int),
    "jwk_circle": ([_H, _D, _D, _D], c_int),
    "jwk_arc": ([_H, _D, _D, _D, _D, _D, _D, _D], c_int),
    "jwk_point": ([_H, _D, _D], c_int),
    "jwk_mark": ([_H, _D, _D, _D, _D, c_int], c_int),
    "jwk_text": ([_H, c_int, _D, _D, _D, _D, c_char_p], c_int),
    "jwk_dimension": ([_H, _P(_D), _P(_D), c_char_p], c_int),
    "jwk_solid": ([_H, _P(_D), c_size_t], c_int),
    "jwk_polyline": ([_H, _P(_D), c_size_t], c_int),
    "jwk_delete_selected": ([_H], c_int),
    "jwk_message": ([_H, c_char_p], c_int),
    "jwk_error": ([_H, c_char_p], c_int),
    "jwk_raw_line": ([_H, c_char_p], c_int),
    "jwk_write_model": ([_H], c_int),
    "jwk_clear_output": ([_H], c_int),
    "jwk_save": ([_H, c_char_p, c_int], c_int),
    "jwk_save_bytes": ([_H, c_int, _P(c_void_p), _P(c_size_t)], c_int),
    "jwk_free_bytes": ([c_void_p], None),
}
for _name, (_args, _result) in _SIGNATURES.items():
    _function = getattr(lib, _name)
    _function.argtypes = _args
    _function.restype = _result


def message() -> str:
    """The message of the last failing call on this thread."""
    return (lib.jwk_error_message() or b"").decode("utf-8", "replace")


def call(function: Callable[..., int], *args: Any) -> None:
    """Calls a function of the C interface; a failing status raises."""
    status = function(*args)
    if status == OK:
        return
    text = message()
    if status == ERROR_FORMAT:
        line_text = (lib.jwk_error_text() or b"").decode("utf-8", "replace")
        raise ExchangeFileError(text, lib.jwk_error_line(), line_text)
    if status == ERROR_IO:
        raise OSError(text)
    if status == ERROR_ARGUMENT:
        raise ValueError(text)
    if status == ERROR_MEMORY:
        raise MemoryError(text)
    raise RuntimeError(text)


def utf8(text: str) -> bytes:
    """A text as the C interface takes it."""
    return text.encode("utf-8", "surrogatepass")


def text_of(value: Optional[bytes]) -> str:
    """A text the C interface handed out."""
    return value.decode("utf-8", "replace") if value else ""
