"""Python access to the Zelto host library.

zelto.connect() returns a Controller (a context manager) that moves axes,
runs command lines and programs, reads status items, variables and
parameters, collects data into numpy arrays (DataCollection) and answers
controller programs' callbacks with Python functions.

zelto.capi holds one function per export of ZeltoC.h and ErrorTags.h under its
C name; zelto.errors the ZeltoError classes, one per error name;
zelto.constants the header's numbers and its parameter identifier rule
(parameter_identifier); the enumerations (TaskState, WaitOption, ...) and
status word bits (AxisStatus, ...) are here as enum classes, the records
(LibraryVersion, ...) as read-only objects. zelto.ffi is the cffi interface and
zelto.lib the loaded library. A refused argument raises
errors.InvalidLibraryArgument, also a ValueError (and a TypeError for a wrong
type), as the library's own refusal does; a wait that runs out raises
errors.ProgramTimeout, also a TimeoutError.
"""

import typing as _typing

from . import callbacks, capi, collection, constants, controller, enums, errors, items
from ._loader import errortags_library, ffi, library
from .callbacks import CallbackService
from .collection import DataCollection, Signal
from .controller import BuildResult, Controller, connect
from .enums import *  # noqa: F401,F403 (the generated enumerations)
from .errors import ErrorCode, ZeltoError
from .items import ParameterType, StatusItem

for _name in capi.RECORDS:
    globals()[_name] = getattr(capi, _name)


def __getattr__(name: str) -> _typing.Any:
    # The host library, loaded when the package was imported (_loader.py).
    if name == "lib":
        return library()
    raise AttributeError(f"module 'zelto' has no attribute {name!r}")


__all__ = ["capi", "errors", "constants", "enums", "items", "collection", "callbacks",
           "controller", "ffi", "library", "errortags_library", "ErrorCode", "ZeltoError",
           "connect", "Controller", "DataCollection", "BuildResult", "StatusItem",
           "ParameterType", "Signal", "CallbackService", *enums.__all__, *capi.RECORDS]
del _name
