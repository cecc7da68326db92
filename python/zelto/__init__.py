"""Python access to the Zelto host library.

zelto.connect() returns a Controller (a context manager) that moves axes,
runs command lines and programs, reads status items, variables and
parameters, collects data into numpy arrays (DataCollection) and answers
controller programs' callbacks with Python functions.

zelto.capi holds one function per export of ZeltoC.h and ErrorTags.h under its
C name; zelto.errors the ZeltoError classes, one per error name; the
enumerations (TaskState, WaitOption, ...) and status word bits (AxisStatus, ...)
are here as enum classes, the records (LibraryVersion, ...) as read-only
objects. zelto.ffi is the cffi interface and zelto.lib the loaded library.
"""

from __future__ import annotations

from typing import Any

from . import capi, errors
from ._ffi import ffi
from ._loader import errortags_library, library
from .enums import *  # noqa: F401,F403 (the generated enumerations)
from .errors import ErrorCode, ZeltoError
from .callbacks import CallbackService
from .collection import DataCollection, Signal
from .controller import BuildResult, Controller, connect, default_axis_names
from .items import ParameterType, StatusItem

for _name in capi.RECORDS:
    globals()[_name] = getattr(capi, _name)
del _name


def __getattr__(name: str) -> Any:
    # The library is loaded on first use, not on import.
    if name == "lib":
        return library()
    raise AttributeError(f"module 'zelto' has no attribute {name!r}")


__all__ = ["capi", "errors", "ffi", "library", "errortags_library", "ErrorCode", "ZeltoError",
           "connect", "Controller", "DataCollection", "BuildResult", "StatusItem",
           "ParameterType", "Signal", "default_axis_names", "CallbackService"]
