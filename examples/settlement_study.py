#!/usr/bin/python3
"""Surface settlement troughs above a tunnel 20 m deep for several diameters.

Each trough is the exact solution of Arvello (ground loss of 1 % of the
tunnel's area, no ovalization) along the ground surface, drawn with the
Gaussian trough of the same largest settlement and volume (dashed), whose
width i the trough figures give. The picture is written as
settlement_study.png into the folder given (default: the current one).

    /usr/bin/python3 examples/settlement_study.py [FOLDER]
"""

import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

import halfplane  # noqa: E402

H = 20.0  # depth of the tunnel axis [m]
diameters = [4.0, 8.0, 12.0, 16.0, 19.0]  # r/h = D/(2H) from 0.1 to 0.475
x = np.linspace(-60.0, 60.0, 1201)  # along the ground surface [m]


def main(folder):
    base = halfplane.Arvello(units="engineering", H=H, G=50, VL=1.0)
    fig, ax = plt.subplots(figsize=(8, 5), dpi=100)
    for D in diameters:
        s = base.with_(D=D)
        uy = s.at(x, 0.0)["uy"]  # mm, upwards positive
        figures = s.trough()
        line, = ax.plot(x, uy, label=f"D = {D:g} m (r/h = {D / (2 * H):.2f}), i = {figures['gaussianI']:.1f} m")
        gauss = figures["smax"] * np.exp(-x**2 / (2 * figures["gaussianI"] ** 2))
        ax.plot(x, gauss, "--", color=line.get_color(), linewidth=0.8)
    ax.set_xlabel("x [m]")
    ax.set_ylabel("vertical surface displacement uy [mm]")
    ax.set_title(f"Surface troughs, tunnel axis at H = {H:g} m, volume loss 1 %\n"
                 "exact solution (solid) and Gaussian of the same S_max and V_s (dashed)")
    ax.axhline(0.0, color="0.6", linewidth=0.5)
    ax.grid(True, linewidth=0.3)
    ax.legend(fontsize=8, loc="lower right")
    fig.tight_layout()
    path = os.path.join(folder, "settlement_study.png")
    fig.savefig(path)
    print(f"wrote {path}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
