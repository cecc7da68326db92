"""Callbacks of controller programs answered by Python functions on the
package's own thread: the arguments, the replies by return type, a function
that raises, the thread's end at close, also when a function closes."""

from __future__ import annotations

import _thread
import logging
import pathlib
import threading
import time
from typing import Any

import pytest

import zelto

from conftest import Simulator

TASK = 1


def program(tmp_path: pathlib.Path, text: str) -> pathlib.Path:
    path = tmp_path / "calls.pgm"
    path.write_text(text)
    return path


def test_a_program_callback_is_answered_on_the_package_thread(
        ctrl: zelto.Controller, tmp_path: pathlib.Path) -> None:
    calls: list[tuple[tuple[Any, ...], str]] = []

    def answer(*args: Any) -> None:
        calls.append((args, threading.current_thread().name))

    ctrl.on_callback(7, answer)
    ctrl.run_program(program(tmp_path, 'DVAR $n\n$n = 4\nCALLBACK 7, "count", $n * 2.5, 3\n'
                                       "$global[1] = 9\n"))
    assert ctrl.wait_program(timeout_ms=10000) == zelto.TaskState.ProgramComplete
    assert calls == [(("count", 10.0, 3.0), "zelto-callbacks")]
    assert ctrl.get_variable("$global[1]") == 9.0


def test_callbacks_on_two_tasks_and_numbers(ctrl: zelto.Controller,
                                            tmp_path: pathlib.Path) -> None:
    seen: list[tuple[str, float]] = []
    ctrl.on_callback(1, lambda x: seen.append(("one", x)), task=1)
    ctrl.on_callback(2, lambda x: seen.append(("two", x)), task=2)
    path = program(tmp_path, "CALLBACK 1, $task[0]\nCALLBACK 2, $task[0]\n")
    ctrl.set_variable("$task[0]", 5.0, task=2)
    ctrl.on_callback(1, lambda x: seen.append(("one on 2", x)), task=2)
    ctrl.run_program(path, task=2)
    assert ctrl.wait_program(task=2, timeout_ms=10000) == zelto.TaskState.ProgramComplete
    assert seen == [("one on 2", 5.0), ("two", 5.0)]


@pytest.mark.parametrize("returned, kind, value, text", [
    (None, 0, 0.0, ""),
    (2.5, 1, 2.5, ""),
    (7, 1, 7.0, ""),
    ("ready", 2, 0.0, "ready"),
])
def test_the_return_value_is_the_reply(ctrl: zelto.Controller, sim: Simulator, returned: Any,
                                       kind: int, value: float, text: str) -> None:
    received: list[tuple[Any, ...]] = []

    def answer(*args: Any) -> Any:
        received.append(args)
        return returned

    ctrl.on_callback(40, answer, task=3)
    args = sim.ffi.new("QelSimCallbackArg[2]")
    label = sim.ffi.new("char[]", b"abc")
    args[0].number = 1.5
    args[1].text = label
    assert sim.lib.QelSimCallbackRaise(3, 40, 2, args) == 1
    reply = sim.ffi.new("QelSimCallbackReply*")
    assert sim.lib.QelSimCallbackTakeReply(3, 5000, reply) == 1
    assert received == [(1.5, "abc")]
    assert (reply.kind, reply.value, sim.ffi.string(reply.text).decode(), reply.error) == (
        kind, value, text, 0)


def operator_said_no(*args: Any) -> None:
    raise RuntimeError("operator said no\nand more lines the reply leaves out")


@pytest.mark.parametrize("function, text", [
    (operator_said_no, "RuntimeError: operator said no"),
    (lambda *args: 1 / 0, "ZeroDivisionError: division by zero"),
    (lambda *args: [1.0], "TypeError: a callback function returns None, a number or a str, "
                          "not list"),
    (lambda: None, "TypeError: <lambda>() takes 0 positional arguments but 1 was given"),
    (lambda *args: float("nan"), "InvalidLibraryArgument: value: a finite number is needed"),
])
def test_a_failing_function_is_replied_as_an_error_and_logged(
        ctrl: zelto.Controller, tmp_path: pathlib.Path, caplog: pytest.LogCaptureFixture,
        function: Any, text: str) -> None:
    # Its text reaches the task's error, which the program stops with, and the log.
    ctrl.on_callback(9, function)
    with caplog.at_level(logging.ERROR, logger="zelto.callbacks"):
        ctrl.run_program(program(tmp_path, "CALLBACK 9, 1\n$global[2] = 1\n"))
        assert ctrl.wait_program(timeout_ms=10000) == zelto.TaskState.Error
    error = ctrl.task_error()
    assert isinstance(error, zelto.errors.CallbackException)
    assert "line 1 of calls.pgm" in str(error) and text in str(error)
    assert "more lines" not in str(error)
    assert ctrl.get_variable("$global[2]") == 0.0
    assert any(text.split(":")[0] in record.getMessage() + (record.exc_text or "")
               for record in caplog.records)
    # The thread goes on: the next callback is answered.
    ctrl.acknowledge_all()
    ctrl.on_callback(9, lambda *args: None)
    ctrl.run_program(program(tmp_path, "CALLBACK 9, 1\n$global[2] = 1\n"))
    assert ctrl.wait_program(timeout_ms=10000) == zelto.TaskState.ProgramComplete


def test_close_stops_the_thread(sim: Simulator, tmp_path: pathlib.Path) -> None:
    ctrl = zelto.connect()
    assert not ctrl.callback_thread_running
    ctrl.on_callback(3, lambda: None)
    assert ctrl.callback_thread_running
    assert any(t.name == "zelto-callbacks" for t in threading.enumerate())
    ctrl.close()
    assert not ctrl.callback_thread_running
    assert not any(t.name == "zelto-callbacks" for t in threading.enumerate())


def test_a_function_may_close_the_controller(sim: Simulator,
                                             caplog: pytest.LogCaptureFixture) -> None:
    ctrl = zelto.connect()
    raised: list[BaseException] = []
    returned = threading.Event()

    def close_from_here(*args: Any) -> None:
        try:
            ctrl.close()
        except BaseException as error:  # the close must not fail here
            raised.append(error)
        returned.set()

    ctrl.on_callback(21, close_from_here, task=2)
    with caplog.at_level(logging.WARNING, logger="zelto.callbacks"):
        assert sim.lib.QelSimCallbackRaise(2, 21, 0, sim.ffi.NULL) == 1
        assert returned.wait(10)
        for _ in range(1000):  # the thread ends once the function has returned
            if not any(t.name == "zelto-callbacks" for t in threading.enumerate()):
                break
            time.sleep(0.01)
    assert raised == []
    assert ctrl.closed and not ctrl.callback_thread_running
    assert not any(t.name == "zelto-callbacks" for t in threading.enumerate())
    assert sim.lib.QelSimOpenConnections() == 0
    assert caplog.records == []  # no reply tried on the closed connection
    ctrl.close()  # harmless


def test_removed_callback_is_no_longer_taken(ctrl: zelto.Controller, sim: Simulator) -> None:
    ctrl.on_callback(12, lambda: 1.0, task=4)
    ctrl.remove_callback(12, task=4)
    assert sim.lib.QelSimCallbackRaise(4, 12, 0, sim.ffi.NULL) == 1
    reply = sim.ffi.new("QelSimCallbackReply*")
    assert sim.lib.QelSimCallbackTakeReply(4, 300, reply) == 0
    ctrl.on_callback(12, lambda: 1.0, task=4)
    assert sim.lib.QelSimCallbackTakeReply(4, 5000, reply) == 1
    assert (reply.kind, reply.value) == (1, 1.0)


def test_refused_registrations(ctrl: zelto.Controller, sim: Simulator) -> None:
    before = sim.journal_count()
    with pytest.raises(TypeError, match="callable"):
        ctrl.on_callback(5, "not a function")  # type: ignore[arg-type]
    assert sim.journal_count() == before
    with pytest.raises(zelto.errors.TaskMismatch):
        ctrl.on_callback(5, lambda: None, task=8)
    assert not ctrl.callback_thread_running
    with pytest.raises(ValueError, match="^number: no function answers callback 5 on task 1"):
        ctrl.wait_callback(5)
    ctrl.on_callback(6, lambda: None)
    with pytest.raises(ValueError, match="^count: "):
        ctrl.wait_callback(6, count=0)


@pytest.mark.parametrize("stop", [True, False])
def test_ctrl_c_ends_a_program_wait_while_callbacks_are_served(
        ctrl: zelto.Controller, tmp_path: pathlib.Path, stop: bool) -> None:
    # By default the program and its motion are stopped before the interrupt goes on.
    answered: list[float] = []
    ctrl.on_callback(5, answered.append)
    ctrl.enable("X")
    ctrl.run_program(program(tmp_path, "MOVEINC X 999 0.001\nWAIT MOVEDONE X\nCALLBACK 5, 1\n"))
    timer = threading.Timer(0.3, _thread.interrupt_main)
    timer.start()
    start = time.monotonic()
    with pytest.raises(KeyboardInterrupt):
        ctrl.wait_program(stop_on_interrupt=stop)
    timer.join()
    assert time.monotonic() - start < 1.3
    assert ctrl.task_state() == (zelto.TaskState.ProgramReady if stop else
                                 zelto.TaskState.ProgramRunning)
    assert (zelto.AxisStatus.Profiling in ctrl.axis_status("X")) is not stop
    ctrl.stop_program()
    ctrl.abort("X")
    ctrl.wait_motion_done("X", timeout_ms=10000)
    ctrl.run_program(program(tmp_path, "CALLBACK 5, 2\n"))
    assert ctrl.wait_program(timeout_ms=10000) == zelto.TaskState.ProgramComplete
    assert answered == [2.0]
