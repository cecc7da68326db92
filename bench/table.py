#!/usr/bin/env python3
"""Prints the benchmark figures as one table: each figure, the library's time,
its baseline's time from the same run, their ratio, the target and whether it
is met. Reads the JSON of the Google Benchmark programs and of the Python
benchmark (python_bench.py writes the same form) and the lines of the plain
timing loop. Usage: table.py <results folder>"""
import json
import os
import sys

folder = sys.argv[1]


def load_json(name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return {}
    best = {}
    for run in json.load(open(path))["benchmarks"]:
        if run.get("run_type") != "iteration" or run.get("error_occurred"):
            continue
        key = run["run_name"]
        # The fastest repetition: the others were slowed by something else.
        if key not in best or run["cpu_time"] < best[key]["cpu_time"]:
            best[key] = run
    return best


def ns(run):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[run["time_unit"]]
    return run["cpu_time"] * scale


runs = {}
for name in ("library.json", "end_to_end.json", "number_text.json", "python.json",
             "octave.json", "remote.json"):
    runs.update(load_json(name))
loops = {}
loop_path = os.path.join(folder, "wine_loop.txt")
if os.path.exists(loop_path):
    for line in open(loop_path):
        parts = line.split()
        if len(parts) == 2:
            loops[parts[0]] = float(parts[1])

rows = []


def time_text(value):
    if value >= 1e6:
        return "%.2f ms" % (value / 1e6)
    if value >= 1e3:
        return "%.2f us" % (value / 1e3)
    return "%.1f ns" % value


def row(figure, library, baseline, target=None, text=time_text):
    """A row from two times; target is the largest ratio that meets it."""
    if library is None or baseline is None:
        rows.append((figure, "missing", "missing", "-", "-", "not run"))
        return
    ratio = library / baseline if baseline > 0 else float("inf")
    met = "-" if target is None else ("met" if ratio <= target else "NOT MET")
    rows.append((figure, text(library), text(baseline), "%.2f" % ratio,
                 "-" if target is None else "<= %g" % target, met))


def t(name):
    return ns(runs[name]) if name in runs else None


for kind, label in (("MoveAbs", "MOVEABS"), ("Linear3", "LINEAR 3 axes")):
    for arg, values, target in (("0", "10, 2.5", 0.3), ("3", "quarters in +-1000", 0.25),
                                ("1", "15 digits", 0.3), ("2", "computed, 16-17 digits", 0.3)):
        row("P1 %s (%s) vs snprintf" % (label, values),
            t("P1_%s_Library/values:%s" % (kind, arg)),
            t("P1_%s_Snprintf/values:%s" % (kind, arg)), target)

p2 = runs.get("P2_AllocationsPerCall")
if p2:
    value = p2["allocations_per_call"]
    rows.append(("P2 heap allocations a call (%d families)" % p2["families"], "%g" % value,
                 "0", "-", "0", "met" if value == 0 else "NOT MET"))
else:
    rows.append(("P2 heap allocations a call", "missing", "-", "-", "0", "not run"))

curve = []
for name, run in sorted(runs.items()):
    if not name.startswith("P3_Retrieve/"):
        continue
    copy = runs.get(name.replace("P3_Retrieve", "P3_ControllerCopy"))
    if copy is None:
        continue
    signals = int(name.split("signals:")[1].split("/")[0])
    samples = int(name.split("samples:")[1])
    curve.append((signals * samples * 8, signals, samples, ns(run) - ns(copy), ns(copy)))
curve.sort()
main = [c for c in curve if c[1] == 16 and c[2] == 1000000]
if main:
    _, _, _, beyond, copy = main[0]
    row("P3 retrieve 16 x 1,000,000 beyond the copy vs memcpy", beyond, copy, 2)
for size, signals, samples, beyond, copy in curve:
    if signals == 16 and samples == 1000000:
        continue
    row("P3 curve %d x %d (%.1f MB)" % (signals, samples, size / 1e6), beyond, copy, 2)
large = [(beyond / size, size) for size, _, _, beyond, _ in curve if size >= (1 << 20)]
if large:
    row("P3 linear in bytes: most/least ns a byte over >= 1 MiB",
        max(large)[0], min(large)[0], None, text=lambda v: "%.3f ns/B" % v)

row("P4 ZeltoGetLastError vs thread-local read (Linux)", t("P4_Read_Library"),
    t("P4_Read_Floor"), 1.25)
row("P4 call and store vs thread-local store (Linux)", t("P4_Store_Library"),
    t("P4_Store_Floor"), 1.25)
if loops:
    row("P4 ZeltoGetLastError vs thread-local read (Wine)", loops.get("P4_Read_Library"),
        loops.get("P4_Read_Floor"), 1.25)
    row("P4 call and store vs thread-local store (Wine)", loops.get("P4_Store_Library"),
        loops.get("P4_Store_Floor"), 1.25)
else:
    rows.append(("P4 under Wine", "not run", "-", "-", "<= 1.25", "no wine64"))

# The Python package against the raw cffi call (zelto.lib) of the same C function.
for kind, call, line in (("Execute", "ZeltoCommandExecute", "'ENABLE X'"),
                         ("MoveAbs", "ZeltoMotionMoveAbs", "X to 10 at 2.5")):
    method = {"Execute": "execute", "MoveAbs": "move_abs"}[kind]
    row("P6 capi.%s (%s) vs zelto.lib" % (call, line), t("P6_%s_Capi" % kind),
        t("P6_%s_Capi_Raw" % kind), 1.5)
    row("P6 capi.%s (%s) vs hand-written ctypes" % (call, line), t("P6_%s_Capi" % kind),
        t("P6_%s_Capi_Ctypes" % kind), 1.0)
    row("P6 Controller.%s (%s) vs zelto.lib" % (method, line), t("P6_%s_Controller" % kind),
        t("P6_%s_Controller_Raw" % kind), 2.5)
row('P10 c.moveAbs("X", ...) (zelto::Controller) vs ZeltoMotionMoveAbs',
    t("P10_MoveAbs_Controller"), t("P10_MoveAbs_C"), 1.05)
row("P10 capi::ZeltoMotionMoveAbs vs ZeltoMotionMoveAbs", t("P10_MoveAbs_Capi"),
    t("P10_MoveAbs_C"), 1.05)
# Like for like: into memory made before (touched before timing) on both sides,
# and into new memory of the same size, not cleared, made for each call.
row("P7 DataCollection.retrieve 16 x 1,000,000 (new array) vs zelto.lib retrieve (new buffer)",
    t("P7_Retrieve"), t("P7_RetrieveNew_Raw"), 1.1)
row("P7 DataCollection.retrieve(out=array made before) vs zelto.lib retrieve (buffer made before)",
    t("P7_RetrieveOut"), t("P7_Retrieve_Raw"), 1.1)
row("P7 the same through collection.retrieve_into (a capi handle)", t("P7_RetrieveInto"),
    t("P7_Retrieve_Raw"))

# Octave: the gateway against a module that reads the same inputs with the
# checks written by hand (the floor) and one that does nothing with them, all
# against the do-nothing platform; the toolbox's method against the gateway,
# and what Octave's interpreter costs under it (a method and an M function
# that do nothing, a property read) against the same gateway call.
row("Octave ZeltoMotionMoveAbs_internal vs hand-read floor module (do-nothing platform)",
    t("Octave_MoveAbs_Gateway"), t("Octave_MoveAbs_FloorModule"), 1.1)
row("Octave ZeltoMotionMoveAbs_internal vs empty module (do-nothing platform)",
    t("Octave_MoveAbs_Gateway"), t("Octave_MoveAbs_EmptyModule"))
row("Octave toolbox c.moveAbs('X', 10, 5) vs the gateway call", t("Octave_MoveAbs_Toolbox"),
    t("Octave_MoveAbs_Gateway"), 5)
row("  Octave: a classdef method that does nothing vs the gateway call",
    t("Octave_Dispatch_Method"), t("Octave_MoveAbs_Gateway"))
row("  Octave: an M function that does nothing vs the gateway call",
    t("Octave_Dispatch_Function"), t("Octave_MoveAbs_Gateway"))
row("  Octave: a property read vs the gateway call", t("Octave_Dispatch_PropertyRead"),
    t("Octave_MoveAbs_Gateway"))

# A data collection configuration's call: its handle looked up in the table of
# live configurations, against the same field read through an unchecked pointer.
row("configuration call (handle looked up) vs unchecked pointer",
    t("Config_SignalCount_Library/beside:0"), t("Config_SignalCount_Floor/beside:0"))
row("  the same, 4000 other configurations live", t("Config_SignalCount_Library/beside:4000"),
    t("Config_SignalCount_Floor/beside:0"))
row("  the same, 8 threads at once", t("Config_SignalCount_Library/beside:0/threads:8"),
    t("Config_SignalCount_Floor/beside:0/threads:8"))
row("number text vs snprintf %.15G", t("FormatNumberToChars"), t("FormatNumberSnprintf"))
for items in (1, 10, 100, 1000):
    row("status items %d vs the controller's call" % items, t("Status_Library/items:%d" % items),
        t("Status_Direct/items:%d" % items))
for arg, line in (("0", "ENABLE X"), ("1", "$return = 1")):
    row("end to end '%s' vs direct send" % line, t("EndToEnd_Command_Library/line:%s" % arg),
        t("EndToEnd_Command_Direct/line:%s" % arg))
row("end to end status read vs direct", t("EndToEnd_Status_Library"),
    t("EndToEnd_Status_Direct"))
# Commands a second against the same run's: with one live view client watching
# against none (P9), and with the controller's own thread against a controller
# made without it (ZELTO_SIM_OWN_THREAD=0, as the controller was before it had one).
def rate_rows(other, figure):
    for arg, line in (("0", "ENABLE X"), ("1", "$return = 1")):
        name = "EndToEnd_Command_Library/line:%s" % arg
        if name in other and name in runs:
            one, two = 1e9 / ns(other[name]), 1e9 / ns(runs[name])
            if figure.startswith("controller"):
                one, two = two, one
            ratio = one / two
            rows.append(("end to end '%s' a second, %s" % (line, figure), "%.0f" % one,
                         "%.0f" % two, "%.2f" % ratio, ">= 0.95",
                         "met" if ratio >= 0.95 else "NOT MET"))
        else:
            rows.append(("end to end '%s' a second, %s" % (line, figure), "missing", "missing",
                         "-", ">= 0.95", "not run"))


rate_rows(load_json("end_to_end_watched.json"), "P9 one live view client vs none")
rate_rows(load_json("end_to_end_own_thread_off.json"),
          "controller running on its own vs without its thread")
for name, run in sorted(runs.items()):
    if name.startswith("EndToEnd_") and "_Library" in name:
        rows.append(("  %s: commands a second" % name.replace("EndToEnd_", ""),
                     "%.0f" % (1e9 / ns(run)), "-", "-", "-", "-"))

# A command through a controller process (zelto-simd, a Unix socket) against a
# raw ping-pong of the same sizes over the same kind of socket; commands a
# second from one client and from eight (threads with a connection each).
def wall(name):
    run = runs.get(name)
    if run is None:
        return None
    return run["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[run["time_unit"]]


row("controller process 'ENABLE X' round trip vs raw socket ping-pong (wall time)",
    wall("Remote_Command_Library/real_time"), wall("Remote_PingPong_Raw/real_time"), 2)
for name, clients in (("Remote_Command_Library/real_time", "one client"),
                      ("Remote_Command_Library/real_time/threads:8", "eight clients")):
    run = runs.get(name)
    rate = run.get("items_per_second") if run else None
    target = 50000 if clients == "one client" else None
    rows.append(("controller process commands a second, %s" % clients,
                 "%.0f" % rate if rate else "missing", "-", "-",
                 ">= %d" % target if target else "-",
                 "-" if not rate or not target else ("met" if rate >= target else "NOT MET")))

# The simulated controller's worst single call over adversarial motion lines:
# the largest of every repetition, against the 1 ms every call must stay under.
worst_path = os.path.join(folder, "end_to_end.json")
for name, figure in (("Sim_WorstMotionCall", "adversarial motion lines"),
                     ("Sim_WorstServoCall", "servo axes, followers, override")):
    worst = [run["worst_call_ms"] for run in
             (json.load(open(worst_path))["benchmarks"] if os.path.exists(worst_path) else [])
             if run.get("run_type") == "iteration" and "worst_call_ms" in run
             and run["name"].startswith(name)]
    row("simulator worst call, %s vs 1 ms" % figure, max(worst) * 1e6 if worst else None,
        1e6, 1)
row("servo axis: 1 s of controller time, servo model vs exact feedback",
    t("Sim_ServoSecond_Servo"), t("Sim_ServoSecond_Exact"))

header = ("figure", "library", "baseline", "ratio", "target", "met")
widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
for r in [header, tuple("-" * w for w in widths)] + rows:
    print("  ".join(cell.ljust(w) for cell, w in zip(r, widths)).rstrip())
