"""The Python module against the command-line tool it shares its code with.

Run by ctest with PYTHONPATH at the build's module and HALFPLANE_CLI the
built halfplane; HALFPLANE_SOURCE is the source tree (for the example).
"""

import json
import os
import subprocess
import sys
import threading
import warnings

import numpy as np
import pytest

import halfplane

CLI = os.environ.get("HALFPLANE_CLI", "halfplane")
SOURCE = os.environ.get("HALFPLANE_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))


def run_cli(*args, stdin=None):
    return subprocess.run([CLI, *args], input=stdin, capture_output=True, text=True, check=False)


def assignments(inputs):
    return [f"{k}={v}" for k, v in inputs.items()]


def units_args(units):
    return ["--units", "engineering"] if units == "engineering" else []


# Each program at its start values and at other states, in both unit systems;
# the engineering points are in m.
CASES = [
    ("Arvello", "dimensionless", {}),
    ("Arvello", "dimensionless", {"nu": 0.3, "rh": 0.3, "eh": 0.02, "dh": 0.005}),
    ("Arvello", "dimensionless", {"rh": 0.9, "dh": -0.01}),
    ("Arvello", "engineering", {"H": 20, "D": 6, "G": 50, "VL": 1.5, "dD": 12}),
    ("Merrow", "dimensionless", {}),
    ("Merrow", "dimensionless", {"nu": 0.25, "rh": 0.8, "eh": 0.005}),
    ("Merrow", "engineering", {"H": 15, "D": 8, "G": 20, "VL": 1}),
    ("Ovalization", "dimensionless", {}),
    ("Ovalization", "dimensionless", {"rh": 0.4, "dh": 0.01, "optimumRequested": 0, "nTerms": 12}),
    ("Ovalization", "engineering", {"H": 10, "D": 5, "G": 80, "dD": 8}),
    ("Tellurin", "dimensionless", {}),
    ("Tellurin", "dimensionless", {"Ko": 0.5, "rh": 0.6, "Gwsh": 20, "initialStressesIncluded": 1}),
    ("Tellurin", "engineering", {"H": 25, "D": 8, "G": 30, "gamma": 19, "VL": 1}),
    ("Ostrel", "dimensionless", {}),
    ("Ostrel", "dimensionless", {"Ko": 0.7, "nu": 0.2, "rh": -0.4}),
    ("Ostrel", "engineering", {"H": 20, "D": 8, "G": 40, "gamma": 20, "d": 200}),
]


def sample_points(scale):
    """Points in the soil, near the cavity and the surface, and two outside
    (above the ground, in the cavity), in units of h times `scale`."""
    rng = np.random.default_rng(7)
    x = np.concatenate([rng.uniform(-4, 4, 60), [0.0, 0.0, 0.55, 1e-3, 3.0, 0.0]])
    y = np.concatenate([rng.uniform(-4, 0, 60), [0.0, -1.0, -1.0, -1e-9, -0.5, 0.3]])
    return x * scale, y * scale


@pytest.mark.parametrize("name,units,inputs", CASES)
def test_values_equal_the_command_lines_points(name, units, inputs, tmp_path):
    s = getattr(halfplane, name)(units=units, **inputs)
    scale = s.inputs["H"] if units == "engineering" else 1.0
    x, y = sample_points(scale)
    listing = tmp_path / "points.txt"
    listing.write_text("".join(f"{a!r} {b!r}\n" for a, b in zip(x, y)))
    r = run_cli(name.lower(), *units_args(units), *assignments(inputs), "--points", str(listing))
    assert r.returncode == 0, r.stderr
    lines = r.stdout.splitlines()
    header = [h.split(" [")[0] for h in lines[0].split(",")]
    table = np.array([[float(v) if v else np.nan for v in line.split(",")] for line in lines[1:]])
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", halfplane.HalfplaneWarning)
        exact = s.at(x, y)
        approx = s.approx_at(x, y) if s.has_approximation else None
    assert ("ux_approx" in header) == (approx is not None)
    for k, column in enumerate(header[2:], start=2):
        got = approx[column.removesuffix("_approx")] if column.endswith("_approx") else exact[column]
        # The module takes each point's direction on the ring from zeta by
        # division, the command line through its angle: values that vanish
        # by symmetry (ux and sxy on the axis) are rounding noise, some 1e-16
        # of the column's size, in one and 0 in the other.
        largest = np.nanmax(np.abs(table[:, k]), initial=0.0)
        np.testing.assert_allclose(got, table[:, k], rtol=1e-12, atol=1e-14 * largest, err_msg=f"{name} {column}")


@pytest.mark.parametrize("name,units,inputs", CASES[::3])
def test_mean_and_deviatoric_stress_and_inputs_equal_the_json_report(name, units, inputs):
    s = getattr(halfplane, name)(units=units, **inputs)
    r = run_cli(name.lower(), *units_args(units), *assignments(inputs), "--json")
    report = json.loads(r.stdout)
    assert s.inputs == report["inputs"]
    assert s.residual == report["residual"]
    # The output point (0, 0) of the start values sits where syy and sxy
    # vanish to rounding; one in the soil compares the values themselves.
    point = ("x", "y") if units == "engineering" else ("xh", "yh")
    scale = s.inputs["H"] if units == "engineering" else 1.0
    s = s.with_(**{point[0]: 0.7 * scale, point[1]: -1.9 * scale})
    extra = [f"{point[0]}={0.7 * scale!r}", f"{point[1]}={-1.9 * scale!r}"]
    report = json.loads(run_cli(name.lower(), *units_args(units), *assignments(inputs), *extra, "--json").stdout)
    v = s.at(s.inputs[point[0]], s.inputs[point[1]])
    # The report's values come from the one-point path, the module's from
    # the batch path: they agree to 1e-12 of the largest value.
    largest = max(abs(value) for value in report["exact"].values())
    for q in halfplane.QUANTITIES:
        assert v[q].shape == ()
        np.testing.assert_allclose(v[q], report["exact"][q], rtol=1e-12, atol=1e-12 * largest)
    state = json.loads(run_cli(name.lower(), *units_args(units), *assignments(inputs), "--state").stdout)
    assert s.counts == state["counts"]
    mine = s.state()
    for key, value in state.items():
        if isinstance(value, dict) and "a" in value:
            np.testing.assert_array_equal(mine[key]["d"], value["d"])


@pytest.mark.filterwarnings("ignore::halfplane.HalfplaneWarning")
def test_shapes_broadcast_as_numpy_does():
    s = halfplane.Arvello(rh=0.4)
    xs = np.linspace(-3, 3, 12)
    ys = np.linspace(-3, -0.1, 5)
    flat = s.at(np.repeat(xs[None, :], 5, 0).ravel(), np.repeat(ys[:, None], 12, 1).ravel())
    cases = [
        (xs[None, :], ys[:, None]),  # 2-D by broadcasting
        (np.broadcast_to(xs, (5, 12)), ys[:, None]),  # a read-only zero-stride view
        (np.asfortranarray(np.tile(xs, (5, 1))), np.tile(ys[:, None], (1, 12))),  # not C-contiguous
        (np.tile(xs, (5, 1)).tolist(), ys[:, None].tolist()),  # lists
    ]
    for x, y in cases:
        v = s.at(x, y)
        for q in halfplane.QUANTITIES:
            assert v[q].shape == (5, 12) and v[q].dtype == np.float64
            np.testing.assert_array_equal(v[q].ravel(), flat[q])
    assert s.at(np.float32(1.5), -1)["ux"] == s.at(1.5, -1.0)["ux"]
    every_other = np.linspace(-3, 3, 24)[::2]
    np.testing.assert_array_equal(s.at(every_other, -1.5)["sxx"], s.at(every_other.copy(), -1.5)["sxx"])
    assert s.at(1.0, -1.0)["ux"].shape == ()
    assert s.at(np.empty(0), np.empty(0))["t"].shape == (0,)
    assert s.at(np.empty((0, 3)), -1.0)["t"].shape == (0, 3)
    with pytest.raises(ValueError):
        s.at(np.zeros(3), np.zeros(4))


def test_nan_and_infinite_coordinates_give_nan_for_their_points_only():
    s = halfplane.Tellurin()
    x = np.array([np.nan, 1.0, np.inf, -np.inf, 1.0])
    y = np.array([-1.0, np.nan, -1.0, -2.0, -1.0])
    with warnings.catch_warnings():
        warnings.simplefilter("error")  # no outside-the-soil warning for them
        v = s.at(x, y)
    for q in halfplane.QUANTITIES:
        assert np.isnan(v[q][:4]).all()
        assert np.isfinite(v[q][4])
        assert v[q][4] == s.at(1.0, -1.0)[q]


def test_points_outside_the_soil_are_reported_once_with_their_count():
    s = halfplane.Arvello()
    with pytest.warns(halfplane.HalfplaneWarning) as caught:
        s.at([0.0, 0.0, 2.0, 0.6, 0.1], [0.5, -1.0, -1.0, -0.2, -0.9])
    texts = [str(w.message) for w in caught]
    assert texts == ["3 points" + halfplane._halfplane.outside_text(3)]
    assert "outside the soil" in texts[0]
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        s.at(2.0, -1.0)


def test_corrections_are_warned_as_the_command_line_reports_them_and_strict_raises():
    r = run_cli("arvello", "rh=2", "eh=1.5", "xh=0.1", "yh=-1")
    expected = [line.removeprefix("halfplane: warning: ") for line in r.stderr.splitlines()]
    assert len(expected) == 3
    with pytest.warns(halfplane.HalfplaneWarning) as caught:
        s = halfplane.Arvello(rh=2, eh=1.5, xh=0.1, yh=-1)
    assert [str(w.message) for w in caught] == expected
    assert s.warnings == tuple(expected)
    assert s.inputs["rh"] == 0.999
    with pytest.raises(ValueError, match=r"rh=2: 0\.999 used"):
        halfplane.Arvello(rh=2, strict=True)
    # Only the new assignments of with_ are reported.
    with pytest.warns(halfplane.HalfplaneWarning) as caught:
        t = s.with_(dh=5)
    assert [str(w.message) for w in caught] == [t.warnings[-1]] and t.warnings[:3] == s.warnings
    with pytest.raises(ValueError, match="dh=5"):
        halfplane.Arvello(strict=True).with_(dh=5)


def test_unknown_names_and_bad_values_are_refused():
    with pytest.raises(TypeError, match="the names are nu, rh, eh, dh"):
        halfplane.Arvello(rr=0.3)
    with pytest.raises(TypeError, match="in engineering units.*H, D"):
        halfplane.Merrow(units="engineering", rh=0.3)
    with pytest.raises(ValueError):
        halfplane.Arvello(rh=float("nan"))
    with pytest.raises(ValueError):
        halfplane.Arvello(approxIncluded=2)
    with pytest.raises(ValueError):
        halfplane.Arvello(units="imperial")
    with pytest.raises(TypeError):
        halfplane.Arvello(rh="deep")


def test_objects_do_not_change_and_with_gives_a_new_one():
    s = halfplane.Merrow(rh=0.3)
    t = s.with_(rh=0.6)
    assert s.inputs["rh"] == 0.3 and t.inputs["rh"] == 0.6
    assert t.at(1.0, -1.0)["uy"] == halfplane.Merrow(rh=0.6).at(1.0, -1.0)["uy"]
    with pytest.raises(AttributeError):
        s.rh = 0.6
    with pytest.raises(AttributeError):
        s._session = None
    assert repr(t) == "Merrow(rh=0.3, rh=0.6)"


def test_several_threads_at_once_give_the_values_of_one():
    s = halfplane.Arvello(rh=0.7, dh=0.01)
    rng = np.random.default_rng(3)
    x = rng.uniform(-5, 5, 200_000)
    y = rng.uniform(-5, -1.8, 200_000)
    alone = s.at(x, y)
    results = [None] * 6

    def work(k):
        results[k] = s.at(x, y)

    threads = [threading.Thread(target=work, args=(k,)) for k in range(6)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for r in results:
        for q in halfplane.QUANTITIES:
            np.testing.assert_array_equal(r[q], alone[q])


def test_grid_is_nan_outside_the_soil_and_fits_contour():
    s = halfplane.Ostrel()
    xs = np.linspace(-2, 2, 41)
    ys = np.linspace(-2.5, 0.2, 28)
    g = s.grid(xs, ys, "sxx")
    assert g.shape == (28, 41)
    X, Y = np.meshgrid(xs, ys)
    r2 = X**2 + (Y + 1) ** 2
    outside = (r2 < 0.25 - 1e-9) | (Y > 0)
    soil = (r2 > 0.25 + 1e-9) & (Y <= 0)
    assert np.isnan(g[outside]).all()
    assert np.isfinite(g[soil]).all()
    np.testing.assert_array_equal(g[soil], s.at(X[soil], Y[soil])["sxx"])
    with pytest.raises(ValueError):
        s.grid(xs, ys, "pressure")


def test_table_and_trough_equal_the_command_line():
    s = halfplane.Arvello(rh=0.4, dh=0.003)
    r = run_cli("arvello", "rh=0.4", "dh=0.003", "table", "4", "--csv", "-")
    lines = r.stdout.splitlines()
    t = s.table(4)
    assert list(t) == lines[0].split(",")
    for k, name in enumerate(t):
        np.testing.assert_array_equal(t[name], [float(line.split(",")[k]) for line in lines[1:]])
    with pytest.raises(IndexError):
        s.table(99)
    with pytest.raises(ValueError):
        halfplane.Tellurin().table(0, approx=True)
    trough = s.trough()
    report = json.loads(run_cli("arvello", "rh=0.4", "dh=0.003", "trough", "--json").stdout)
    for key, value in report.items():
        if isinstance(value, (int, float)):
            assert trough[key] == value, key
        elif value is None:
            assert np.isnan(trough[key]), key
    assert trough["gaussianI"] == report["gaussian"]["i"]
    engineering = halfplane.Arvello(units="engineering", H=20, D=8).trough()
    assert engineering.units["smax"] == "mm"


@pytest.mark.parametrize("name,units,inputs,line", [
    ("Merrow", "dimensionless", {"rh": 0.5}, {"x": 0.2, "samples": 41}),
    ("Ostrel", "dimensionless", {"Ko": 0.7}, {"y": -0.8, "from_": -2, "to": 2.5}),
    ("Arvello", "engineering", {"H": 20, "D": 8, "VL": 1}, {"y": -18}),
])
def test_section_equals_the_command_lines_section_and_points(name, units, inputs, line, tmp_path):
    s = getattr(halfplane, name)(units=units, **inputs)
    with pytest.warns(halfplane.HalfplaneWarning) as caught:
        c = s.section(**line)
    # Every line here crosses the cavity: the points left out are said once.
    notes = [w for w in caught if "inside the cavity left out" in str(w.message)]
    assert len(notes) == 1, [str(w.message) for w in caught]
    csv = tmp_path / "section.csv"
    words = [f"{'from' if k == 'from_' else k}={v}" for k, v in line.items()]
    r = run_cli(name.lower(), *units_args(units), *assignments(inputs), "section", *words, "--csv", str(csv))
    assert r.returncode == 0, r.stderr
    rows = csv.read_text().splitlines()
    table = np.array([[float(v) if v else np.nan for v in row.split(",")] for row in rows[1:]])
    # The CSV holds x and y, then the quantities (and their approximations)
    # in the module's order.
    for k, q in enumerate(c):
        np.testing.assert_array_equal(table[:, k], c[q], err_msg=q)
    # s.at takes the points' directions on the ring by division, the section
    # (as --points) through their angles: a value that vanishes by symmetry
    # is rounding noise in both (see the test against --points above).
    def agree(got, expected, name):
        floor = 1e-14 * np.nanmax(np.abs(expected), initial=0.0)
        np.testing.assert_allclose(got, expected, rtol=1e-12, atol=floor, err_msg=name)

    at = s.at(c["x"], c["y"])
    for q in halfplane.QUANTITIES:
        agree(c[q], at[q], q)
    if s.has_approximation:
        near = s.approx_at(c["x"], c["y"])
        for q in halfplane.QUANTITIES:
            agree(c[q + "_approx"], near[q], q)


def test_section_refuses_a_line_without_soil_and_an_unclear_line():
    s = halfplane.Arvello(rh=0.3)
    with pytest.raises(ValueError, match="section"):
        s.section(y=0.5)  # above the ground
    with pytest.raises(ValueError, match="section"):
        s.section(y=-1.0, from_=-0.1, to=0.1)  # inside the cavity
    with pytest.raises(TypeError):
        s.section(x=0.0, y=-1.0)
    with pytest.raises(TypeError):
        s.section()


def test_curve_is_the_windows_sampling():
    s = halfplane.Merrow(rh=0.5)
    c = s.curve(1)  # a profile of the ground surface
    assert c.kind == "profile" and set(c) == {"x", "value"}
    assert np.all(np.diff(c["x"]) >= 0)
    np.testing.assert_allclose(c["value"], c["value"][::-1], rtol=1e-9, atol=1e-15)  # symmetric about the axis
    with pytest.raises(IndexError):
        s.curve(-1)


@pytest.mark.parametrize("units, inputs", [
    ("dimensionless", {"nu": 0.3, "rh": 0.2}),
    ("engineering", {"nu": 0.3, "H": 15, "D": 6, "G": 20, "VL": 1}),
])
def test_surface_curves_are_the_values_at_the_surface(units, inputs):
    # Curves 0, 1, 2: sxx, ux (towards the axis positive: ux sign(x)) and uy
    # along the ground surface, in the unit their title names (kPa and mm in
    # engineering units).
    s = halfplane.Arvello(units=units, **inputs)
    engineering = units == "engineering"
    for option, quantity, unit in ((0, "sxx", "kPa"), (1, "ux", "mm"), (2, "uy", "mm")):
        c = s.curve(option)
        v = s.at(c["x"], np.zeros_like(c["x"]))[quantity] * (np.sign(c["x"]) if quantity == "ux" else 1.0)
        np.testing.assert_allclose(c["value"], v, rtol=1e-9, atol=1e-9 * np.max(np.abs(v)), err_msg=c.title)
        assert c.units == {"x": "m" if engineering else "h", "value": unit if engineering else ""}, c.title
    if units == "engineering":
        assert np.min(s.curve(2)["value"]) == pytest.approx(-8.242, abs=1e-3)


def test_help_gives_every_input_with_its_range():
    text = run_cli("tellurin", "--help").stdout
    assert text in halfplane.Tellurin.__doc__
    assert "Gwsh" in halfplane.Tellurin.__doc__


def test_the_settlement_study_example_runs(tmp_path):
    example = os.path.join(SOURCE, "examples", "settlement_study.py")
    r = subprocess.run([sys.executable, example, str(tmp_path)], capture_output=True, text=True, check=False,
                       env={**os.environ, "MPLBACKEND": "Agg"})
    assert r.returncode == 0, r.stderr
    png = tmp_path / "settlement_study.png"
    assert png.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
