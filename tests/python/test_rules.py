"""One rule for the package's refusals and waits: every wait's time-out is a
non-negative whole number of milliseconds or None, and one that runs out raises
ProgramTimeout (also a TimeoutError); every refusal, the package's or the
library's, is InvalidLibraryArgument (also a ValueError); a number that is not
finite is refused before anything is sent; zelto exports its __all__ alone;
the header's constants and identifier rule hold against the controller."""

from __future__ import annotations

import math
import pathlib
import re
from collections.abc import Callable
from typing import Any

import numpy
import pytest

import zelto
from zelto import capi, errors
from zelto.constants import ZELTO_TASK_COUNT, parameter_identifier

from conftest import Simulator

Call = Callable[[zelto.Controller], object]

# Each wait, made ready: what it needs is made before the journal is looked at.
WAITS: list[Any] = [
    pytest.param(lambda c: lambda t: c.wait_motion_done("X", timeout_ms=t), id="motion"),
    pytest.param(lambda c: lambda t: c.wait_program(timeout_ms=t), id="program"),
    pytest.param(lambda c: lambda t: c.collect("DataCollectionClock", 1, 5, timeout_ms=t),
                 id="collect"),
    pytest.param(lambda c: c.data_collection("DataCollectionClock", 1, 5).wait,
                 id="data collection"),
    # No function registered: the callback thread would use the journal while the wait
    # looks, and the time-out is refused before the registration is looked for.
    pytest.param(lambda c: lambda t: c.wait_callback(7, timeout_ms=t), id="callback"),
]


@pytest.mark.parametrize("ready", WAITS)
@pytest.mark.parametrize("value, kind", [
    (True, errors.ArgumentTypeError),
    ("100", errors.ArgumentTypeError),
    (100.0, errors.ArgumentTypeError),
    ([100], errors.ArgumentTypeError),
    (-1, errors.InvalidLibraryArgument),
])
def test_every_wait_refuses_a_time_out_that_is_not_whole_milliseconds(
        ctrl: zelto.Controller, sim: Simulator,
        ready: Callable[[zelto.Controller], Callable[[Any], object]], value: Any,
        kind: type[Exception]) -> None:
    wait = ready(ctrl)
    before = sim.journal_count()
    with pytest.raises(kind, match="^timeout_ms: ") as raised:
        wait(value)
    assert isinstance(raised.value, ValueError)
    assert isinstance(raised.value, TypeError) is (kind is errors.ArgumentTypeError)
    assert sim.journal_count() == before


def wait_for_a_long_move(c: zelto.Controller) -> None:
    c.enable("X")
    c.move_abs("X", 900.0, 1.0)
    c.wait_motion_done("X", timeout_ms=250)


def wait_for_a_waiting_program(c: zelto.Controller, folder: pathlib.Path) -> None:
    path = folder / "waits.pgm"
    path.write_text("WAIT $global[0]\n")
    c.run_program(path)
    c.wait_program(timeout_ms=50)


@pytest.mark.parametrize("wait, location", [
    pytest.param(lambda c, d: wait_for_a_long_move(c), "WaitMoveTimeout", id="motion"),
    pytest.param(wait_for_a_waiting_program, "WaitDoneTimeout", id="program"),
    pytest.param(lambda c, d: c.collect("DataCollectionClock", 1000, 1000, timeout_ms=50),
                 "WaitTimeout", id="collect"),
    pytest.param(lambda c, d: (c.on_callback(7, lambda: None),
                               c.wait_callback(7, timeout_ms=50)), "WaitTimeout", id="callback"),
])
def test_a_wait_that_runs_out_raises_program_timeout(
        ctrl: zelto.Controller, tmp_path: pathlib.Path,
        wait: Callable[[zelto.Controller, pathlib.Path], object], location: str) -> None:
    with pytest.raises(TimeoutError) as raised:
        wait(ctrl, tmp_path)
    error = raised.value
    assert isinstance(error, errors.ProgramTimeout)
    assert (error.code, error.location_name) == (37, location)
    assert error.identifier == f"Morvanel:Zelto:ProgramTimeout:{location}"
    assert str(error).startswith("timeout_ms: ")


def test_a_collection_that_ran_out_is_stopped(ctrl: zelto.Controller) -> None:
    with pytest.raises(errors.ProgramTimeout):
        ctrl.collect("DataCollectionClock", 1000, 1000, timeout_ms=50)
    status = capi.ZeltoDataCollectionGetStatus(ctrl.handle)
    assert status.StatusFlags & zelto.DataCollectionFlags.Done


def test_time_outs_of_zero_and_of_numpy_integers_are_taken(ctrl: zelto.Controller,
                                                          tmp_path: pathlib.Path) -> None:
    ctrl.wait_motion_done("X", timeout_ms=0)  # nothing moves: done at once
    ctrl.enable("X")
    ctrl.move_abs("X", 1.0, 10.0)
    ctrl.wait_motion_done("X", timeout_ms=numpy.int64(5000))
    assert ctrl.position("X") == 1.0
    calls = tmp_path / "calls.pgm"
    calls.write_text("CALLBACK 7, 1\nCALLBACK 7, 2\n")
    ctrl.on_callback(7, lambda x: None)
    ctrl.run_program(calls)
    ctrl.wait_callback(7, count=2, timeout_ms=numpy.uint32(10000))
    assert ctrl.callbacks_answered == 2


@pytest.mark.parametrize("call, kind, parameter", [
    pytest.param(lambda c: c.enable("Q"), errors.InvalidLibraryArgument, "axes",
                 id="the package's: a value"),
    pytest.param(lambda c: c.move_abs("X", "1", 1.0), errors.ArgumentTypeError, "position",
                 id="the package's: a type"),
    pytest.param(lambda c: capi.ZeltoMotionEnable(c.handle, 2**32, 1), errors.ArgumentRangeError,
                 "task", id="the package's: a range"),
    pytest.param(lambda c: capi.ZeltoEnumTaskStateGetValueName(99),
                 errors.InvalidLibraryArgument, None, id="the library's own"),
])
def test_except_value_error_catches_every_refusal(ctrl: zelto.Controller, call: Call,
                                                  kind: type[Exception],
                                                  parameter: str | None) -> None:
    try:
        call(ctrl)
    except ValueError as caught:
        error = caught
    else:
        pytest.fail("no refusal")
    assert type(error) is kind
    assert isinstance(error, errors.InvalidLibraryArgument)
    assert (error.code, error.location_name) == (92, "InvalidLibArgument")
    assert error.identifier == "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument"
    if parameter is not None:
        assert str(error).startswith(parameter + ": ")


NAN, INF = math.nan, math.inf


@pytest.mark.parametrize("call, parameter", [
    pytest.param(lambda c: capi.ZeltoMotionMoveAbs(c.handle, 1, 0, NAN, 1.0), "position",
                 id="capi: NaN"),
    pytest.param(lambda c: capi.ZeltoMotionMoveAbs(c.handle, 1, 0, 1.0, -INF), "speed",
                 id="capi: minus infinity"),
    pytest.param(lambda c: capi.ZeltoModbusRegisterFloatWrite(
        c.handle, 1, 0, zelto.RegisterType.MasterOutputWords, 0, INF), "value",
        id="capi: infinity for a float"),
    pytest.param(lambda c: capi.ZeltoMotionLinear(c.handle, 1, 0b11, [1.0, NAN]), "positions",
                 id="capi: NaN in an array"),
    pytest.param(lambda c: capi.ZeltoVariableSetGlobalDoubles(
        c.handle, 0, numpy.array([INF], dtype=numpy.float32), 1), "values",
        id="capi: infinity in a float32 array"),
    pytest.param(lambda c: c.move_abs("X", NAN, 1.0), "position", id="move_abs"),
    pytest.param(lambda c: c.linear({"X": 1.0, "Y": INF}), "targets['Y']", id="linear target"),
    pytest.param(lambda c: c.linear({"X": 1.0}, feed=NAN), "feed", id="linear feed"),
    pytest.param(lambda c: c.cw({"X": 1.0, "Y": 1.0}, 5.0, radius=NAN), "radius",
                 id="arc radius"),
    pytest.param(lambda c: c.ccw({"X": 1.0, "Y": 1.0}, 5.0, center=(INF, 0.0)), "center[0]",
                 id="arc centre"),
    pytest.param(lambda c: c.free_run("X", INF), "speed", id="free run"),
    pytest.param(lambda c: c.set_variable("$global[0]", NAN), "value", id="variable"),
    pytest.param(lambda c: c.set_parameter(zelto.ParameterType.Axis, 1, INF), "value",
                 id="parameter"),
    pytest.param(lambda c: c.collect("DataCollectionClock", NAN, 5), "period_ms",
                 id="collection period"),
])
def test_a_number_that_is_not_finite_is_refused_before_anything_is_sent(
        ctrl: zelto.Controller, sim: Simulator, call: Call, parameter: str) -> None:
    ctrl.enable("X Y")
    before = sim.journal_count()
    with pytest.raises(ValueError, match="^" + re.escape(parameter) + ": ") as raised:
        call(ctrl)
    assert "finite" in str(raised.value)
    assert sim.journal_count() == before


def test_zelto_exports_what_its_all_names() -> None:
    public = {name for name in vars(zelto) if not name.startswith("_")}
    assert public == set(zelto.__all__)
    assert {"Any", "annotations"}.isdisjoint(public)
    assert {"TaskState", "AxisStatus", "LibraryVersion", "connect"} <= public


@pytest.mark.parametrize("kind, number, identifier", [
    (zelto.ParameterType.Axis, 1, 0x00000001),
    (zelto.ParameterType.Controller, 2, 0x02000002),
    (0x7F, 0xFFFFFF, 0x7FFFFFFF),
    (0xFF, 0, -0x01000000),  # the identifier is an int32_t
])
def test_the_parameter_identifier_rule(kind: int, number: int, identifier: int) -> None:
    assert parameter_identifier(kind, number) == identifier


@pytest.mark.parametrize("kind, number, parameter", [
    (256, 0, "type"), (-1, 0, "type"), (0, 2**24, "number"), (0, -1, "number"),
    (1.0, 0, "type"),
])
def test_the_parameter_identifier_refuses_what_its_bits_cannot_hold(kind: Any, number: Any,
                                                                    parameter: str) -> None:
    with pytest.raises(ValueError, match=f"^{parameter}: "):
        parameter_identifier(kind, number)


def test_the_task_count_is_the_controllers(connection: Any) -> None:
    capi.ZeltoProgramGetTaskState(connection, ZELTO_TASK_COUNT - 1)
    with pytest.raises(errors.TaskMismatch):
        capi.ZeltoProgramGetTaskState(connection, ZELTO_TASK_COUNT)
