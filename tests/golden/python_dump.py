"""Writes what the Python module gives for a fixed set of states, every
number as the shortest text that reads back to the same double (repr), so
that a change of one bit in any value shows in the dump.

usage: python3 python_dump.py > dump.txt   (PYTHONPATH holds the built module)

For each program, two states in each unit system: what the object holds
(inputs, counts, residual, warnings, state), its values at a few points (at,
approx_at, grid), and its views' data (table, curve, section, trough).
"""

import hashlib
import math
import sys
import warnings

import numpy as np

import halfplane

# Two states of each program: its defaults and a set of other inputs, in
# units of h and in engineering units (m, kPa, % and mm).
STATES = {
    "Arvello": (
        {}, {"nu": 0.3, "rh": 0.45, "eh": 0.02, "dh": 0.004, "approxIncluded": 1},
        {}, {"nu": 0.3, "H": 15, "D": 6, "G": 20, "VL": 1},
    ),
    "Merrow": (
        {}, {"rh": 0.6, "eh": 0.05, "approxIncluded": 1},
        {}, {"H": 20, "D": 8, "G": 30, "VL": 0.5},
    ),
    "Ovalization": (
        {}, {"dh": -0.05, "rh": 0.4, "approxIncluded": 1},
        {}, {"H": 12, "D": 5, "G": 25, "dD": 0.5},
    ),
    "Tellurin": (
        {}, {"Ko": 0.5, "nu": 0.25, "initialStressesIncluded": 1},
        {}, {"H": 30, "G": 20, "gamma": 19},
    ),
    "Ostrel": (
        {}, {"Ko": 1, "nu": 0.2, "rh": -0.4},
        {}, {"H": 15, "G": 20},
    ),
}

# The points of at, approx_at and grid, in units of h (times H in engineering
# units): in the soil, inside the cavity and above the surface.
POINTS_X = np.array([0.0, 0.25, -1.5, 3.0, 0.0, 1e-3])
POINTS_Y = np.array([-0.5, -2.0, -1.0, 0.0, -1.0, 0.5])
GRID_X = np.array([-2.0, -0.5, 0.0, 1.0])
GRID_Y = np.array([0.0, -0.75, -1.0])
# Arrays longer than this are shown in part, with a checksum of the whole.
LONG_ARRAY = 40


def text(value):
    """A number as repr writes it (the shortest round-trip text), NaN as nan."""
    if isinstance(value, (bool, np.bool_)):
        return str(bool(value))
    if isinstance(value, (int, np.integer)):
        return str(int(value))
    if isinstance(value, (float, np.floating)):
        v = float(value)
        return "nan" if math.isnan(v) else repr(v)
    if value is None:
        return "None"
    if isinstance(value, str):
        return repr(value)
    if isinstance(value, np.ndarray):
        return array_text(value)
    if isinstance(value, (list, tuple)):
        return "[" + ", ".join(text(v) for v in value) + "]"
    if isinstance(value, dict):
        return "{" + ", ".join(f"{k}: {text(v)}" for k, v in value.items()) + "}"
    return repr(value)


def array_text(array):
    """An array in full, or a long one as every k-th value (about twenty of
    them, the last one included) with the sha256 of all its values' texts,
    so that the dump stays small and still shows a change of any bit."""
    flat = array.reshape(-1)
    shape = "" if array.ndim <= 1 else f" shape {array.shape}"
    if flat.size <= LONG_ARRAY:
        return "[" + ", ".join(text(v) for v in flat) + "]" + shape
    step = -(-flat.size // 20)
    shown = sorted(set(range(0, flat.size, step)) | {flat.size - 1})
    whole = hashlib.sha256(" ".join(text(v) for v in flat).encode()).hexdigest()
    return (f"{flat.size} values{shape}, sha256 {whole}, at " +
            ", ".join(f"{k}: {text(flat[k])}" for k in shown))


def put(out, name, value):
    out.write(f"{name}: {text(value)}\n")


def put_columns(out, name, columns):
    out.write(f"{name}: title {columns.title!r}\n")
    for key, value in columns.items():
        out.write(f"  {key} [{columns.units.get(key, '')}]: {text(value)}\n")
    for extra in ("kind", "approximate_right", "labels"):
        if hasattr(columns, extra):
            out.write(f"  .{extra}: {text(getattr(columns, extra))}\n")


def call(out, name, function):
    """Writes what the call returns, the warnings it gives, or its error."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        try:
            result = function()
        except (ValueError, TypeError) as e:
            out.write(f"{name}: {type(e).__name__}: {e}\n")
            result = None
        else:
            if isinstance(result, halfplane.Columns):
                put_columns(out, name, result)
            else:
                put(out, name, result)
    for w in caught:
        out.write(f"  warning: {w.message}\n")


def dump_state(out, cls, units, inputs):
    scale = inputs.get("H", 1.0) if units == "engineering" else 1.0
    call(out, "object", lambda: repr(cls(units=units, **inputs)))
    s = cls(units=units, **inputs)
    call(out, "inputs", lambda: s.inputs)
    call(out, "counts", lambda: s.counts)
    call(out, "residual", lambda: s.residual)
    call(out, "warnings", lambda: s.warnings)
    call(out, "state", lambda: s.state())
    call(out, "at", lambda: s.at(scale * POINTS_X, scale * POINTS_Y))
    if s.has_approximation:
        call(out, "approx_at", lambda: s.approx_at(scale * POINTS_X, scale * POINTS_Y))
    for q in ("uy", "sxx", "t"):
        call(out, f"grid {q}", lambda: s.grid(scale * GRID_X, scale * GRID_Y, q))
    for option in (0, 1):
        call(out, f"table {option}", lambda: s.table(option))
    if s.has_approximation:
        call(out, "table 1 approx", lambda: s.table(1, approx=True))
    for option in (0, 2):
        call(out, f"curve {option}", lambda: s.curve(option))
    call(out, "section y", lambda: s.section(y=-0.5 * scale, samples=7))
    call(out, "section x", lambda: s.section(x=0.25 * scale, samples=7))
    call(out, "trough", lambda: s.trough())


def main():
    out = sys.stdout
    for name, states in STATES.items():
        cls = getattr(halfplane, name)
        for k, inputs in enumerate(states):
            units = "dimensionless" if k < 2 else "engineering"
            out.write(f"\n== {name} {units} {inputs}\n")
            dump_state(out, cls, units, inputs)


if __name__ == "__main__":
    main()
