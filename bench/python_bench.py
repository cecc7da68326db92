"""The Python package's own cost, against the do-nothing platform, each figure
next to the raw call of the same C function through the package's compiled
module (zelto.lib) timed in the same run:

  P6  one command through zelto.capi and through the Controller layer
      (ZeltoCommandExecute and Controller.execute; ZeltoMotionMoveAbs and
      Controller.move_abs), and the same call written by hand with ctypes
      (ctypes.CDLL of the same library, argtypes and restype set, the result
      checked), what a user would write instead of the package;
  P7  DataCollection.retrieve of 16 signals x 1,000,000 samples, like for
      like: into an array made before (out=) against
      ZeltoDataCollectionDataRetrieve into a buffer made before (both touched
      before timing), and into a new array against the same call into a new
      buffer of the same size made for each call (numpy.empty, not
      cleared, as retrieve() makes its array); and collection.retrieve_into,
      which takes a handle of capi, into the array made before.

Each figure is the fastest of several repetitions of CPU time per call
(timeit with time.process_time), written as Google Benchmark's JSON so that
bench/table.py reads it with the other figures.

    ZELTO_LIBRARY=<build>/bench/null-platform/libZeltoC64.so.6 \\
    PYTHONPATH=<build>/python python3 bench/python_bench.py \\
        --platform <build>/bench/null-platform --out python.json

--smoke makes each call once with a small collection, checks what it returns
and writes nothing: it times nothing.
"""

from __future__ import annotations

import argparse
import ctypes
import json
import os
import sys
import time
import timeit
from collections.abc import Callable
from typing import Any, cast

import numpy
import numpy.typing

import zelto
from zelto import capi
from zelto.collection import retrieve_into

SIGNALS = 16
SAMPLES = 1_000_000
# The controller's libraries, which must come from the do-nothing platform.
PLATFORM_LIBRARIES = ("/libZeltoSys", "/libZeltoCmplr", "/libQelUtilities")


def require_null_platform(platform: str) -> None:
    """Stops unless the controller's libraries of this process come from the platform folder."""
    zelto.library()  # loads the host library, and the controller's libraries it needs
    folder = os.path.realpath(platform) + "/"
    found: set[str] = set()
    with open("/proc/self/maps") as maps:
        for line in maps:
            fields = line.split(maxsplit=5)
            path = fields[5].strip() if len(fields) == 6 else ""
            for name in PLATFORM_LIBRARIES:
                if name in path:
                    if not os.path.realpath(path).startswith(folder):
                        sys.exit(f"python_bench: not the do-nothing platform: {path}")
                    found.add(name)
    if len(found) != len(PLATFORM_LIBRARIES):
        sys.exit("python_bench: the do-nothing platform is not what this process runs against")


def fastest(call: Callable[[], object], number: int) -> float:
    """The CPU time of one call over number calls, in nanoseconds."""
    return timeit.Timer(call, timer=time.process_time).timeit(number) / number * 1e9


def calls_for(call: Callable[[], object], seconds: float) -> int:
    """How many calls take about seconds of CPU time."""
    number, elapsed = timeit.Timer(call, timer=time.process_time).autorange()
    return max(1, int(number * seconds / max(elapsed, 1e-9)))


def hand_written(controller: zelto.Controller) -> tuple[Callable[[], object],
                                                         Callable[[], object]]:
    """ZeltoCommandExecute and ZeltoMotionMoveAbs as a user would call them with ctypes."""
    library = ctypes.CDLL(os.environ["ZELTO_LIBRARY"])  # the file the package loaded
    execute = library.ZeltoCommandExecute
    execute.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_char_p,
                        ctypes.POINTER(ctypes.c_double)]
    execute.restype = ctypes.c_int32
    move = library.ZeltoMotionMoveAbs
    move.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint32, ctypes.c_double,
                     ctypes.c_double]
    move.restype = ctypes.c_int32
    handle = int(zelto.ffi.cast("uintptr_t", controller.handle))
    line = "ENABLE X"

    def ctypes_execute() -> object:
        if not execute(handle, 1, line.encode(), None):
            raise RuntimeError("ZeltoCommandExecute failed")
        return None

    def ctypes_move() -> object:
        if not move(handle, 1, 0, 10.0, 2.5):
            raise RuntimeError("ZeltoMotionMoveAbs failed")
        return None

    return ctypes_execute, ctypes_move


def command_pairs(controller: zelto.Controller) -> list[tuple[str, Callable[[], object],
                                                               Callable[[], object],
                                                               Callable[[], object] | None]]:
    """(figure name, the package's call, the raw call of the same C function, the same call
    written with ctypes where the figure has one)."""
    lib: Any = zelto.lib
    handle = controller.handle
    null = zelto.ffi.NULL
    line = "ENABLE X"
    line_bytes = line.encode()
    ctypes_execute, ctypes_move = hand_written(controller)

    def raw_execute() -> object:
        if not lib.ZeltoCommandExecute(handle, 1, line_bytes, null):
            raise RuntimeError("ZeltoCommandExecute failed")
        return None

    def raw_move() -> object:
        if not lib.ZeltoMotionMoveAbs(handle, 1, 0, 10.0, 2.5):
            raise RuntimeError("ZeltoMotionMoveAbs failed")
        return None

    return [
        ("P6_Execute_Capi", lambda: capi.ZeltoCommandExecute(handle, 1, line, result=False),
         raw_execute, ctypes_execute),
        ("P6_Execute_Controller", lambda: controller.execute(line), raw_execute, None),
        ("P6_MoveAbs_Capi", lambda: capi.ZeltoMotionMoveAbs(handle, 1, 0, 10.0, 2.5), raw_move,
         ctypes_move),
        ("P6_MoveAbs_Controller", lambda: controller.move_abs("X", 10.0, 2.5), raw_move, None),
    ]


def check_order(data: numpy.typing.NDArray[numpy.float64], samples: int) -> None:
    """Sample n of signal s is n * signals + s in the controller's array; data[s, n] holds it."""
    expected = (numpy.arange(samples, dtype=numpy.float64)[None, :] * SIGNALS
                + numpy.arange(SIGNALS, dtype=numpy.float64)[:, None])
    if data.shape != (SIGNALS, samples) or not numpy.array_equal(data, expected):
        raise RuntimeError("the samples are not in the caller's order")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--platform", required=True,
                        help="the do-nothing platform's folder, where ZELTO_LIBRARY must be")
    parser.add_argument("--out", help="the JSON file the figures go to")
    parser.add_argument("--smoke", action="store_true", help="each call once; times nothing")
    parser.add_argument("--repetitions", type=int, default=5)
    args = parser.parse_args()
    if not args.smoke and not args.out:
        parser.error("--out is needed unless --smoke")
    require_null_platform(args.platform)
    samples = 1000 if args.smoke else SAMPLES
    results: list[dict[str, Any]] = []

    def record(name: str, nanoseconds: float) -> None:
        results.append({"name": name, "run_name": name, "run_type": "iteration",
                        "cpu_time": nanoseconds, "time_unit": "ns"})

    with zelto.connect() as controller:
        for name, package_call, raw_call, ctypes_call in command_pairs(controller):
            calls = [package_call, raw_call] + ([ctypes_call] if ctypes_call else [])
            if any(call() is not None for call in calls):
                raise RuntimeError(f"{name}: a command line handed back a value")
            if args.smoke:
                continue
            number = calls_for(raw_call, 0.2)
            best = [float("inf")] * len(calls)
            for _ in range(args.repetitions):  # all in each, so all see the same machine
                best = [min(time, fastest(call, number)) for time, call in zip(best, calls)]
            record(name, best[0])
            record(name + "_Raw", best[1])
            if ctypes_call:
                record(name + "_Ctypes", best[2])

        signals = [("DataCollectionClock", index) for index in range(SIGNALS)]
        with controller.data_collection(signals, 1.0, samples) as collection:
            collection.start()  # the do-nothing controller has its samples at once
            lib: Any = zelto.lib
            handle = controller.handle
            into = numpy.zeros((SIGNALS, samples))  # every page mapped before timing
            buffer = zelto.ffi.from_buffer("double[]", into, require_writable=True)

            def raw_retrieve() -> object:
                if not lib.ZeltoDataCollectionDataRetrieve(handle, SIGNALS, samples, buffer):
                    raise RuntimeError("ZeltoDataCollectionDataRetrieve failed")
                return None

            def raw_retrieve_new() -> object:
                # New memory from the allocator retrieve() takes it from, not cleared: no
                # page is touched before the call on either side.
                fresh = numpy.empty((SIGNALS, samples))
                pointer = zelto.ffi.from_buffer("double[]", fresh, require_writable=True)
                if not lib.ZeltoDataCollectionDataRetrieve(handle, SIGNALS, samples, pointer):
                    raise RuntimeError("ZeltoDataCollectionDataRetrieve failed")
                return fresh

            def package_retrieve() -> object:
                return collection.retrieve(samples)

            made = numpy.zeros((SIGNALS, samples))

            def package_retrieve_out() -> object:
                return collection.retrieve(samples, out=made)

            held = numpy.zeros((SIGNALS, samples))

            def package_retrieve_into() -> object:
                retrieve_into(handle, held)
                return None

            raw_retrieve()
            check_order(into, samples)
            check_order(cast(numpy.typing.NDArray[numpy.float64], raw_retrieve_new()), samples)
            check_order(collection.retrieve(samples), samples)
            if package_retrieve_out() is not made:
                raise RuntimeError("retrieve(out=) did not return out")
            check_order(made, samples)
            package_retrieve_into()
            check_order(held, samples)
            if not args.smoke:
                timed = {"P7_Retrieve": package_retrieve, "P7_RetrieveNew_Raw": raw_retrieve_new,
                         "P7_RetrieveOut": package_retrieve_out, "P7_Retrieve_Raw": raw_retrieve,
                         "P7_RetrieveInto": package_retrieve_into}
                times = dict.fromkeys(timed, float("inf"))
                for _ in range(args.repetitions):
                    for key, call in timed.items():
                        times[key] = min(times[key], fastest(call, 1))
                for key, value in times.items():
                    record(key, value)

    if args.out:
        with open(args.out, "w") as out:
            json.dump({"benchmarks": results}, out, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
