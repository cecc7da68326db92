#!/usr/bin/python3
"""Position-synchronised output along a line, as a camera-trigger job sets it up:

  connect, enable X and Y, have X's PSO unit track the vector distance of X and
  Y, fire a pulse every PULSE_DISTANCE units inside a window of X, move along a
  line, read back each pulse's time and position, write them as CSV and plot
  them over the path with matplotlib.

Usage: pso_line.py <CSV file> [<PNG file>]
The PNG file defaults to <CSV file's folder>/<its stem>.png.
The pulse records are the simulated controller's status items
(PsoPulseCount, PsoPulseTime, PsoPulsePosition of QelSimMachine.h).
"""

from __future__ import annotations

import pathlib
import sys

import zelto
from zelto import capi
from zelto.items import status_item

TASK = 1
LINE_END: dict[int | str, float] = {"X": 30.0, "Y": 20.0}  # units
FEED = 20.0  # units/s
PULSE_DISTANCE = 2.0  # units of vector distance
WINDOW_X = (5.0, 25.0)  # pulses only while X is inside this range
X, Y = 0, 1


def pulses(ctrl: zelto.Controller) -> list[tuple[float, float, float]]:
    """(time in ms, X, Y) of every pulse the X unit fired."""
    handle = ctrl.handle
    item = status_item
    count = int(capi.ZeltoStatusGetItem(handle, X, item("PsoPulseCount"), 0))
    return [(capi.ZeltoStatusGetItem(handle, X, item("PsoPulseTime"), k),
             capi.ZeltoStatusGetItem(handle, X, item("PsoPulsePosition"), k),
             capi.ZeltoStatusGetItem(handle, X, item("PsoPulsePosition"), k | 1 << 24))
            for k in range(count)]


def plot(records: list[tuple[float, float, float]], path: pathlib.Path) -> None:
    import matplotlib  # type: ignore[import]  # Debian's has no type information
    matplotlib.use("Agg")  # files only, no display
    from matplotlib import pyplot as plt

    figure, axes = plt.subplots(figsize=(7, 5))
    axes.plot([0, LINE_END["X"]], [0, LINE_END["Y"]], color="0.6", label="path")
    axes.axvspan(*WINDOW_X, color="tab:green", alpha=0.1, label="window")
    axes.plot([r[1] for r in records], [r[2] for r in records], "o", color="tab:red",
              label=f"pulses ({len(records)})")
    axes.set_xlabel("X (units)")
    axes.set_ylabel("Y (units)")
    axes.set_title(f"A pulse every {PULSE_DISTANCE} units along the line, inside the window")
    axes.set_aspect("equal")
    axes.legend(loc="upper left")
    figure.savefig(path, dpi=100)
    plt.close(figure)


def main(argv: list[str]) -> int:
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    csv = pathlib.Path(argv[1])
    png = pathlib.Path(argv[2]) if len(argv) == 3 else csv.with_suffix(".png")

    with zelto.connect() as ctrl:
        handle = ctrl.handle
        ctrl.enable("X Y")
        capi.ZeltoPSOTrackInputInput2(handle, TASK, X, X, Y)
        capi.ZeltoPSODistanceFixed(handle, TASK, X, PULSE_DISTANCE)
        capi.ZeltoPSOPulseCyclesOnly(handle, TASK, X, 100, 50, 1)  # us: period, on time
        capi.ZeltoPSOWindowInput(handle, TASK, X, 1, X)
        capi.ZeltoPSOWindowRange(handle, TASK, X, 1, *WINDOW_X)
        capi.ZeltoPSOWindowOn(handle, TASK, X, 1)
        capi.ZeltoPSOControl(handle, TASK, X, zelto.PsoMode.Arm)
        ctrl.linear(LINE_END, feed=FEED, task=TASK)
        ctrl.wait_motion_done("X Y", timeout_ms=10000)
        records = pulses(ctrl)
        capi.ZeltoPSOControl(handle, TASK, X, zelto.PsoMode.Off)

    with csv.open("w") as out:
        out.write("time_ms,x,y\n")
        for t, x, y in records:
            out.write(f"{t:.6f},{x:.6f},{y:.6f}\n")
    plot(records, png)
    print(f"{len(records)} pulses written to {csv}, plotted in {png}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
