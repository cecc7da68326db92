#!/usr/bin/python3
"""A whole session with the controller from Python, as examples/session.c runs it:

  connect, enable and home X and Y, start collecting the time and both
  positions, run a controller program that moves the axes in a pattern of
  lines and an arc, answer the messages it sends (callback 1001, on the
  package's callback thread), wait for the program, fetch the samples, write
  them as CSV, plot them with matplotlib and print a short table.

Usage: session.py <program file> <CSV file> [<PNG file>]
The PNG file defaults to <CSV file's folder>/<its stem>_matplotlib.png.
Runs against the simulated controller or a real one.
"""

from __future__ import annotations

import pathlib
import sys
import time

import numpy
import numpy.typing

import zelto

TASK = 1
MESSAGE_CALLBACK = 1001
SAMPLE_PERIOD_MS = 10.0
MAX_SAMPLES = 4000  # 40 s at the sample period
PROGRAM_TIMEOUT_MS = 60000


def wait_for_next_sample(collection: zelto.DataCollection) -> None:
    """Waits until a sample is taken after this call began (or all are taken), so that the
    samples reach past everything the program did."""
    taken = collection.status().SamplePointsCollected
    deadline = time.monotonic() + PROGRAM_TIMEOUT_MS / 1000
    while time.monotonic() < deadline:
        status = collection.status()
        if (status.SamplePointsCollected != taken
                or status.StatusFlags & zelto.DataCollectionFlags.Done):
            return
        time.sleep(0.002)
    raise TimeoutError(f"the data collection took no sample within {PROGRAM_TIMEOUT_MS} ms")


def plot(data: numpy.typing.NDArray[numpy.float64], path: pathlib.Path) -> None:
    import matplotlib  # type: ignore[import]  # Debian's has no type information
    matplotlib.use("Agg")  # files only, no display
    from matplotlib import pyplot

    seconds, x, y = data[0] / 1000.0, data[1], data[2]
    figure, (against_time, path_axes) = pyplot.subplots(1, 2, figsize=(12, 5.2))
    figure.suptitle("Zelto session: positions collected during the program")
    against_time.plot(seconds, x, linewidth=2, label="X")
    against_time.plot(seconds, y, linewidth=2, label="Y")
    against_time.set(title="X and Y against time", xlabel="time (s)",
                     ylabel="position (units)")
    against_time.grid(True)
    against_time.legend(loc="upper left")
    path_axes.plot(x, y, linewidth=2)
    path_axes.set(title="Path of the axes (Y against X)", xlabel="X (units)",
                  ylabel="Y (units)")
    path_axes.set_aspect("equal")
    path_axes.grid(True)
    figure.savefig(path, dpi=100)
    pyplot.close(figure)


def main(argv: list[str]) -> int:
    if len(argv) not in (3, 4):
        print(f"usage: {argv[0]} <program file> <CSV file> [<PNG file>]", file=sys.stderr)
        return 2
    program, csv = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    png = pathlib.Path(argv[3]) if len(argv) == 4 else csv.with_name(csv.stem + "_matplotlib.png")
    messages: list[str] = []

    def show_message(kind: float, number: float, *text: float | str) -> None:
        line = " ".join(f"{part:g}" if isinstance(part, float) else part for part in text)
        print(f"  controller (task {TASK}, message {number:g}): {line}")
        messages.append(line)

    with zelto.connect() as ctrl:
        ctrl.enable("X Y")
        ctrl.home("X Y")  # returns once both are home
        ctrl.on_callback(MESSAGE_CALLBACK, show_message, task=TASK)
        signals: list[zelto.Signal] = ["DataCollectionClock", ("PositionFeedback", "X"),
                                       ("PositionFeedback", "Y")]
        with ctrl.data_collection(signals, SAMPLE_PERIOD_MS, MAX_SAMPLES) as collection:
            collection.start()
            print(f"Running {program} on task {TASK}")
            ctrl.run_program(program, task=TASK)
            try:
                state = ctrl.wait_program(TASK, timeout_ms=PROGRAM_TIMEOUT_MS)
            except zelto.errors.ProgramTimeout as timeout:  # also a TimeoutError
                print(f"The program did not end: {timeout}", file=sys.stderr)
                return 1
            if state != zelto.TaskState.ProgramComplete:
                print(f"The program stopped ({zelto.TaskState(state).name}): "
                      f"{ctrl.task_error(TASK)}", file=sys.stderr)
                return 1
            wait_for_next_sample(collection)
            collection.stop()
            data = collection.retrieve()
        x, y = ctrl.position("X"), ctrl.position("Y")

    samples = data.shape[1]
    numpy.savetxt(csv, numpy.column_stack([data[0] / 1000.0, data[1], data[2]]),
                  fmt=["%.4f", "%.6f", "%.6f"], delimiter=",", header="time_s,x,y")
    plot(data, png)
    print()
    for label, value in [("messages answered", f"{len(messages):10d}"),
                         ("final X", f"{x:10.4f}"), ("final Y", f"{y:10.4f}"),
                         ("samples collected", f"{samples:10d}"),
                         ("motion time collected",
                          f"{samples * SAMPLE_PERIOD_MS / 1000.0:10.2f} s")]:
        print(f"  {label:<26} {value}")
    print(f"\nSamples written to {csv}, plotted in {png}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
