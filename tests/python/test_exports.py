"""Exports of every family called through zelto.capi against the simulated
controller: what goes in reaches the controller as the C caller's would, and
what comes out has the Python type the wrapper rules give it."""

from __future__ import annotations

from collections.abc import Callable
from typing import Any

import numpy
import pytest

import zelto
from zelto import capi

X, Y, Z = 0, 1, 2
TASK = 1


def enable_xy(h: Any) -> None:
    capi.ZeltoMotionEnable(h, TASK, 0b11)


def no_outputs(h: Any, sim: Any) -> None:
    assert capi.ZeltoMotionEnable(h, TASK, 0b101) is None
    assert sim.last_text() == "ENABLE X Z "


def one_output(h: Any, sim: Any) -> None:
    value = capi.ZeltoCommandExecute(h, TASK, "$return = 6 * 7")
    assert isinstance(value, float) and value == 42.0


def several_outputs(h: Any, sim: Any) -> None:
    # A program raises callback 100 on task 2; the wait returns (task, number) in header order.
    capi.ZeltoCallbackRegistrationAdd(h, 2, 100)
    program = sim.tmp / "raise.pgm"
    program.write_text('CALLBACK 100, 0, 1, "from the program"\n')
    capi.ZeltoProgramRun(h, 2, str(program))
    assert capi.ZeltoCallbackWait(h, 5000) == (2, 100)
    assert capi.ZeltoCallbackArgsGetCount(h, 2) > 0
    capi.ZeltoCallbackReturnVoid(h, 2, 0, 0.0, 0)


def text_output(h: Any, sim: Any) -> None:
    capi.ZeltoVariableSetGlobalString(h, 3, "grüße, 42")
    assert capi.ZeltoVariableGetGlobalString(h, 3) == "grüße, 42"
    assert capi.ZeltoEnumTaskStateGetValueName(zelto.TaskState.Idle) == "Idle"


def enum_output(h: Any, sim: Any) -> None:
    state = capi.ZeltoProgramGetTaskState(h, TASK)
    assert type(state) is zelto.TaskState and state is zelto.TaskState.Idle


def record_output(h: Any, sim: Any) -> None:
    version = capi.ZeltoInformationGetLibraryVersion()
    assert isinstance(version, zelto.LibraryVersion)
    assert (version.Major, version.Minor, version.Patch, version.Build) == (6, 2, 1, 2)
    assert version.Reserved == (0, 0, 0, 0)
    with pytest.raises(AttributeError):
        version.Major = 7  # type: ignore[misc]


def record_input_and_output(h: Any, sim: Any) -> None:
    configuration = capi.ZeltoConfigurationOpen()
    try:
        capi.ZeltoConfigurationCalibrationGCalAdd(configuration,
                                                  {"FileName": "axes.cal", "Setting": 3})
        index = capi.ZeltoConfigurationCalibrationGCalGetCount(configuration) - 1
        entry = capi.ZeltoConfigurationCalibrationGCalGet(configuration, index)
        assert (entry.FileName, entry.Setting, entry.Reserved) == ("axes.cal", 3, bytes(16))
        # The record handed out goes back in as it is.
        capi.ZeltoConfigurationCalibrationGCalSet(configuration, index, entry._replace(Setting=4))
        assert capi.ZeltoConfigurationCalibrationGCalGet(configuration, index).Setting == 4
    finally:
        capi.ZeltoConfigurationClose(configuration)


def counted_array_output(h: Any, sim: Any) -> None:
    capi.ZeltoVariableSetGlobalDoubles(h, 10, [1.5, -2.0, 3e20, 4.0], 4)
    values = capi.ZeltoVariableGetGlobalDoubles(h, 10, 3)
    assert isinstance(values, numpy.ndarray) and values.dtype == numpy.float64
    assert values.tolist() == [1.5, -2.0, 3e20]


def status_items(h: Any, sim: Any) -> None:
    # Three input arrays and an output array of count elements each.
    enable_xy(h)
    capi.ZeltoMotionMoveAbs(h, TASK, Y, 7.0, 100.0)
    capi.ZeltoMotionWaitForMotionDone(h, 0b10, zelto.WaitOption.MoveDone, 5000)
    position_feedback = 2  # QelSimItem_PositionFeedback
    values = capi.ZeltoStatusGetItems(h, 2, numpy.array([X, Y], dtype=numpy.int64),
                                      [position_feedback] * 2, (0, 0))
    assert values.tolist() == [0.0, 7.0]


def mask_array_input(h: Any, sim: Any) -> None:
    enable_xy(h)
    capi.ZeltoMotionLinear(h, TASK, 0b11, numpy.array([1.5, 2.0]))
    assert sim.last_text() == "LINEAR X 1.5 Y 2 "
    capi.ZeltoMotionWaitForMotionDone(h, 0b11, zelto.WaitOption.MoveDone, 5000)
    capi.ZeltoMotionSetupRampRateAxis(h, TASK, 0b101, [10, 20])
    assert sim.last_text() == "RAMP RATE X 10 Z 20 "
    capi.ZeltoMotionRapid(h, TASK, 0b11, [3.0, 4.0], numpy.array([5, 6], dtype=numpy.int32))
    assert sim.last_text() == "RAPID X 3 Y 4  XF5 YF6 "


def nullable_output(h: Any, sim: Any) -> None:
    # result=False passes NULL: a line that returns nothing is then fine.
    assert capi.ZeltoCommandExecute(h, TASK, "ENABLE X", result=False) is None
    assert sim.last_text() == "ENABLE X"
    assert capi.ZeltoMotionWaitForMotionDone(h, 0b1, zelto.WaitOption.MoveDone, 1000,
                                             timedOut=False) is None
    assert capi.ZeltoMotionWaitForMotionDone(h, 0b1, zelto.WaitOption.InPosition, 1000) == 0


def nullable_input(h: Any, sim: Any) -> None:
    config = capi.ZeltoDataCollectionConfigCreate(h)
    try:
        capi.ZeltoDataCollectionConfigAddSignal(config, 440, 0, 0)  # the sampler's clock
        capi.ZeltoDataCollectionConfigApply(h, config)
        capi.ZeltoDataCollectionStart(h, None)  # None: start with the applied configuration
        assert capi.ZeltoDataCollectionGetStatus(h).SamplePointsAllocated > 0
        capi.ZeltoDataCollectionStop(h)
    finally:
        capi.ZeltoDataCollectionConfigFree(config)


FAMILIES: list[Any] = [
    pytest.param(no_outputs, id="no outputs"),
    pytest.param(one_output, id="one output"),
    pytest.param(several_outputs, id="several outputs"),
    pytest.param(text_output, id="text output"),
    pytest.param(enum_output, id="enum output"),
    pytest.param(record_output, id="record output"),
    pytest.param(record_input_and_output, id="record input"),
    pytest.param(counted_array_output, id="counted array output"),
    pytest.param(status_items, id="input arrays and counted output"),
    pytest.param(mask_array_input, id="one element per axis of a mask"),
    pytest.param(nullable_output, id="may-be-NULL output"),
    pytest.param(nullable_input, id="may-be-NULL input"),
]


@pytest.mark.parametrize("case", FAMILIES)
def test_export_family(case: Callable[[Any, Any], None], connection: Any, sim: Any,
                       tmp_path: Any) -> None:
    sim.tmp = tmp_path
    case(connection, sim)


def test_error_identifier_text_output_of_a_fixed_size() -> None:
    assert capi.GetErrorIdentifier(52, 0) == "Morvanel:Zelto:AxisNotEnabled:Location_0"
    assert capi.GetErrorIdentifier(92, 14) == \
        "Morvanel:Zelto:InvalidLibraryArgument:ReturnValueExpected"
    assert capi.GetErrorIdentifier(52, 0, identifier=False) is None

