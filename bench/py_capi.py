#!/usr/bin/env python3
"""Reading the exchange file from Python: the jwkeys package (over the
library) beside the pure-Python reader bench/py_reader.py, in one run.

Each takes the file from disk and walks every line's coordinates (summing
them, so that nothing can be skipped): py_reader through its tuples, jwkeys
once through ``Drawing.lines.coordinates()`` (the bulk way) and once entity
by entity (``for line in drawing.lines: line.x1, ...``). Prints the wall
time of each, its ratio to py_reader, and the sums, which must agree.

usage: PYTHONPATH=build/native/python /usr/bin/python3 bench/py_capi.py FILE
  (bench/process.sh shows how to make the 1,000,000-entity file:
   build/native/bench/bench_reader --write-drawing=FILE)
"""
import sys
import time
from pathlib import Path
from typing import Callable, Tuple

import jwkeys

sys.path.insert(0, str(Path(__file__).resolve().parent))
import py_reader  # noqa: E402


def with_py_reader(path: str) -> Tuple[int, float]:
    lines = py_reader.read(path)["line"]
    return len(lines), sum(x1 + y1 + x2 + y2 for _, x1, y1, x2, y2 in lines)


def with_jwkeys_bulk(path: str) -> Tuple[int, float]:
    n, total = 0, 0.0
    for x1, y1, x2, y2 in jwkeys.read(path).lines.coordinates():
        n += 1
        total += x1 + y1 + x2 + y2
    return n, total


def with_jwkeys_entities(path: str) -> Tuple[int, float]:
    n, total = 0, 0.0
    for line in jwkeys.read(path).lines:
        n += 1
        total += line.x1 + line.y1 + line.x2 + line.y2
    return n, total


def timed(run: Callable[[str], Tuple[int, float]], path: str) -> Tuple[float, int, float]:
    start = time.perf_counter()
    n, total = run(path)
    return time.perf_counter() - start, n, total


def main() -> int:
    path = sys.argv[1]
    base, n, total = timed(with_py_reader, path)
    print(f"py_reader:                 {base * 1000:8.0f} ms  {n} lines, sum {total:.6g}")
    ok = True
    for name, run in (("jwkeys, coordinates()", with_jwkeys_bulk),
                      ("jwkeys, entity by entity", with_jwkeys_entities)):
        took, m, sum_m = timed(run, path)
        print(f"{name + ':':26} {took * 1000:8.0f} ms  {m} lines, sum {sum_m:.6g}"
              f"  ({took / base:.3f} of py_reader)")
        ok = ok and m == n and abs(sum_m - total) <= 1e-9 * abs(total)
    if not ok:
        print("the readers disagree")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
