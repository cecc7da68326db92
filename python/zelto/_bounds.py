"""Counts held against what the controller has, before an array is made for them.

The capi wrapper of each export named here calls its function with the
wrapper's checked inputs, in the export's order, right before it makes its
output array (generate.py writes the call; it stops the build when a
function's parameters are not the export's inputs). The function asks the
controller how many elements there are and raises ValueError, naming the count
and the limit, for a count that asks for more: a count like 2**32 - 1 is
refused at once instead of taking memory for an array the controller could
never fill. A function that returns a number gives the count the array is made
for and the library is called with.
"""

from __future__ import annotations

import math
from collections.abc import Callable
from typing import Any

from . import capi, errors
from ._convert import refused
from ._machine import ControllerParameter, ParameterType
from .constants import parameter_identifier


def _controller_parameter(handle: Any, number: int) -> float:
    return capi.ZeltoParameterGetValue(
        handle, parameter_identifier(ParameterType.Controller, number), 0)


def _signal_capacity(handle: Any) -> int:
    # As the library reads it: the low 16 bits of the whole part, 0 for NaN
    # and the infinities.
    value = _controller_parameter(handle, ControllerParameter.DataCollectionItems)
    return int(value) & 0xFFFF if math.isfinite(value) else 0


def _elements(read: Callable[[int], object], beyond: int) -> int:
    """The number of elements of an array the controller reads element by element,
    given an index beyond them; the read of index 0 raises its error when even
    that one fails."""
    read(0)
    low, high = 0, beyond  # index low can be read, index high cannot
    while high - low > 1:
        middle = (low + high) // 2
        try:
            read(middle)
            low = middle
        except errors.ZeltoError:
            high = middle
    return high


def ZeltoVariableGetGlobalDoubles(handle: Any, first: int, count: int) -> int:
    """A count above the controller's global number variables (its parameter GlobalDoubles)
    raises ValueError before anything is read."""
    globals_ = int(_controller_parameter(handle, ControllerParameter.GlobalDoubles))
    if count > globals_:
        raise refused(f"count: {count} values asked for; the controller has {globals_} global "
                         "number variables")
    return count


def ZeltoVariableGetTaskDoubles(handle: Any, task: int, first: int, count: int) -> int:
    """A count above the task's number variables raises ValueError before the array is made."""
    # The controller names no number for its task variables: the last element
    # of an array as long as count is read, and when it cannot be, the number
    # is found by reading one element at a time.
    if count == 0:
        return count

    def read(index: int) -> object:
        return capi.ZeltoVariableGetTaskDouble(handle, task, index)

    try:
        read(count - 1)
        return count
    except errors.ZeltoError:
        variables = _elements(read, count - 1)
    raise refused(f"count: {count} values asked for; task {task} has {variables} number "
                     "variables")


def ZeltoDataCollectionDataRetrieve(handle: Any, signalCount: int, sampleCount: int) -> None:
    """A sampleCount above the samples allocated for the collection, or a signalCount above
    the signals a configuration holds, raises ValueError before the array is made."""
    allocated = capi.ZeltoDataCollectionGetStatus(handle).SamplePointsAllocated
    if sampleCount > allocated:
        raise refused(f"sampleCount: {sampleCount} samples asked for; the controller holds "
                         f"{allocated} for the collection")
    capacity = _signal_capacity(handle)
    if signalCount > capacity:
        raise refused(f"signalCount: {signalCount} signals asked for; a configuration holds "
                         f"{capacity}")


def ZeltoProgramGetAddedPrograms(handle: Any, count: int) -> int:
    """A count above the programs added raises ValueError before the array is made."""
    added = capi.ZeltoProgramGetAddedProgramCount(handle)
    if count > added:
        raise refused(f"count: {count} programs asked for; {added} are added")
    return count


def ZeltoGetLastBuildResults(handle: Any, count: int) -> int:
    """Returns the messages there are, at most count of them: no blank entries after them."""
    return min(count, capi.ZeltoGetLastBuildResultCount(handle))
