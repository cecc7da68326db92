"""Names of the simulated controller's status items and parameters.

The numbers are those of simulator/include/QelSimMachine.h (the package's
tests compare them with that header). A status item of a real controller is
passed by its number instead.
"""

from __future__ import annotations

import enum


class StatusItem(enum.IntEnum):
    """A status item (also a data collection signal); index is the axis or the task."""

    PositionCommand = 1
    PositionFeedback = 2
    AxisStatus = 3
    DriveStatus = 4
    VelocityCommand = 5
    VelocityFeedback = 6
    AccelerationCommand = 7
    AxisFault = 8
    ExternalPosition = 9
    TaskErrorCode = 79
    TaskStatus0 = 108
    TaskState = 110
    TaskProgramLine = 111
    TaskErrorLocation = 152
    DataCollectionClock = 440


class ParameterType(enum.IntEnum):
    """What a parameter's index names: an axis, a task, or the controller (index 0)."""

    Axis = 0
    Task = 1
    Controller = 2


def status_item(item: int | str) -> int:
    """The number of a status item given by number or by StatusItem name."""
    if isinstance(item, str):
        try:
            return int(StatusItem[item])
        except KeyError:
            raise ValueError(f"unknown status item {item!r}; the names are "
                             + ", ".join(StatusItem.__members__)) from None
    if isinstance(item, bool) or not isinstance(item, int):
        raise TypeError(f"a status item is a number or a name, not {type(item).__name__}")
    return int(item)
