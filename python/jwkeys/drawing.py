"""A drawing read from an exchange file: ``read(path)``, ``parse(data)``."""
import ctypes
import os
import weakref
from ctypes import c_char_p, c_int32, c_size_t, c_void_p
from typing import (Any, Dict, Iterator, List, NamedTuple, Optional, Sequence, Tuple, Union,
                    overload)

from . import _capi
from .entities import CLASSES, KIND_NAMES, Entity, Line, Solid

PathLike = Union[str, "os.PathLike[str]"]


class Pick(NamedTuple):
    """A point Jw_cad was given (a line "hpN"): its number N, where it is,
    and its mark: "" (none), "-" (a temporary line from the point before),
    "ln", "ci" or "ch" (the line, circle or text nearest it)."""

    number: int
    x: float
    y: float
    mark: str


class UnreadCode(NamedTuple):
    """Lines the reader passed over that share a first field ("" for lines
    that begin with a number)."""

    code: str
    count: int
    first_line: int


class Unread(NamedTuple):
    """What the reader left, as ``jwc info`` shows it: ``total`` lines, by
    first field in ``codes`` (the first 50 first fields), the lines of any
    further first fields in ``other_codes``."""

    total: int
    codes: Tuple[UnreadCode, ...]
    other_codes: int

    def __str__(self) -> str:
        out = [f"lines not read: {self.total}"]
        for c in self.codes:
            where = f"(line {c.first_line})" if c.count == 1 else f"(first on line {c.first_line})"
            out.append(f"  {c.code or '(numbers)'}: {c.count} {where}")
        if self.other_codes:
            out.append(f"  (other first fields): {self.other_codes}")
        return "\n".join(out)


class TextKind(NamedTuple):
    """A text kind of the drawing's settings (1..10)."""

    width: float
    height: float
    spacing: float
    color: int


class Current(NamedTuple):
    """The attributes current when Jw_cad wrote the file."""

    group: int
    layer: int
    color: int
    line_type: int
    line_width: int
    text_kind: int
    text_width: float
    text_height: float
    text_spacing: float
    text_color: int
    font: str


_MARKS = ("", "-", "ln", "ci", "ch")
_ENCODINGS = ("shift_jis", "utf-8", "utf-16-le", "utf-16-be")
_SOLIDS = (_capi.SOLID2, _capi.SOLID3, _capi.SOLID4, _capi.SOLID_C, _capi.SOLID_E,
           _capi.SOLID_O, _capi.SOLID_G)


class KindSequence(Sequence[Entity]):
    """The entities of one kind number, in their order; each is made when
    it is touched."""

    def __init__(self, drawing: "Drawing", kind: int) -> None:
        self._drawing = drawing
        self._kind = kind
        pointer = c_void_p()
        count = c_size_t()
        _capi.call(_capi.lib.jwk_entities, drawing._handle, kind, ctypes.byref(pointer),
                   ctypes.byref(count))
        record = _capi.RECORDS[kind]
        self._count = count.value
        self._array = (record * self._count).from_address(pointer.value) if self._count else ()
        self._make = CLASSES.get(kind)

    def __len__(self) -> int:
        return self._count

    @overload
    def __getitem__(self, i: int) -> Entity: ...

    @overload
    def __getitem__(self, i: slice) -> List[Entity]: ...

    def __getitem__(self, i: Union[int, slice]) -> Union[Entity, List[Entity]]:
        if isinstance(i, slice):
            return [self[j] for j in range(*i.indices(self._count))]
        record = self._array[i]
        if self._make is None:
            return Solid(record, self._drawing, self._kind)
        return self._make(record, self._drawing)

    def __iter__(self) -> Iterator[Entity]:
        make, owner = self._make, self._drawing
        if make is None:
            for record in self._array:
                yield Solid(record, owner, self._kind)
        else:
            for record in self._array:
                yield make(record, owner)


class LineSequence(KindSequence):
    """The lines, in their order, with ``coordinates()`` for all of them at
    once."""

    def coordinates(self) -> Iterator[Tuple[float, float, float, float]]:
        """Every line's (x1, y1, x2, y2) in turn, read straight from the
        library's array without making an entity: the fastest way to walk
        many lines. ``list()`` it to keep them."""
        if not self._count:
            return
        # The records seen as doubles (the four coordinates are the last four
        # of each record's eight), each coordinate a strided view.
        doubles = memoryview(self._array).cast("B").cast("d")
        step = ctypes.sizeof(_capi.LineRec) // doubles.itemsize
        yield from zip(doubles[4::step], doubles[5::step], doubles[6::step], doubles[7::step])


class EntitySequence(Sequence[Entity]):
    """Every entity of the drawing in the file's order."""

    def __init__(self, drawing: "Drawing") -> None:
        self._drawing = drawing
        pointer = c_void_p()
        count = c_size_t()
        _capi.call(_capi.lib.jwk_order, drawing._handle, ctypes.byref(pointer),
                   ctypes.byref(count))
        self._count = count.value
        self._order = (_capi.Entry * self._count).from_address(pointer.value) if self._count else ()

    def __len__(self) -> int:
        return self._count

    @overload
    def __getitem__(self, i: int) -> Entity: ...

    @overload
    def __getitem__(self, i: slice) -> List[Entity]: ...

    def __getitem__(self, i: Union[int, slice]) -> Union[Entity, List[Entity]]:
        if isinstance(i, slice):
            return [self[j] for j in range(*i.indices(self._count))]
        entry = self._order[i]
        return self._drawing._kind(entry.kind)[entry.index]

    def __iter__(self) -> Iterator[Entity]:
        kind = self._drawing._kind
        for entry in self._order:
            yield kind(entry.kind)[entry.index]


class Drawing:
    """A drawing as the exchange file JWC_TEMP.TXT holds it.

    Entities: ``entities`` holds all of them in the file's order; the
    entities of one kind, in their order, are ``of_kind(name)`` for a name of
    ``KINDS`` ("line", "circle", "arc", "text", "point", "mark", "dimension",
    "block", "solid"); ``lines``, ``circles``, ``arcs`` and ``texts`` are
    short for the commonest. Each entity is made when it is touched, as a
    view of the library's arrays.

    Settings: ``points`` (the picks hpN Jw_cad was given, also ``picks``),
    ``scales`` (of the 16 layer groups), ``range`` (the "hn" area), ``file``
    (the drawing's file name), ``group_names``, ``layer_names``,
    ``text_kinds``, ``current`` (the attributes in force), ``axis_angle``,
    ``encoding``, and ``unread``: the lines the reader passed over.

    ``write(path)`` and ``to_bytes()`` give the whole drawing back as an
    exchange file.
    """

    KINDS = KIND_NAMES

    def __init__(self, handle: c_void_p) -> None:
        self._handle = handle
        self._free = weakref.finalize(self, _capi.lib.jwk_free, handle)
        self._kinds: Dict[int, KindSequence] = {}
        self._entities: Optional[EntitySequence] = None
        settings = _capi.Settings()
        _capi.call(_capi.lib.jwk_get_settings, handle, ctypes.byref(settings))
        self._settings = settings

    def _kind(self, kind: int) -> KindSequence:
        seq = self._kinds.get(kind)
        if seq is None:
            seq = (LineSequence if kind == _capi.LINE else KindSequence)(self, kind)
            self._kinds[kind] = seq
        return seq

    @property
    def entities(self) -> EntitySequence:
        """Every entity, in the file's order."""
        if self._entities is None:
            self._entities = EntitySequence(self)
        return self._entities

    def of_kind(self, kind: str) -> Sequence[Entity]:
        """The entities of one kind ("line", "circle", ... see ``KINDS``), in
        the file's order among themselves."""
        if kind == "solid":
            return [e for e in self.entities if e.kind == "solid"]
        if kind not in KIND_NAMES:
            raise ValueError(f"no kind {kind!r}; the kinds are {', '.join(KIND_NAMES)}")
        return self._kind(KIND_NAMES.index(kind) + 1)

    @property
    def lines(self) -> LineSequence:
        """The lines (``of_kind("line")``), with ``coordinates()``."""
        return self._kind(_capi.LINE)  # type: ignore[return-value]

    @property
    def circles(self) -> Sequence[Entity]:
        return self._kind(_capi.CIRCLE)

    @property
    def arcs(self) -> Sequence[Entity]:
        return self._kind(_capi.ARC)

    @property
    def texts(self) -> Sequence[Entity]:
        return self._kind(_capi.TEXT)

    @property
    def picks(self) -> Tuple[Pick, ...]:
        """The points Jw_cad was given (hpN), in their numbers' order."""
        pointer = ctypes.POINTER(_capi.PickRec)()
        count = c_size_t()
        _capi.call(_capi.lib.jwk_picks, self._handle, ctypes.byref(pointer), ctypes.byref(count))
        return tuple(Pick(p.number, p.x, p.y, _MARKS[p.mark] if 0 <= p.mark < 5 else "")
                     for p in pointer[:count.value])

    points = picks

    @property
    def scales(self) -> Tuple[float, ...]:
        """The scale of each of the 16 layer groups ("hs")."""
        return tuple(self._settings.scales)

    @property
    def range(self) -> Tuple[float, float, float, float]:
        """The area of the "hn" line: x1, y1, x2, y2."""
        r = self._settings.range
        return (r[0], r[1], r[2], r[3])

    @property
    def axis_angle(self) -> float:
        """The axis angle ("hk"), in degrees."""
        return float(self._settings.axis_angle)

    @property
    def encoding(self) -> str:
        """The file's encoding: "shift_jis", "utf-8", "utf-16-le" or "utf-16-be"."""
        e = self._settings.encoding
        return _ENCODINGS[e] if 0 <= e < 4 else "shift_jis"

    @property
    def file(self) -> str:
        """The drawing's file, as the "file=" line gives it ("" for none)."""
        return self._string(_capi.lib.jwk_file_name)

    @property
    def group_names(self) -> Tuple[str, ...]:
        """The names of the 16 layer groups."""
        return tuple(self.layer_name(g) for g in range(16))

    @property
    def layer_names(self) -> Tuple[Tuple[str, ...], ...]:
        """The names of the layers: ``layer_names[group][layer]``."""
        return tuple(tuple(self.layer_name(g, y) for y in range(16)) for g in range(16))

    def layer_name(self, group: int, layer: int = -1) -> str:
        """The name of a layer, or of a layer group when layer is -1."""
        out = c_char_p()
        _capi.call(_capi.lib.jwk_layer_name, self._handle, group, layer, ctypes.byref(out))
        return _capi.text_of(out.value)

    def layer_state(self, group: int, layer: int = -1) -> int:
        """The state of a layer, or of a layer group when layer is -1, as the file gives it."""
        out = c_int32()
        _capi.call(_capi.lib.jwk_layer_state, self._handle, group, layer, ctypes.byref(out))
        return out.value

    @property
    def text_kinds(self) -> Tuple[TextKind, ...]:
        """Text kinds 1 to 10 (index 0 is kind 1)."""
        kinds = (_capi.TextKindRec * 10)()
        _capi.call(_capi.lib.jwk_text_kinds, self._handle, kinds)
        return tuple(TextKind(k.width, k.height, k.spacing, k.color) for k in kinds)

    @property
    def current(self) -> Current:
        """The attributes in force when the file was written."""
        s = self._settings
        return Current(s.group, s.layer, s.color, s.line_type, s.width, s.text_kind,
                       s.text_width, s.text_height, s.text_spacing, s.text_color,
                       self._string(_capi.lib.jwk_font))

    @property
    def unread(self) -> Unread:
        """What the reader passed over (``str()`` of it reads as ``jwc info``)."""
        r = _capi.UnreadReport()
        _capi.call(_capi.lib.jwk_unread, self._handle, ctypes.byref(r))
        codes = tuple(UnreadCode(_capi.text_of(c.code), c.count, c.first_line)
                      for c in r.codes[:r.code_count])
        return Unread(r.total, codes, r.other_codes)

    def to_bytes(self, encoding: Optional[str] = None) -> bytes:
        """The whole drawing as an exchange file, in encoding ("shift_jis" or
        "utf-8"; by default the file's own, UTF-16 becoming UTF-8): every
        entity with its attributes, as the library re-outputs a model. Block
        references are left out: no command of the file makes one."""
        self._rewrite()
        data = c_void_p()
        size = c_size_t()
        _capi.call(_capi.lib.jwk_save_bytes, self._handle, self._encoding(encoding),
                   ctypes.byref(data), ctypes.byref(size))
        try:
            return ctypes.string_at(data.value, size.value) if size.value else b""
        finally:
            _capi.lib.jwk_free_bytes(data)

    def write(self, path: PathLike, encoding: Optional[str] = None) -> None:
        """Writes the whole drawing to path (CR LF), in encoding as
        ``to_bytes``. Raises OSError when the file cannot be written; no
        partial file is left."""
        self._rewrite()
        _capi.call(_capi.lib.jwk_save, self._handle, _capi.utf8(os.fspath(path)),
                   self._encoding(encoding))

    def _rewrite(self) -> None:
        _capi.call(_capi.lib.jwk_clear_output, self._handle)
        _capi.call(_capi.lib.jwk_write_model, self._handle)

    def _encoding(self, encoding: Optional[str]) -> int:
        if encoding is None:
            return _capi.ENCODING_SHIFT_JIS if self.encoding == "shift_jis" else _capi.ENCODING_UTF8
        return encoding_number(encoding)

    def _string(self, function: Any) -> str:
        out = c_char_p()
        _capi.call(function, self._handle, ctypes.byref(out))
        return _capi.text_of(out.value)

    def __repr__(self) -> str:
        return f"<Drawing {self.file!r}: {len(self.entities)} entities>"


def encoding_number(encoding: str) -> int:
    """The C interface's number of an encoding name."""
    name = encoding.lower().replace("_", "-")
    if name in ("shift-jis", "sjis", "cp932", "ms932"):
        return _capi.ENCODING_SHIFT_JIS
    if name in ("utf-8", "utf8"):
        return _capi.ENCODING_UTF8
    raise ValueError(f"unknown encoding {encoding!r}: write Shift_JIS (\"shift_jis\") or UTF-8")


def _open(read: Any, *args: object) -> Drawing:
    handle = c_void_p()
    _capi.call(read, *args, ctypes.byref(handle))
    return Drawing(handle)


def read(path: PathLike, strict: bool = False) -> Drawing:
    """Reads the exchange file at path (Shift_JIS, or UTF-8/UTF-16 with a
    byte-order mark). Lines the reader cannot take are passed over as
    Jw_cad does and told by ``Drawing.unread``; with strict=True the first
    of them raises ExchangeFileError. A file that cannot be read raises
    OSError (FileNotFoundError when it is missing)."""
    name = os.fspath(path)
    if not os.path.isfile(name):
        raise FileNotFoundError(2, "no such file", name)
    return _open(_capi.lib.jwk_read_path, _capi.utf8(name), _capi.READ_STRICT if strict else 0)


def parse(data: bytes, strict: bool = False) -> Drawing:
    """Reads an exchange file from its bytes, as ``read`` does."""
    data = bytes(data)
    return _open(_capi.lib.jwk_read_bytes, data, len(data), _capi.READ_STRICT if strict else 0)
