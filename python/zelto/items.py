"""Names of the simulated controller's status items and parameters.

StatusItem and ParameterType are generated from
simulator/include/QelSimMachine.h (_machine.py). A status item of a real
controller is passed by its number instead.
"""

from __future__ import annotations

from . import errors
from ._convert import refused
from ._machine import ParameterType, StatusItem

__all__ = ["ParameterType", "StatusItem", "status_item"]


def status_item(item: int | str) -> int:
    """The number of a status item given by number or by StatusItem name."""
    if isinstance(item, str):
        try:
            return int(StatusItem[item])
        except KeyError:
            raise refused(f"item: unknown status item {item!r}; the names are "
                          + ", ".join(StatusItem.__members__)) from None
    if isinstance(item, bool) or not isinstance(item, int):
        raise refused(f"item: a status item is a number or a name, not {type(item).__name__}",
                      errors.ArgumentTypeError)
    return int(item)
