#!/usr/bin/python3
"""The Python module's speed on 1,000,000 points, beside two baselines in
the same run: numpy evaluating a closed-form field of the same kind (a sink
at the tunnel centre, its image source above the surface and the term that
frees the surface of shear, with every stress from the analytic derivatives),
and `halfplane arvello --points` with its decimal text read back.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_module_bench.py [build/cli/halfplane]

Wall-clock seconds, the best of three runs; the figures vary with the load
of the machine, so compare them within one run only.
"""

import os
import resource
import subprocess
import sys
import tempfile
import time
import warnings

import numpy as np

import halfplane

POINTS = 1_000_000


def cpu_seconds():
    """CPU time of this process (all its threads) and of its finished children."""
    children = resource.getrusage(resource.RUSAGE_CHILDREN)
    return time.process_time() + children.ru_utime + children.ru_stime


def best_of(runs, work):
    """The shortest wall-clock time of `runs` runs, and the CPU time (all
    threads, children included) of that run: on a shared machine the CPU
    time is the steadier figure."""
    best = None
    for _ in range(runs):
        start, cpu = time.perf_counter(), cpu_seconds()
        work()
        run = (time.perf_counter() - start, cpu_seconds() - cpu)
        best = run if best is None or run[0] < best[0] else best
    return best


def closed_form(x, y, nu=0.0, rh=0.5, eh=0.01):
    """Displacements and stresses (units of h and G) of a uniform ground loss
    eh of a cavity of radius rh at depth 1, in closed form: depth z = -y,
    c1 = x - i(z - 1) for the sink, c2 = x - i(z + 1) for its image."""
    k = 3.0 - 4.0 * nu
    a = -eh * rh
    z = -y
    c1 = x - 1j * (z - 1.0)
    c2 = x - 1j * (z + 1.0)
    i1, i2 = 1.0 / c1, 1.0 / c2
    i1s, i2s = i1 * i1, i2 * i2
    i2c = i2s * i2
    ux = a * (i1.real + k * i2.real - 2.0 * z * i2s.imag)
    uz = a * (i1.imag + k * i2.imag - 2.0 * z * i2s.real)
    dux_dx = a * (-i1s.real - k * i2s.real + 4.0 * z * i2c.imag)
    duz_dz = a * (-i1s.real - k * i2s.real - 2.0 * i2s.real + 4.0 * z * i2c.imag)
    dux_dz = a * (-i1s.imag - k * i2s.imag - 2.0 * i2s.imag + 4.0 * z * i2c.real)
    duz_dx = a * (-i1s.imag - k * i2s.imag + 4.0 * z * i2c.real)
    lam = 2.0 * nu / (1.0 - 2.0 * nu)
    vol = dux_dx + duz_dz
    sxx = lam * vol + 2.0 * dux_dx
    syy = lam * vol + 2.0 * duz_dz
    sxy = -(dux_dz + duz_dx)
    return {"ux": ux, "uy": -uz, "sxx": sxx, "syy": syy, "sxy": sxy, "s": 0.5 * (sxx + syy),
            "t": np.hypot(syy - sxx, sxy)}


def main():
    cli = sys.argv[1] if len(sys.argv) > 1 else "build/cli/halfplane"
    rng = np.random.default_rng(1)
    x = rng.uniform(-5.0, 5.0, POINTS)
    y = rng.uniform(-5.0, 0.0, POINTS)
    # Points in the cavity take their boundary point's values, as on the
    # command line; the warning that says so is not wanted here.
    warnings.simplefilter("ignore", halfplane.HalfplaneWarning)

    s = halfplane.Arvello()
    rss_before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    s.at(x, y)
    rss_after = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    module = best_of(3, lambda: s.at(x, y))
    numpy_form = best_of(3, lambda: closed_form(x, y))

    with tempfile.TemporaryDirectory() as folder:
        listing = os.path.join(folder, "points.txt")
        np.savetxt(listing, np.column_stack([x, y]), fmt="%.17g")

        def run_cli():
            out = subprocess.run([cli, "arvello", "--points", listing], capture_output=True, check=True).stdout
            return out

        command_line = best_of(3, run_cli)

        def run_cli_and_read():
            out = run_cli()
            values = np.array(out.split(b"\n", 1)[1].replace(b"\n", b",").rstrip(b",").split(b","), dtype=np.float64)
            return values.reshape(POINTS, -1)

        command_line_read = best_of(1, run_cli_and_read)

    def line(label, figures, base=None):
        wall, cpu = figures
        ratio = f"   {wall / base[0]:5.1f} x wall, {cpu / base[1]:5.1f} x CPU" if base else ""
        print(f"  {label:<30} {wall:7.3f} s wall {cpu:7.3f} s CPU{ratio}")

    print(f"{POINTS} points, Arvello at its start values (r/h 0.5), {os.cpu_count()} cores")
    line("s.at", module)
    line("numpy closed form", numpy_form, module)
    line("halfplane --points", command_line, module)
    line("halfplane --points, text read", command_line_read, module)
    print(f"  peak memory of the first s.at {(rss_after - rss_before) / 1024:8.1f} MB "
          f"(the seven output arrays: {7 * 8 * POINTS / 2**20:.1f} MB)")
    for rh in (0.9, 0.999):
        t = halfplane.Arvello(rh=rh)
        line(f"s.at at r/h {rh} {tuple(t.counts.values())}", best_of(3, lambda: t.at(x, y)))

if __name__ == "__main__":
    main()
