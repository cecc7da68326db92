"""zelto.Controller against the simulated controller on its virtual clock: motion
by axis name, command lines, status, variables, parameters, programs, refused
inputs (nothing sent), the closed controller and Ctrl-C in a wait."""

from __future__ import annotations

import _thread
import json
import os
import pathlib
import re
import threading
import time
from collections.abc import Callable
from typing import Any

import numpy
import pytest

import zelto
from zelto import capi

from conftest import ROOT, Simulator

ENABLED = zelto.DriveStatus.Enabled


def enabled_axes(ctrl: zelto.Controller) -> set[int]:
    return {axis for axis in range(4)
            if int(ctrl.status("DriveStatus", axis)) & ENABLED}


def test_connect_learns_the_axes_and_closes_at_the_end_of_with(sim: Simulator) -> None:
    before = sim.lib.QelSimOpenConnections()
    with zelto.connect() as ctrl:
        assert ctrl.axis_names[:3] == ("X", "Y", "Z")
        assert len(ctrl.axis_names) == 16
        assert sim.lib.QelSimOpenConnections() == before + 1
    assert ctrl.closed
    assert sim.lib.QelSimOpenConnections() == before


def test_the_axes_are_the_controllers_own(sim: Simulator) -> None:
    # Renamed and fewer axes in the simulated controller: the names come from it.
    sim.lib.QelSimSetAxisCount(5)
    sim.lib.QelSimSetAxisName(1, b"Theta")
    with zelto.connect() as ctrl:
        assert ctrl.axis_names == ("X", "Theta", "Z", "U", "A")
        ctrl.enable("Theta")
        assert sim.last_text() == "ENABLE Theta "
        assert enabled_axes(ctrl) == {1}
        with pytest.raises(ValueError, match="'Y'"):
            ctrl.enable("Y")
        with pytest.raises(ValueError, match="0 to 4"):
            ctrl.enable(5)
        # Renamed, and one more, while connected: a name or an index the names
        # lack reads them again.
        sim.lib.QelSimSetAxisName(2, b"Lift")
        sim.lib.QelSimSetAxisCount(6)
        ctrl.enable("Lift")
        assert sim.last_text() == "ENABLE Lift "
        ctrl.enable(5)
        assert sim.last_text() == "ENABLE B "
        assert ctrl.axis_names == ("X", "Theta", "Lift", "U", "A", "B")
        with pytest.raises(ValueError, match="'Z'"):
            ctrl.enable("Z")


@pytest.mark.parametrize("axes, expected", [
    ("X", {0}),
    (1, {1}),
    ("X Y", {0, 1}),
    ("  Y   Z ", {1, 2}),
    (["X", "U"], {0, 3}),
    ([2, "Y"], {1, 2}),
    (("Z",), {2}),
])
def test_axes_in_every_form(ctrl: zelto.Controller, axes: Any, expected: set[int]) -> None:
    ctrl.enable(axes)
    assert enabled_axes(ctrl) == expected
    ctrl.disable(axes)
    assert enabled_axes(ctrl) == set()


def test_execute_returns_a_value_or_none_without_an_error(ctrl: zelto.Controller) -> None:
    assert ctrl.execute("$return = 2 * 3 + 0.5") == 6.5
    assert ctrl.execute("ENABLE X") is None
    assert capi.ZeltoGetLastError() == 0  # no value was asked of the line
    assert ctrl.execute("$return = ENABLED(X)") == 1.0
    with pytest.raises(zelto.errors.CompilerError, match="ENABEL"):
        ctrl.execute("ENABEL X")


def test_home_moves_and_positions(ctrl: zelto.Controller) -> None:
    ctrl.enable("X Y")
    ctrl.move_abs("X", 5, 10)
    ctrl.wait_motion_done("X")
    ctrl.home("X Y")  # returns once both are home
    assert ctrl.position("X") == 0.0
    assert int(ctrl.status("AxisStatus", "X")) & zelto.AxisStatus.Homed
    ctrl.move_abs("X", 10.0, 20.0)
    ctrl.move_inc("Y", -4.0, 20.0)
    ctrl.wait_motion_done(["X", "Y"])
    assert (ctrl.position("X"), ctrl.position(1)) == (10.0, -4.0)
    ctrl.linear({"Y": 3.0, "X": 6.0}, feed=15.0)
    ctrl.wait_motion_done("X Y")
    assert (ctrl.position(0), ctrl.position("Y")) == pytest.approx((6.0, 3.0))
    ctrl.linear({1: 0.0, 0: 0.0})  # at the task's last feed
    ctrl.wait_motion_done("X Y")
    assert (ctrl.position("X"), ctrl.position("Y")) == pytest.approx((0.0, 0.0))


@pytest.mark.parametrize("move, line, y_on_the_way", [
    pytest.param(lambda c: c.cw({"X": 10, "Y": 0}, 10, radius=5), "CW X 10 Y 0 R 5 F 10", 1,
                 id="cw by radius"),
    pytest.param(lambda c: c.ccw({"X": 10, "Y": 0}, 10, radius=5), "CCW X 10 Y 0 R 5 F 10", -1,
                 id="ccw by radius"),
    pytest.param(lambda c: c.cw({"X": 10, "Y": 0}, 10, center=(5, 0)),
                 "CW X 10 Y 0 I 5 J 0 F 10", 1, id="cw by centre"),
    pytest.param(lambda c: c.ccw({"X": 10, "Y": 0}, 10, center=[5.0, 0.0]),
                 "CCW X 10 Y 0 I 5 J 0 F 10", -1, id="ccw by centre"),
    pytest.param(lambda c: c.ccw({"Y": 0, "X": 10}, 10, center=(0, 5)),
                 "CCW Y 0 X 10 I 0 J 5 F 10", 1, id="the plane in the order named"),
])
def test_arcs_turn_their_way_and_end_at_their_targets(
        ctrl: zelto.Controller, sim: Simulator, move: Callable[[zelto.Controller], object],
        line: str, y_on_the_way: int) -> None:
    ctrl.enable("X Y")
    move(ctrl)
    assert sim.last_text() == line
    y = ctrl.collect([("PositionCommand", "Y")], 1, 300)[0]
    assert numpy.sign(y[-1]) == y_on_the_way
    ctrl.wait_motion_done("X Y")
    assert (ctrl.position("X"), ctrl.position("Y")) == pytest.approx((10.0, 0.0))


@pytest.mark.parametrize("move, axes, at", [
    pytest.param(lambda c: c.move_abs("X", 3.0, 10.0, wait=True), "X", (3.0, 0.0), id="move_abs"),
    pytest.param(lambda c: c.move_inc("Y", -2.0, 10.0, wait=True), "Y", (0.0, -2.0),
                 id="move_inc"),
    pytest.param(lambda c: c.linear({"X": 1.0, "Y": 2.0}, 5.0, wait=True), "X Y", (1.0, 2.0),
                 id="linear"),
    pytest.param(lambda c: c.cw({"X": 2.0, "Y": 0.0}, 5.0, radius=1.0, wait=True), "X Y",
                 (2.0, 0.0), id="arc"),
])
def test_a_move_with_wait_returns_once_done(ctrl: zelto.Controller,
                                            move: Callable[[zelto.Controller], object],
                                            axes: str, at: tuple[float, float]) -> None:
    ctrl.enable("X Y")
    move(ctrl)
    assert not any(moving(ctrl, axis) for axis in axes.split())
    assert (ctrl.position("X"), ctrl.position("Y")) == pytest.approx(at)


def test_free_run_until_stopped_and_the_status_words(ctrl: zelto.Controller,
                                                     sim: Simulator) -> None:
    ctrl.enable("X")
    assert ctrl.drive_status("X") == ctrl.status("DriveStatus", "X")
    assert zelto.DriveStatus.Enabled in ctrl.drive_status("X")
    ctrl.free_run("X", -3.0)
    status = ctrl.status("AxisStatus", "X")
    assert isinstance(status, zelto.AxisStatus) and zelto.AxisStatus.Jogging in status
    assert isinstance(ctrl.status("TaskStatus0", 1), zelto.TaskStatus0)
    assert isinstance(ctrl.status("PositionFeedback", "X"), float)
    with pytest.raises(zelto.errors.ProgramTimeout):
        ctrl.wait_motion_done("X", timeout_ms=100)
    assert ctrl.position("X") < 0.0
    ctrl.free_run_stop("X")
    ctrl.wait_motion_done("X", timeout_ms=10000)
    assert zelto.AxisStatus.Jogging not in ctrl.axis_status("X")
    assert sim.lib.QelSimCallbackRaise(2, 40, 0, sim.ffi.NULL) == 1
    assert zelto.TaskStatus0.CallbackHoldActive in ctrl.task_status(2)
    assert zelto.TaskStatus0.CallbackHoldActive not in ctrl.task_status(1)


def x_at_20(ctrl: zelto.Controller) -> None:
    """X enabled and at 20, 2 s of controller time from home at the home speed."""
    ctrl.enable("X")
    ctrl.move_abs("X", 20.0, 1000.0, wait=True)


def homed(ctrl: zelto.Controller) -> bool:
    return bool(int(ctrl.status("AxisStatus", "X")) & zelto.AxisStatus.Homed)


@pytest.mark.parametrize("setup, stopper, error, text", [
    pytest.param([], "WAIT POSITION(X) < 10\nDISABLE X\n", zelto.errors.AxisNotEnabled,
                 "disabled while homing", id="disabled by a program"),
    pytest.param(["SAFEZONE 0 TYPE 2", "SAFEZONE 0 SET X 5, 8", "SAFEZONE 0 ON"], None,
                 zelto.errors.AxisFaultError, "faulted before it was home", id="safe zone fault"),
])
def test_a_home_ended_short_raises_its_error(ctrl: zelto.Controller, tmp_path: pathlib.Path,
                                             setup: list[str], stopper: str | None,
                                             error: type[Exception], text: str) -> None:
    x_at_20(ctrl)
    for line in setup:
        ctrl.execute(line)
    if stopper is not None:
        program = tmp_path / "stopper.pgm"
        program.write_text(stopper)
        ctrl.run_program(program, task=2)
    with pytest.raises(error, match=text):
        ctrl.home("X")
    assert not homed(ctrl)
    assert 0.0 < ctrl.position("X") < 20.0


def test_a_wait_times_out_and_abort_stops_the_move(ctrl: zelto.Controller) -> None:
    ctrl.enable("X")
    ctrl.move_abs("X", 900.0, 1.0)  # 900 s of controller time
    with pytest.raises(zelto.errors.ProgramTimeout, match="within 250 ms"):
        ctrl.wait_motion_done("X", timeout_ms=250)
    ctrl.abort("X")
    ctrl.wait_motion_done("X", timeout_ms=5000)
    assert 0.0 < ctrl.position("X") < 1.0


def test_motion_failures_raise_their_errors(ctrl: zelto.Controller) -> None:
    with pytest.raises(zelto.errors.AxisNotEnabled):
        ctrl.move_abs("X", 1.0, 1.0)
    ctrl.enable("X")
    with pytest.raises(zelto.errors.MoveTargetViolatesSoftwareLimit):
        ctrl.move_abs("X", 5000.0, 1.0)


REFUSED: list[Any] = [
    pytest.param(lambda c: c.enable("Q"), ValueError, "'Q'", id="unknown name"),
    pytest.param(lambda c: c.enable("X Q"), ValueError, "'Q'", id="unknown name in a string"),
    pytest.param(lambda c: c.home(["X", "W"]), ValueError, "'W'", id="unknown name in a list"),
    pytest.param(lambda c: c.enable(16), ValueError, "16", id="index past the axes"),
    pytest.param(lambda c: c.enable(-1), ValueError, "-1", id="negative index"),
    pytest.param(lambda c: c.enable(""), ValueError, "no axis", id="no axis"),
    pytest.param(lambda c: c.enable(True), TypeError, "bool", id="bool for an axis"),
    pytest.param(lambda c: c.enable([1.5]), TypeError, "float", id="float for an axis"),
    pytest.param(lambda c: c.enable(None), TypeError, "NoneType", id="None for axes"),
    pytest.param(lambda c: c.move_abs("V", 1.0, 1.0), ValueError, "'V'", id="move of unknown"),
    pytest.param(lambda c: c.move_inc("X", "1", 1.0), TypeError, "distance", id="str distance"),
    pytest.param(lambda c: c.linear({"X": 1.0, "R": 2.0}, 5.0), ValueError, "'R'",
                 id="unknown axis in linear"),
    pytest.param(lambda c: c.linear({"X": 1.0, 0: 2.0}, 5.0), ValueError, "twice",
                 id="axis twice in linear"),
    pytest.param(lambda c: c.linear([1.0, 2.0]), TypeError, "mapping", id="list for targets"),
    pytest.param(lambda c: c.wait_motion_done("X Ω"), ValueError, "'Ω'",
                 id="unknown axis in a wait"),
    pytest.param(lambda c: c.position("AX16"), ValueError, "'AX16'", id="position of unknown"),
    pytest.param(lambda c: c.abort(2.0), TypeError, "float", id="float for axes"),
    pytest.param(lambda c: c.execute(b"ENABLE X"), TypeError, "bytes", id="bytes line"),
    pytest.param(lambda c: c.status("Position"), ValueError, "'Position'",
                 id="unknown status item name"),
    pytest.param(lambda c: c.status(2.0), TypeError, "float", id="float status item"),
    pytest.param(lambda c: c.get_parameter(0, 2**24), ValueError, "number: 16777216",
                 id="parameter number too large"),
    pytest.param(lambda c: c.get_parameter(256, 0), ValueError, "kind: 256",
                 id="parameter type too large"),
    pytest.param(lambda c: c.set_variable("$global[0]", [1.0]), TypeError, "value",
                 id="list for a variable"),
    pytest.param(lambda c: c.move_abs("X", 1.0, 1.0, wait="yes"), TypeError, "wait",
                 id="str for wait"),
    pytest.param(lambda c: c.cw({"X": 1.0}, 5.0, radius=1.0), ValueError, "targets",
                 id="arc of one axis"),
    pytest.param(lambda c: c.cw({"X": 1.0, 0: 1.0}, 5.0, radius=1.0), ValueError, "twice",
                 id="arc of one axis twice"),
    pytest.param(lambda c: c.cw({"X": 1.0, "Y": 1.0}, 5.0), ValueError, "either radius or center",
                 id="arc without radius or centre"),
    pytest.param(lambda c: c.ccw({"X": 1.0, "Y": 1.0}, 5.0, radius=1.0, center=(1, 0)),
                 ValueError, "either radius or center", id="arc with both"),
    pytest.param(lambda c: c.ccw({"X": 1.0, "Y": 1.0}, 5.0, center=(1, 0, 0)), ValueError,
                 "center", id="centre of three numbers"),
    pytest.param(lambda c: c.ccw({"X": 1.0, "Y": 1.0}, 5.0, center="1 0"), TypeError, "center",
                 id="centre as text"),
    pytest.param(lambda c: c.free_run("Q", 1.0), ValueError, "'Q'", id="free run of unknown"),
]


@pytest.mark.parametrize("call, error, text", REFUSED)
def test_refused_inputs_send_nothing(ctrl: zelto.Controller, sim: Simulator,
                                     call: Callable[[zelto.Controller], object],
                                     error: type[Exception], text: str) -> None:
    before = sim.journal_count()
    with pytest.raises(error, match=re.escape(text)):
        call(ctrl)
    assert sim.sent_since(before) == []


CLOSED_CALLS: list[Any] = [
    pytest.param(lambda c: c.execute("ENABLE X"), id="execute"),
    pytest.param(lambda c: c.enable("X"), id="enable"),
    pytest.param(lambda c: c.wait_motion_done("X"), id="wait"),
    pytest.param(lambda c: c.position("X"), id="position"),
    pytest.param(lambda c: c.get_variable("$global[0]"), id="variable"),
    pytest.param(lambda c: c.task_state(), id="task state"),
    pytest.param(lambda c: c.collect("DataCollectionClock", 1, 2), id="collect"),
    pytest.param(lambda c: c.on_callback(5, lambda: None), id="callback"),
    pytest.param(lambda c: c.handle, id="handle"),
    pytest.param(lambda c: c.__enter__(), id="with"),
]


@pytest.mark.parametrize("call", CLOSED_CALLS)
def test_a_closed_controller_refuses_use(sim: Simulator,
                                         call: Callable[[zelto.Controller], object]) -> None:
    ctrl = zelto.connect()
    ctrl.close()
    ctrl.close()  # harmless
    before = sim.journal_count()
    with pytest.raises(ValueError, match="closed"):
        call(ctrl)
    assert sim.journal_count() == before


@pytest.mark.parametrize("name, value", [
    ("$global[3]", 2.5),
    ("global[4]", -7.0),
    ("$task[2]", 11.0),
    ("$strglobal[1]", "a text"),
    ("$strtask[0]", "task text"),
])
def test_variables_by_name(ctrl: zelto.Controller, name: str, value: float | str) -> None:
    ctrl.set_variable(name, value)
    assert ctrl.get_variable(name) == value
    assert ctrl.get_variable(name, task=2) == (value if "global" in name else
                                               ("" if isinstance(value, str) else 0.0))



@pytest.mark.parametrize("call", [
    lambda ctrl: ctrl.get_variable("$nosuch"),
    lambda ctrl: ctrl.set_variable("$nosuch", 1.0),
    lambda ctrl: ctrl.set_variable("$strnosuch", "text"),
])
def test_a_missing_variable_is_named_in_the_error(ctrl: zelto.Controller,
                                                  call: Callable[[zelto.Controller], object]) -> None:
    with pytest.raises(zelto.ZeltoError) as raised:
        call(ctrl)
    assert str(raised.value).startswith("variable $")
    assert "nosuch: " in str(raised.value)

def test_variable_arrays(ctrl: zelto.Controller) -> None:
    ctrl.set_globals(10, [1.0, 2.0, 3.0])
    numpy.testing.assert_array_equal(ctrl.get_globals(9, 5), [0.0, 1.0, 2.0, 3.0, 0.0])
    assert ctrl.get_variable("$global[11]") == 2.0
    ctrl.set_task_values(0, numpy.array([4.0, 5.0]), task=3)
    numpy.testing.assert_array_equal(ctrl.get_task_values(0, 3, task=3), [4.0, 5.0, 0.0])
    numpy.testing.assert_array_equal(ctrl.get_task_values(0, 2, task=1), [0.0, 0.0])
    with pytest.raises(zelto.errors.InvalidArgument):
        ctrl.get_globals(255, 2)


@pytest.mark.parametrize("kind, number, index, default, new", [
    (zelto.ParameterType.Axis, 1, 2, 10.0, 25.0),
    (zelto.ParameterType.Axis, 2, 0, "mm", "inch"),
    (zelto.ParameterType.Task, 0, 1, 10.0, 12.5),
    (zelto.ParameterType.Task, 2, 3, "Task", "Dispenser"),
    (zelto.ParameterType.Controller, 2, 0, "Controller", "Bench"),
    (2, 0, 0, 1000.0, 250.0),
])
def test_parameters(ctrl: zelto.Controller, kind: int, number: int, index: int,
                    default: float | str, new: float | str) -> None:
    read = ctrl.get_parameter_text if isinstance(default, str) else ctrl.get_parameter
    assert read(kind, number, index) == default
    ctrl.set_parameter(kind, number, new, index)
    assert read(kind, number, index) == new


TEXT_SIZE = zelto.ffi.integer_const("ZELTO_PARAMETER_TEXT_SIZE")


def test_the_longest_text_parameter_comes_back(ctrl: zelto.Controller) -> None:
    # Live, and through a parameter file retrieved from the controller.
    longest = "x" * (TEXT_SIZE - 1)
    ctrl.set_parameter(zelto.ParameterType.Controller, 2, longest)
    assert ctrl.get_parameter_text(zelto.ParameterType.Controller, 2) == longest
    file = capi.ZeltoParameterFileGetDefaults()
    try:
        capi.ZeltoParameterRetrieveFromController(ctrl.handle, file)
        identifier = zelto.constants.parameter_identifier(zelto.ParameterType.Controller, 2)
        assert capi.ZeltoParameterFileGetValueString(file, identifier, 0) == longest
    finally:
        capi.ZeltoParameterFileClose(file)


@pytest.mark.parametrize("length", [TEXT_SIZE, 70000, 10 << 20])
def test_a_longer_text_parameter_is_refused_naming_the_limit(ctrl: zelto.Controller,
                                                             length: int) -> None:
    with pytest.raises(zelto.errors.StringOverflow,
                       match=f"at most {TEXT_SIZE - 1} characters"):
        ctrl.set_parameter(zelto.ParameterType.Task, 2, "y" * length, 3)
    assert ctrl.get_parameter_text(zelto.ParameterType.Task, 2, 3) == "Task"


def test_status_item_names_match_the_machine_header() -> None:
    interface = json.loads(pathlib.Path(os.environ["ZELTO_INTERFACE_MODEL"]).read_text())
    items = next(e for e in interface["enums"] if e["name"] == "QelSimStatusItem")
    listed = {m["name"].removeprefix("QelSimItem_"): m["value"] for m in items["members"]
              if m["name"] != "QelSimItem_LastDataItem"}
    assert {item.name: int(item) for item in zelto.StatusItem} == listed


def test_status_by_name_and_number_agree(ctrl: zelto.Controller) -> None:
    ctrl.enable("Y")
    ctrl.move_abs("Y", 2.0, 10.0, wait=True)
    assert ctrl.status("PositionCommand", "Y") == ctrl.status(1, 1) == 2.0
    assert ctrl.status(zelto.StatusItem.TaskState, 1) == zelto.TaskState.Idle


def write(tmp_path: pathlib.Path, name: str, text: str) -> pathlib.Path:
    path = tmp_path / name
    path.write_text(text)
    return path


def test_program_runs_to_completion(ctrl: zelto.Controller, tmp_path: pathlib.Path) -> None:
    program = write(tmp_path, "square.pgm",
                    "ENABLE X Y\nLINEAR X 4 Y 3 F 10\n$global[5] = POSITION(X) + 1\n")
    ctrl.load_program(program)
    assert ctrl.task_state() == zelto.TaskState.ProgramReady
    ctrl.run_program(program)
    assert ctrl.wait_program(timeout_ms=10000) == zelto.TaskState.ProgramComplete
    assert ctrl.get_variable("$global[5]") == 5.0
    assert ctrl.task_error() is None


def test_program_error_and_stop(ctrl: zelto.Controller, tmp_path: pathlib.Path) -> None:
    failing = write(tmp_path, "fails.pgm", "MOVEABS X 5 10\n")
    ctrl.run_program(failing, task=2)
    assert ctrl.task_state(2) == zelto.TaskState.Error
    error = ctrl.task_error(2)
    assert isinstance(error, zelto.errors.AxisNotEnabled)
    assert "line 1" in str(error)
    waiting = write(tmp_path, "waits.pgm", "WAIT $global[0]\n")
    ctrl.run_program(waiting)
    with pytest.raises(zelto.errors.ProgramTimeout, match="after 50 ms"):
        ctrl.wait_program(timeout_ms=50)
    assert ctrl.task_state() == zelto.TaskState.ProgramRunning
    ctrl.stop_program()
    assert ctrl.task_state() == zelto.TaskState.ProgramReady


def test_build_results(ctrl: zelto.Controller, tmp_path: pathlib.Path) -> None:
    program = write(tmp_path, "typo.pgm", "#INFO starts\n#WARNING careful\nENABEL X\n")
    with pytest.raises(zelto.errors.CompilerError):
        ctrl.load_program(program)
    results = ctrl.build_results()
    assert [(r.line, r.kind) for r in results] == [
        (1, zelto.BuildResultKind.Information), (2, zelto.BuildResultKind.Warning),
        (3, zelto.BuildResultKind.Error)]
    assert results[2].file.endswith("typo.pgm") and "ENABEL" in results[2].message
    ctrl.load_program(write(tmp_path, "fine.pgm", "ENABLE X\n"))
    assert ctrl.build_results() == []


def test_capi_build_results_are_the_messages_there_are(connection: Any,
                                                      tmp_path: pathlib.Path) -> None:
    # A count beyond the messages gives the messages alone, none of them blank.
    program = write(tmp_path, "typo.pgm", "#WARNING careful\nENABEL X\n")
    with pytest.raises(zelto.errors.CompilerError):
        capi.ZeltoProgramLoad(connection, 1, str(program))
    for count, lines in ((10, [1, 2]), (2**32 - 1, [1, 2]), (1, [1]), (0, [])):
        assert [r.LineNumber for r in capi.ZeltoGetLastBuildResults(connection, count)] == lines
    capi.ZeltoProgramLoad(connection, 1, str(write(tmp_path, "fine.pgm", "ENABLE X\n")))
    assert capi.ZeltoGetLastBuildResults(connection, 5) == ()


@pytest.mark.parametrize("call, parameter", [
    pytest.param(lambda c: c.get_globals(0, 2**32 - 1), "count", id="get_globals"),
    pytest.param(lambda c: c.get_task_values(0, 2**32 - 1, task=3), "count",
                 id="get_task_values"),
    pytest.param(lambda c: c.data_collection("DataCollectionClock", 1, 5).retrieve(2**27),
                 "samples", id="DataCollection.retrieve"),
])
def test_counts_beyond_the_controllers_raise_value_error(ctrl: zelto.Controller,
                                                         call: Callable[[zelto.Controller], Any],
                                                         parameter: str) -> None:
    with pytest.raises(ValueError, match="^" + parameter + ":"):
        call(ctrl)


def moving(ctrl: zelto.Controller, axis: str) -> bool:
    return zelto.AxisStatus.Profiling in ctrl.axis_status(axis)


def interrupt_after(seconds: float) -> threading.Timer:
    timer = threading.Timer(seconds, _thread.interrupt_main)
    timer.start()
    return timer


FAR = 999.0  # at 0.001 units/s, about 11 days of controller time


@pytest.mark.parametrize("start_x, wait, stops", [
    pytest.param(True, lambda c: c.wait_motion_done("X"), True, id="motion wait"),
    pytest.param(True, lambda c: c.wait_motion_done("X", in_position=True), True,
                 id="in-position wait"),
    pytest.param(True, lambda c: c.wait_motion_done("X", stop_on_interrupt=False), False,
                 id="motion wait asked to leave it"),
    pytest.param(False, lambda c: c.move_inc("X", FAR, 0.001, wait=True), True,
                 id="move and wait"),
    pytest.param(False, lambda c: c.linear({"X": FAR}, 0.001, wait=True), True,
                 id="line and wait"),
])
def test_ctrl_c_in_a_motion_wait_stops_the_motion_unless_asked_otherwise(
        ctrl: zelto.Controller, start_x: bool, wait: Callable[[zelto.Controller], object],
        stops: bool) -> None:
    ctrl.enable("X Y")
    ctrl.move_inc("Y", FAR, 0.001)  # not waited on: never stopped
    if start_x:
        ctrl.move_inc("X", FAR, 0.001)
    timer = interrupt_after(0.3)
    start = time.monotonic()
    with pytest.raises(KeyboardInterrupt):
        wait(ctrl)
    timer.join()
    assert time.monotonic() - start < 1.3
    assert (moving(ctrl, "X"), moving(ctrl, "Y")) == (not stops, True)
    ctrl.abort("X Y")
    ctrl.wait_motion_done("X Y", timeout_ms=10000)
    assert ctrl.execute("$return = 1 + 1") == 2.0


def test_ctrl_c_aborts_a_home(ctrl: zelto.Controller, sim: Simulator) -> None:
    x_at_20(ctrl)

    def interrupt_once_homing() -> None:
        for _ in range(2000):
            if int(ctrl.status("AxisStatus", "X")) & zelto.AxisStatus.Homing:
                _thread.interrupt_main()
                return
            time.sleep(0.001)

    sim.lib.QelSimSetSpeed(1)  # real time: the home would take 2 s
    try:
        interrupter = threading.Thread(target=interrupt_once_homing)
        start = time.monotonic()
        interrupter.start()
        with pytest.raises(KeyboardInterrupt):
            ctrl.home("X")
        interrupter.join()
    finally:
        sim.lib.QelSimSetSpeed(0)
    assert time.monotonic() - start < 1.0
    assert not homed(ctrl)
    assert 0.0 < ctrl.position("X") < 20.0  # aborted on the way
    ctrl.home("X")  # the connection and the axis are fine
    assert ctrl.position("X") == 0.0 and homed(ctrl)
