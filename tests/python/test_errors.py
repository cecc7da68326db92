"""A call that returns 0 raises the ZeltoError subclass of the calling thread's
last error, with its code, location, names, ErrorTags identifier and the
library's text."""

from __future__ import annotations

import threading
from collections.abc import Callable
from typing import Any

import pytest

import zelto
from zelto import capi, errors

TASK = 1
# ZELTO_ERROR(NotConnected, NotOpened), made to come back from the controller.
NOT_OPENED = (2 << 32) | 9


def move_disabled_axis(h: Any, sim: Any) -> None:
    capi.ZeltoMotionMoveAbs(h, TASK, 1, 10.0, 20.0)


def value_expected(h: Any, sim: Any) -> None:
    capi.ZeltoCommandExecute(h, TASK, "ENABLE X")


def unknown_command(h: Any, sim: Any) -> None:
    capi.ZeltoCommandExecute(h, TASK, "FROBNICATE X", result=False)


def unnamed_value(h: Any, sim: Any) -> None:
    capi.ZeltoEnumTaskStateGetValueName(99)


def controller_fault(h: Any, sim: Any) -> None:
    sim.fail("QelTaskProgramSendCommand", NOT_OPENED)
    capi.ZeltoMotionEnable(h, TASK, 0b1)


def null_configuration(h: Any, sim: Any) -> None:
    capi.ZeltoDataCollectionStart(h, None)  # None passed as NULL; nothing applied before


FAILURES: list[Any] = [
    pytest.param(move_disabled_axis, errors.AxisNotEnabled, 52, 0, None,
                 "Morvanel:Zelto:AxisNotEnabled:Location_0", id="axis not enabled"),
    pytest.param(value_expected, errors.InvalidLibraryArgument, 92, 14, "ReturnValueExpected",
                 "Morvanel:Zelto:InvalidLibraryArgument:ReturnValueExpected",
                 id="return value expected"),
    pytest.param(unknown_command, errors.CompilerError, 129, 0, "NoLocation",
                 "Morvanel:Zelto:CompilerError:NoLocation", id="unknown command"),
    pytest.param(unnamed_value, errors.InvalidLibraryArgument, 92, 5, "InvalidLibArgument",
                 "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument", id="no such value"),
    pytest.param(controller_fault, errors.NotConnected, 9, 2, "NotOpened",
                 "Morvanel:Zelto:NotConnected:NotOpened", id="controller fault"),
    pytest.param(null_configuration, errors.DataCollectionConfiguration, None, None, None, None,
                 id="NULL configuration"),
]


@pytest.mark.parametrize("call, kind, code, location, location_name, identifier", FAILURES)
def test_failure_raises_its_error(call: Callable[[Any, Any], None], kind: type[zelto.ZeltoError],
                                  code: int | None, location: int | None,
                                  location_name: str | None, identifier: str | None,
                                  connection: Any, sim: Any) -> None:
    with pytest.raises(kind) as raised:
        call(connection, sim)
    error = raised.value
    assert isinstance(error, zelto.ZeltoError)
    assert error.name == kind.__name__
    assert zelto.ErrorCode[kind.__name__] == error.code
    if code is not None:
        assert (error.code, error.location, error.location_name) == (code, location, location_name)
        assert error.identifier == identifier
    # The error is the thread's last error, and its message the library's own text of it.
    assert capi.ZeltoGetLastError() == error.value
    assert str(error) == error.message == capi.ZeltoGetLastErrorString() != ""


def test_every_error_name_has_its_class() -> None:
    for code in zelto.ErrorCode:
        if code.name == "NoError":
            continue
        kind = getattr(errors, code.name)
        assert issubclass(kind, zelto.ZeltoError) and kind is not zelto.ZeltoError
        assert errors.CLASSES[code.value] is kind
    assert zelto.ErrorCode.AxisNotEnabled == 52


KINDS: list[tuple[Callable[[Any, int], None], type[zelto.ZeltoError], int, int]] = [
    (lambda h, task: capi.ZeltoEnumTaskStateGetValueName(99), errors.InvalidLibraryArgument, 92,
     5),
    (lambda h, task: capi.ZeltoCommandExecute(h, task, "ENABLE X"),
     errors.InvalidLibraryArgument, 92, 14),
    (lambda h, task: capi.ZeltoMotionMoveAbs(h, task, 1, 1.0, 1.0), errors.AxisNotEnabled, 52, 0),
    (lambda h, task: capi.ZeltoCommandExecute(h, task, "FROBNICATE", result=False),
     errors.CompilerError, 129, 0),
]


def test_threads_see_their_own_errors(connection: Any, sim: Any) -> None:
    """Eight threads fail in four different ways at once, each many times; the
    library releases the GIL during a call, so the threads' calls interleave."""
    rounds = 150
    start = threading.Barrier(8)
    problems: list[str] = []

    def run(index: int) -> None:
        call, kind, code, location = KINDS[index % len(KINDS)]
        task = 1 + index % 4
        start.wait()
        for _ in range(rounds):
            try:
                call(connection, task)
                problems.append(f"thread {index}: no error")
            except zelto.ZeltoError as error:
                if type(error) is not kind or (error.code, error.location) != (code, location):
                    problems.append(f"thread {index}: {type(error).__name__} "
                                    f"{error.code}/{error.location}")
            # A call that succeeds in between leaves the thread's error to the next failure.
            capi.ZeltoEnumTaskStateGetValueName(zelto.TaskState.Idle)

    threads = [threading.Thread(target=run, args=(i,)) for i in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert problems == []
