#!/usr/bin/python3
"""The live view in a browser: a Python host program starts a controller
program that moves X and Y on the simulated controller (real time) and then
sleeps, calling nothing, while headless Chromium, driven through its DevTools
protocol, loads the page and reads back from the page's own state what it
drew (updates taken, points on the chart and the path, X's position), twice a
second apart to see the positions change, then keeps a screenshot as view.png
in the work folder.
Usage: check_browser.py <folder of the zelto package> <chromium> <work folder>"""
from __future__ import annotations

import json
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
from devtools import free_port, start_browser, wait_for  # noqa: E402

SEEN = """JSON.stringify({
  updates: zeltoView.updates, chart: zeltoView.chartPoints, path: zeltoView.pathPoints,
  x: zeltoView.state ? zeltoView.state.axes[0].positionFeedback : null,
  lines: zeltoView.state ? zeltoView.state.commands : [],
  canvases: document.querySelectorAll("#chart canvas").length,
  shownX: (document.querySelector('tr[data-axis="X"] td[data-position]') || {}).dataset})"""


def main() -> int:
    package, chromium, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = []
    view_port = free_port()
    program = os.path.join(work, "move.pgm")
    # X from 0 to 400 and Y from 0 to 300 take 100 s at 5 units/s: the move is
    # under way while the browser looks, and the host sleeps throughout; it is
    # ended afterwards.
    with open(program, "w") as out:
        out.write("LINEAR X 400 Y 300 F 5\n")
    host = ("import sys, time, zelto\n"
            "c = zelto.connect()\n"
            "c.enable('X Y')\n"
            "zelto.capi.ZeltoProgramRun(c.handle, 1, sys.argv[1])\n"
            "print('program started', flush=True)\n"
            "time.sleep(100)\n")
    log = open(os.path.join(work, "host.out"), "w")
    moving = subprocess.Popen([sys.executable, "-c", host, program],
                              stdout=log, stderr=subprocess.STDOUT,
                              env=dict(os.environ, ZELTO_SIM_SPEED="1", PYTHONPATH=package,
                                       ZELTO_SIM_VIEW=str(view_port)))
    browser = None
    try:
        wait_for("the host's program", lambda: "program started" in open(log.name).read())
        said = open(log.name).read()
        if f"live view of the simulated controller at http://127.0.0.1:{view_port}/" not in said:
            failures.append(f"the host said: {said}")
        browser, page = start_browser(chromium, os.path.join(work, "profile"),
                                      os.path.join(work, "chromium.log"), size="1400,900")
        page.call("Page.navigate", url=f"http://127.0.0.1:{view_port}/")
        wait_for("the page's first updates",
                 lambda: (page.evaluate("window.zeltoView ? zeltoView.updates : 0") or 0) >= 10)
        time.sleep(1)
        first = json.loads(page.evaluate(SEEN))
        time.sleep(1)
        second = json.loads(page.evaluate(SEEN))
        print("seen:", json.dumps(first), "\nthen:", json.dumps(second))
        if second["updates"] - first["updates"] < 15:  # about 30 a second
            failures.append(f"the page took {second['updates'] - first['updates']} updates in 1 s")
        if second["chart"] < 30 or second["path"] < 30:
            failures.append(f"the chart holds {second['chart']} points, the path {second['path']}")
        if second["canvases"] < 1:
            failures.append("no chart canvas on the page")
        x1, x2 = first["x"], second["x"]
        if not (x1 is not None and x2 is not None and 0 < x1 < x2 < 400):
            failures.append(f"X did not move on the page: {x1} then {x2}")
        shown = float((second["shownX"] or {}).get("position", "nan"))
        if not 0 < shown < 400:
            failures.append(f"the axis table shows X at {shown}")
        if not any(line.startswith("ENABLE X Y") for line in second["lines"]):
            failures.append(f"the command lines do not show the host's: {second['lines']}")
        page.screenshot(os.path.join(work, "view.png"))
    finally:
        if browser is not None:
            browser.terminate()
            browser.wait(timeout=20)
        moving.send_signal(signal.SIGTERM)
        moving.wait(timeout=20)
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
