"""Displacements and stresses in an elastic half-plane around a circular tunnel.

One class per program of the suite (Arvello, Merrow, Ovalization, Tellurin,
Ostrel), built from the inputs that ``halfplane PROGRAM --help`` lists::

    import numpy as np, halfplane
    s = halfplane.Arvello(rh=0.3, eh=0.01)
    v = s.at(np.linspace(-3, 3, 7), -0.5)     # v["uy"], v["sxx"], ...
    deeper = s.with_(rh=0.6)                  # objects never change

The inputs are committed in the order given, through the same rules as the
input grid and ``halfplane PROGRAM NAME=VALUE ...``: a value outside its range
is corrected and reported as a ``HalfplaneWarning`` worded as the command
line's report (``strict=True`` raises ``ValueError`` instead); an unknown name
raises ``TypeError``. ``units="engineering"`` takes the engineering names
(H, D, G, gamma, VL, dD, ...) with positions in m and gives displacements in
mm and stresses in kPa.

The module is built for Debian's interpreter /usr/bin/python3.
"""

import math
import warnings

import numpy as np

from . import _halfplane

QUANTITIES = ("ux", "uy", "sxx", "syy", "sxy", "s", "t")


class HalfplaneWarning(UserWarning):
    """A corrected or ineffective input, points outside the soil, a series
    that did not converge: what the command line reports as a warning."""


class Columns(dict):
    """A dict of arrays (or numbers) with the unit of each entry in
    ``units`` (name -> unit text) and a ``title``."""

    def __init__(self, data, units=None, title=""):
        super().__init__(data)
        self.units = dict(units or {})
        self.title = title

    def __repr__(self):
        return f"Columns({dict.__repr__(self)}, units={self.units!r}, title={self.title!r})"


def _value_text(name, value):
    """The text of a value as it would be typed on the command line."""
    if isinstance(value, (bool, np.bool_)):
        return "1" if value else "0"
    if isinstance(value, (int, np.integer)):
        return str(int(value))
    try:
        v = float(value)
    except (TypeError, ValueError):
        raise TypeError(f"{name}: a number is needed, not {value!r}") from None
    if not math.isfinite(v):
        raise ValueError(f"{name}={value!r}: not a finite number")
    return repr(v)


def _warn(text, level):
    warnings.warn(text, HalfplaneWarning, stacklevel=level + 1)


def _points(count, what):
    return f"{count} point{'' if count == 1 else 's'}{what}"


class _Program:
    """The common part of the five program classes."""

    __slots__ = ("_given", "_units", "_strict", "_session", "_reports")
    _cli = ""

    def __init__(self, *, units="dimensionless", strict=False, **inputs):
        self._build(units, strict, list(inputs.items()), 0, [])

    def _build(self, units, strict, given, report_from, reports):
        if units not in ("dimensionless", "engineering"):
            raise ValueError(f"units takes 'dimensionless' or 'engineering', not {units!r}")
        pairs = [(str(name), _value_text(name, value)) for name, value in given]
        session = _halfplane.Session(self._cli, units == "engineering", pairs, report_from)
        new = list(session.reports)
        if new and strict:
            raise ValueError("; ".join(new) + " (strict)")
        for text in new:
            _warn(text, 4)
        for text in session.series_warnings:
            _warn(text, 4)
        for slot, value in (("_given", tuple(given)), ("_units", units), ("_strict", bool(strict)),
                            ("_session", session), ("_reports", tuple(reports) + tuple(new))):
            object.__setattr__(self, slot, value)

    def __setattr__(self, name, value):
        raise AttributeError(f"{type(self).__name__} objects cannot be changed; use with_({name}=...)")

    def __delattr__(self, name):
        raise AttributeError(f"{type(self).__name__} objects cannot be changed")

    def __repr__(self):
        args = [f"{name}={value!r}" for name, value in self._given]
        if self._units != "dimensionless":
            args.append(f"units={self._units!r}")
        if self._strict:
            args.append("strict=True")
        return f"{type(self).__name__}({', '.join(args)})"

    def with_(self, **changes):
        """A new object with these inputs committed after the present ones
        (only their corrections are reported)."""
        other = object.__new__(type(self))
        other._build(self._units, self._strict, list(self._given) + list(changes.items()), len(self._given),
                     self._reports)
        return other

    # What the inputs gave.

    @property
    def units(self):
        """'dimensionless' or 'engineering'."""
        return self._units

    @property
    def has_approximation(self):
        """Whether approx_at gives the closed-form approximation."""
        return self._session.has_approximation

    @property
    def inputs(self):
        """Every input as the program holds it after the corrections (the
        ``inputs`` of ``halfplane PROGRAM --json``); ``units`` names their
        units in engineering units."""
        values, units = self._session.inputs()
        return Columns(values, units, "inputs")

    @property
    def counts(self):
        """The term counts of the series (``counts`` of ``--state``)."""
        return dict(self._session.state()["counts"])

    @property
    def residual(self):
        """The worst boundary residual of the parts that act, at the cavity
        and at the ground surface (``residual`` of ``--json``); None where no
        part acts."""
        return self._session.residual()

    @property
    def warnings(self):
        """The reports of the corrected or ineffective inputs and the
        warnings of the computation, as texts."""
        return self._reports + tuple(self._session.series_warnings)

    def state(self):
        """Term counts, residuals, constants and series coefficients as
        ``halfplane PROGRAM --state`` gives them; the coefficient lists a, b,
        c, d as numpy arrays."""
        state = self._session.state()
        for value in state.values():
            if isinstance(value, dict) and "a" in value:
                for key in ("a", "b", "c", "d"):
                    value[key] = np.asarray(value[key], dtype=np.float64)
        return state

    # Values at points.

    def _evaluate(self, x, y, approximate, report_outside=True, want_inside=False):
        x = np.asarray(x, dtype=np.float64)
        y = np.asarray(y, dtype=np.float64)
        if x.shape != y.shape:
            x, y = np.broadcast_arrays(x, y)
        shape = x.shape
        # Contiguous float64 arrays are handed over as they are (reshape of a
        # contiguous array is a view); others are copied once.
        xf = np.ascontiguousarray(x).reshape(-1)
        yf = np.ascontiguousarray(y).reshape(-1)
        out = [np.empty(xf.size, dtype=np.float64) for _ in QUANTITIES]
        inside = np.empty(xf.size, dtype=np.uint8) if want_inside else None
        outside, undefined = self._session.evaluate(xf, yf, approximate, out, inside)
        if outside and report_outside and not approximate:
            _warn(_points(outside, _halfplane.outside_text(outside)), 3)
        if undefined:
            _warn(_points(undefined, " with values that cannot be formed for these parameters, set to NaN"), 3)
        units = dict(zip(QUANTITIES, self._session.output_labels()))
        values = Columns({q: a.reshape(shape) for q, a in zip(QUANTITIES, out)}, units,
                         "approximate solution" if approximate else "exact solution")
        return (values, inside.reshape(shape).astype(bool)) if want_inside else values

    def at(self, x, y):
        """The exact solution at the points (x, y): numbers or arrays of any
        shapes that broadcast together (in m in engineering units). Returns a
        dict of float64 arrays ux, uy, sxx, syy, sxy, s (the mean stress) and
        t = sqrt((syy - sxx)^2 + sxy^2) of the broadcast shape, with their
        units in ``units``. A point outside the soil takes the values of the
        boundary point it is moved to (reported once per call); a NaN or
        infinite coordinate gives NaN."""
        return self._evaluate(x, y, False)

    def approx_at(self, x, y):
        """The closed-form approximation at (x, y), as ``at``; ValueError
        where the program has none."""
        if not self.has_approximation:
            raise ValueError(f"{type(self).__name__} has no approximate solution with these inputs")
        return self._evaluate(x, y, True)

    def grid(self, xs, ys, quantity):
        """The exact values of one quantity (``ux`` ... ``t``) on the grid of
        the 1-D arrays xs and ys, of shape (len(ys), len(xs)) and NaN outside
        the soil (in the cavity, above the ground), so that
        ``matplotlib.pyplot.contour(xs, ys, s.grid(xs, ys, "sxx"))`` draws it."""
        if quantity not in QUANTITIES:
            raise ValueError(f"quantity is one of {', '.join(QUANTITIES)}, not {quantity!r}")
        xs = np.asarray(xs, dtype=np.float64)
        ys = np.asarray(ys, dtype=np.float64)
        if xs.ndim != 1 or ys.ndim != 1:
            raise ValueError("xs and ys must be 1-D arrays")
        values, inside = self._evaluate(xs[np.newaxis, :], ys[:, np.newaxis], False, report_outside=False,
                                        want_inside=True)
        return np.where(inside, values[quantity], np.nan)

    # The views' data.

    def table(self, option, approx=False):
        """Table ``option`` (0-based, the tables window's list) as columns
        named as in ``halfplane PROGRAM table OPTION --csv`` (their names
        carry their units); NaN where a value cannot be formed."""
        names, values = self._session.table(int(option), bool(approx))
        columns = {name: np.asarray(column, dtype=np.float64) for name, column in zip(names, values)}
        return Columns(columns, {name: name for name in names}, f"table {option}")

    def curve(self, option):
        """Curve ``option`` (0-based, the curves window's list) as the window
        samples it: ``x`` (a profile along the ground surface, from left to
        right; in m in engineering units) or ``phi`` (a polar diagram around
        the cavity), and ``value`` (in the unit the title names: mm or kPa
        in engineering units); NaN where a value cannot be formed. The
        title is the option's text; ``approximate_right`` tells whether the
        right half shows the approximation."""
        title, kind, approximate_right, position, value, unit, position_unit = self._session.curve(int(option))
        name = "x" if kind == "profile" else "phi"
        columns = Columns({name: np.asarray(position, dtype=np.float64), "value": np.asarray(value, dtype=np.float64)},
                          {name: position_unit, "value": unit}, title)
        columns.kind = kind
        columns.approximate_right = approximate_right
        return columns

    def section(self, *, y=None, x=None, from_=None, to=None, samples=None):
        """The solution along a horizontal line ``y=Y`` or a vertical line
        ``x=X``, as ``halfplane PROGRAM section`` samples it: ``samples``
        points (121) from ``from_`` to ``to`` (a horizontal line from x = -3
        to 3, a vertical one from the surface down to y = -3, in h; times H,
        in m, in engineering units). Columns ``x``, ``y`` and the seven
        quantities, with ``ux_approx`` ... ``t_approx`` where the program has
        an approximation; NaN where a value cannot be formed. Points inside
        the cavity or above the surface are left out (a warning gives their
        count); a line with no point in the soil raises ValueError."""
        if (y is None) == (x is None):
            raise TypeError("section takes the line as y=Y (horizontal) or x=X (vertical), one of the two")
        horizontal = y is not None
        at = float(y if horizontal else x)
        xs, ys, exact, approx, labels, note, description = self._session.section(
            horizontal, at, None if from_ is None else float(from_), None if to is None else float(to),
            None if samples is None else int(samples))
        if note:
            _warn(note, 2)
        coordinate = "m" if self.units == "engineering" else "h"
        data = {"x": np.asarray(xs, dtype=np.float64), "y": np.asarray(ys, dtype=np.float64)}
        units = {"x": coordinate, "y": coordinate}
        for q, label, values in zip(QUANTITIES, labels, exact):
            data[q] = np.asarray(values, dtype=np.float64)
            units[q] = label
        if approx is not None:
            for q, label, values in zip(QUANTITIES, labels, approx):
                data[q + "_approx"] = np.asarray(values, dtype=np.float64)
                units[q + "_approx"] = label
        return Columns(data, units, description)

    def trough(self):
        """The figures of the surface trough as ``halfplane PROGRAM trough
        --json`` gives them (S_max, the trough width, V_s, slope, strain, the
        Gaussian trough, ...), NaN where a figure does not exist; ``units``
        and ``labels`` name them."""
        figures = self._session.trough()
        columns = Columns({key: value for key, _, _, value in figures}, {key: unit for key, _, unit, _ in figures},
                          "surface trough")
        columns.labels = {key: label for key, label, _, _ in figures}
        return columns


def _program_class(cli):
    title = _halfplane.program_title(cli)
    doc = (f"The program {title} with these inputs, committed in the order given. The names\n"
           f"(with units='engineering' those of the list in engineering units), their ranges\n"
           f"and meanings, as `halfplane {cli} --help` gives them:\n\n" + _halfplane.help_text(cli))
    return type(title, (_Program,), {"__doc__": doc, "_cli": cli, "__slots__": (), "__module__": __name__})


__all__ = ["HalfplaneWarning", "Columns", "QUANTITIES"]
for _cli in _halfplane.programs():
    _class = _program_class(_cli)
    globals()[_class.__name__] = _class
    __all__.append(_class.__name__)
del _cli, _class
