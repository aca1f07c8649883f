"""Where the tests find the source tree, its fixtures and jwc; ctest sets
JWKEYS_SOURCE_DIR and JWKEYS_JWC, and PYTHONPATH to the build tree's
python/ folder."""
import os
from pathlib import Path

import pytest

SOURCE = Path(os.environ.get("JWKEYS_SOURCE_DIR", Path(__file__).resolve().parents[2]))
JWC_DATA = SOURCE / "tools" / "jwc" / "testdata"


@pytest.fixture
def plan_bytes() -> bytes:
    """A small plan as Jw_cad writes it: Shift_JIS, CR LF, Japanese texts."""
    return (JWC_DATA / "plan.txt").read_bytes()


@pytest.fixture
def jwc() -> str:
    found = os.environ.get("JWKEYS_JWC") or str(SOURCE / "build" / "native" / "tools" / "jwc" / "jwc")
    if not Path(found).is_file():
        pytest.skip("jwc is not built")
    return found
