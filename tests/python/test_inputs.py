"""Python inputs the C types cannot take are refused with a clear exception
naming the parameter, before the library is called: the simulated controller's
journal shows that nothing was sent."""

from __future__ import annotations

from collections.abc import Callable
from typing import Any

import numpy
import pytest

import zelto
from zelto import capi

TASK = 1
Call = Callable[[Any], object]

REFUSED: list[Any] = [
    # Wrong types.
    pytest.param(lambda h: capi.ZeltoMotionEnable(h, "1", 0b1), TypeError, "task",
                 id="str for int"),
    pytest.param(lambda h: capi.ZeltoMotionMoveAbs(h, TASK, 0, "10", 1.0), TypeError, "position",
                 id="str for double"),
    pytest.param(lambda h: capi.ZeltoMotionEnable(h, 1.5, 0b1), TypeError, "task",
                 id="float for int"),
    pytest.param(lambda h: capi.ZeltoCommandExecute(h, TASK, b"ENABLE X"), TypeError, "command",
                 id="bytes for text"),
    pytest.param(lambda h: capi.ZeltoMotionEnable(7, TASK, 0b1), TypeError, "handle",
                 id="int for handle"),
    pytest.param(lambda h: capi.ZeltoMotionEnable(None, TASK, 0b1), TypeError, "handle",
                 id="None for handle"),
    pytest.param(lambda h: capi.ZeltoParameterFileClose(h), TypeError, "file",
                 id="handle of another kind"),
    pytest.param(lambda h: capi.ZeltoMotionSetupRampTypeAxis(h, TASK, 0b1, zelto.RampMode.Time),
                 TypeError, "type", id="member of another enumeration"),
    pytest.param(lambda h: capi.ZeltoMotionLinear(h, TASK, 0b11, ["a", "b"]), TypeError,
                 "positions", id="text in a number array"),
    pytest.param(lambda h: capi.ZeltoStatusGetItems(h, 1, [0.5], [2], [0]), TypeError, "indexes",
                 id="float in an integer array"),
    # Values the C type cannot hold.
    pytest.param(lambda h: capi.ZeltoMotionEnable(h, 2**32, 0b1), OverflowError, "task",
                 id="uint32 too large"),
    pytest.param(lambda h: capi.ZeltoMotionEnable(h, TASK, -1), OverflowError, "axes",
                 id="uint32 negative"),
    pytest.param(lambda h: capi.ZeltoMotionAutoFocus(h, TASK, 0, 2**31), OverflowError, "on",
                 id="int32 too large"),
    pytest.param(lambda h: capi.ZeltoMotionSetupRampTypeAxis(h, TASK, 0b1, 2**32),
                 OverflowError, "type", id="enumeration too large"),
    pytest.param(lambda h: capi.ZeltoModbusRegisterFloatWrite(
        h, TASK, 0, zelto.RegisterType.MasterOutputWords, 0, 1e39), OverflowError, "value",
        id="float too large"),
    pytest.param(lambda h: capi.ZeltoMotionMoveAbs(h, TASK, 0, 10**400, 1.0), OverflowError,
                 "position", id="int too large for double"),
    pytest.param(lambda h: capi.ZeltoStatusGetItems(h, 1, [70000], [2], [0]), OverflowError,
                 "indexes", id="uint16 array element too large"),
    # Text with NUL.
    pytest.param(lambda h: capi.ZeltoCommandExecute(h, TASK, "ENABLE X\0ENABLE Y", result=False),
                 ValueError, "command", id="NUL in text"),
    # Arrays of the wrong length or shape.
    pytest.param(lambda h: capi.ZeltoMotionLinear(h, TASK, 0b11, [1.0]), ValueError, "positions",
                 id="one element short of the mask"),
    pytest.param(lambda h: capi.ZeltoMotionRapid(h, TASK, 0b1, [1.0], [1.0, 2.0]), ValueError,
                 "speeds", id="one element beyond the mask"),
    pytest.param(lambda h: capi.ZeltoVariableSetGlobalDoubles(h, 0, numpy.zeros(3), 4),
                 ValueError, "values", id="shorter than count"),
    pytest.param(lambda h: capi.ZeltoMotionLinear(h, TASK, 0b11, numpy.zeros((2, 1))),
                 ValueError, "positions", id="two dimensions"),
]


@pytest.mark.parametrize("call, kind, parameter", REFUSED)
def test_refused_before_the_call(call: Call, kind: type[Exception], parameter: str,
                                 connection: Any, sim: Any) -> None:
    capi.ZeltoMotionEnable(connection, TASK, 0b11)  # a sent command: the journal is in use
    before = sim.journal_count()
    with pytest.raises(kind) as raised:
        call(connection)
    assert str(raised.value).startswith(parameter + ":")
    assert sim.journal_count() == before


ACCEPTED: list[Any] = [
    pytest.param(lambda h: capi.ZeltoMotionEnable(h, numpy.uint32(TASK), True), "ENABLE X ",
                 id="numpy integer and bool"),
    pytest.param(lambda h: capi.ZeltoMotionMoveAbs(h, TASK, 0, numpy.float32(2.5), 1),
                 "MOVEABS X 2.5 1", id="numpy float and int for double"),
    pytest.param(lambda h: capi.ZeltoMotionSetupRampTypeAxis(h, TASK, 0b1, 1),
                 "RAMP TYPE SCURVE X", id="plain int for an enumeration"),
    pytest.param(lambda h: capi.ZeltoMotionLinear(h, TASK, 0b11, (1, numpy.float64(2))),
                 "LINEAR X 1 Y 2 ", id="tuple of mixed numbers"),
]


@pytest.mark.parametrize("call, sent", ACCEPTED)
def test_accepted_as_c_would_take_it(call: Call, sent: str, connection: Any, sim: Any) -> None:
    capi.ZeltoMotionEnable(connection, TASK, 0b11)
    call(connection)
    assert sim.last_text().strip() == sent.strip()


@pytest.mark.parametrize("call, refusal", [
    pytest.param(lambda h: capi.ZeltoMotionEnable(h, 2**32 - 1, 0b1), zelto.errors.TaskMismatch,
                 id="uint32 maximum"),
    pytest.param(lambda h: capi.ZeltoMotionAutoFocus(h, TASK, 2**32 - 1, -(2**31)),
                 zelto.errors.InvalidAxisIndex, id="int32 minimum"),
])
def test_extremes_reach_the_library(call: Call, refusal: type[zelto.ZeltoError],
                                    connection: Any) -> None:
    # The range check lets the C type's extremes through: the library itself refuses them.
    with pytest.raises(refusal):
        call(connection)
