"""jwkeys: Jw_cad's exchange file JWC_TEMP.TXT from Python.

Reading::

    import jwkeys
    drawing = jwkeys.read("JWC_TEMP.TXT")
    for line in drawing.lines:
        print(line.x1, line.y1, line.x2, line.y2)

Writing what a transformation hands back::

    with jwkeys.Output("JWC_TEMP.TXT") as out:
        out.line(0, 0, 100, 0)

``help(jwkeys.Drawing)``, ``help(jwkeys.Output)`` and the entity classes
(``jwkeys.Line``, ``jwkeys.Text``, ...) tell the rest. The work is done by
the jwkeys library (libjwkeys.so, jwkeys.dll) beside this package.
"""
from . import _capi
from .drawing import Current, Drawing, Pick, TextKind, Unread, UnreadCode, parse, read
from .entities import (Arc, Block, Circle, Dimension, Entity, Line, Mark, Point, Solid,
                       Text)
from .errors import ExchangeFileError
from .output import Output

__version__: str = _capi.lib.jwk_version().decode("ascii")

__all__ = [
    "Arc", "Block", "Circle", "Current", "Dimension", "Drawing", "Entity", "ExchangeFileError",
    "Line", "Mark", "Output", "Pick", "Point", "Solid", "Text", "TextKind", "Unread",
    "UnreadCode", "parse", "read",
]
