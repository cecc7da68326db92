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
from zelto._machine import ControllerParameter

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
    pytest.param(lambda h: capi.ZeltoMotionMoveAbs(h, TASK, 0, numpy.zeros(2), 1.0), TypeError,
                 "position", id="array of two for a number"),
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


# ---- Counts beyond what the controller has ---------------------------------------

def collection_of_four(h: Any) -> None:
    """A one-shot collection of one signal, its 4 samples taken."""
    config = capi.ZeltoDataCollectionConfigCreate(h)
    try:
        capi.ZeltoDataCollectionConfigSetSamples(config, 4)
        capi.ZeltoDataCollectionConfigAddSignal(config, 440, 0, 0)
        capi.ZeltoDataCollectionStart(h, config)
        for _ in range(100):  # each status read lets 1 ms pass
            if capi.ZeltoDataCollectionGetStatus(h).SamplePointsCollected == 4:
                break
    finally:
        capi.ZeltoDataCollectionConfigFree(config)


BEYOND: list[Any] = [
    pytest.param(lambda h: capi.ZeltoVariableGetGlobalDoubles(h, 0, 2**32 - 1), "count",
                 "the controller has 256 global number variables", "QelVarGlobalGetDoubleArray",
                 id="globals: every count"),
    pytest.param(lambda h: capi.ZeltoVariableGetGlobalDoubles(h, 0, 257), "count",
                 "the controller has 256 global", "QelVarGlobalGetDoubleArray",
                 id="globals: one beyond"),
    pytest.param(lambda h: capi.ZeltoVariableGetTaskDoubles(h, 2, 0, 2**32 - 1), "count",
                 "task 2 has 256 number variables", "QelVarTaskGetDoubleArray",
                 id="task values: every count"),
    pytest.param(lambda h: capi.ZeltoVariableGetTaskDoubles(h, 2, 0, 257), "count",
                 "task 2 has 256 number variables", "QelVarTaskGetDoubleArray",
                 id="task values: one beyond"),
    pytest.param(lambda h: capi.ZeltoDataCollectionDataRetrieve(h, 1, 2**27), "sampleCount",
                 "holds 0 for the collection", "getDataSamples", id="samples: none allocated"),
    pytest.param(lambda h: (collection_of_four(h), capi.ZeltoDataCollectionDataRetrieve(h, 1, 5)),
                 "sampleCount", "holds 4 for the collection", "getDataSamples",
                 id="samples: one beyond"),
    pytest.param(lambda h: (collection_of_four(h),
                            capi.ZeltoDataCollectionDataRetrieve(h, 2**32 - 1, 4)),
                 "signalCount", "a configuration holds 16", "getDataSamples",
                 id="signals: every count"),
    pytest.param(lambda h: (collection_of_four(h), capi.ZeltoDataCollectionDataRetrieve(h, 17, 4)),
                 "signalCount", "a configuration holds 16", "getDataSamples",
                 id="signals: one beyond"),
    pytest.param(lambda h: capi.ZeltoProgramGetAddedPrograms(h, 2**32 - 1), "count",
                 "0 are added", None, id="added programs: every count"),
]


@pytest.mark.parametrize("call, parameter, limit, array_call", BEYOND)
def test_counts_beyond_the_controllers_are_refused_before_an_array_is_made(
        call: Call, parameter: str, limit: str, array_call: str | None, connection: Any,
        sim: Any) -> None:
    # The controller is asked how many there are (a parameter, the
    # collection's status, reads of single elements); the array is never made,
    # so even 2**32 - 1 elements raise at once, not MemoryError.
    before = sim.journal_count()
    with pytest.raises(ValueError) as raised:
        call(connection)
    assert str(raised.value).startswith(parameter + ":")
    assert limit in str(raised.value)
    if array_call is not None:
        assert not any(entry.startswith(array_call + "(") for entry in sim.entries_since(before))


def test_the_limit_is_the_controllers_own(connection: Any, sim: Any) -> None:
    # At the limit the values come; the limit follows the controller's parameter.
    assert capi.ZeltoVariableGetGlobalDoubles(connection, 0, 256).shape == (256,)
    assert capi.ZeltoVariableGetTaskDoubles(connection, 2, 0, 256).shape == (256,)
    collection_of_four(connection)
    assert capi.ZeltoDataCollectionDataRetrieve(connection, 1, 4).shape == (4,)
    global_doubles = zelto.constants.parameter_identifier(zelto.ParameterType.Controller,
                                                          ControllerParameter.GlobalDoubles)
    capi.ZeltoParameterSetValue(connection, global_doubles, 0, 10)
    with pytest.raises(ValueError, match="the controller has 10 global number variables"):
        capi.ZeltoVariableGetGlobalDoubles(connection, 0, 11)
    assert capi.ZeltoVariableGetGlobalDoubles(connection, 0, 10).shape == (10,)
