"""DXF into and out of a transformation, over ezdxf.

Import: the model space of a DXF file becomes the lines a transformation
writes through ``jwkeys.Output``: placed at a point, scaled from the file's
units to millimetres, layers and colours mapped to Jw_cad's; what cannot be
carried is counted in the report, never dropped unsaid.

Export: a drawing read with ``jwkeys.read`` becomes a DXF R2010 file.

Command line::

    python -m jwkeys.dxf import IN.dxf OUT.txt [--at X,Y] [--scale S]
    python -m jwkeys.dxf export IN.txt OUT.dxf

ezdxf is an optional dependency of jwkeys: ``pip install ezdxf`` (Debian:
``apt install python3-ezdxf``).
"""
from __future__ import annotations

try:
    import ezdxf  # noqa: F401
except ImportError as _missing:  # pragma: no cover - depends on the machine
    raise ImportError(
        "jwkeys.dxf needs the ezdxf package, which is not installed: "
        "pip install ezdxf (on Debian: apt install python3-ezdxf)") from _missing

from ezdxf import DXFError  # noqa: E402

from ._dxf_in import ImportReport, import_dxf  # noqa: E402
from ._dxf_out import export_dxf  # noqa: E402

__all__ = ["DXFError", "ImportReport", "import_dxf", "export_dxf", "main"]


def main(argv=None) -> int:
    from ._dxf_cli import main as _main
    return _main(argv)


if __name__ == "__main__":
    import sys
    sys.exit(main())
