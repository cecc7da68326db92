"""Finds and loads the host library and ErrorTags, once per process.

Each is looked for, in this order: at the path an environment variable names
(ZELTO_LIBRARY, ZELTO_ERRORTAGS_LIBRARY); beside the package in a build tree,
where the package is <build>/python/zelto and the libraries are in
<build>/bin; and by the name the dynamic loader knows an installed library by
(its SONAME on Linux, its DLL name on Windows).
"""

from __future__ import annotations

import os
import pathlib
import sys
import threading
from typing import Any

from ._ffi import ffi

_lock = threading.Lock()
_loaded: dict[str, Any] = {}


def _file_name(stem: str) -> str:
    """The file the loader knows a library by: ZeltoC64 for x86-64, ZeltoC for i386."""
    bits = "64" if ffi.sizeof("void*") == 8 else ""
    if sys.platform == "win32":
        return f"{stem}{bits}.dll"
    return f"lib{stem}{bits}.so.6"


def _candidates(stem: str, variable: str) -> list[str]:
    named = os.environ.get(variable)
    if named:
        return [named]  # an explicit choice is never replaced by a guess
    name = _file_name(stem)
    beside = pathlib.Path(__file__).resolve().parent.parent.parent / "bin" / name
    return [str(beside), name] if beside.exists() else [name]


def _load(stem: str, variable: str) -> Any:
    loaded = _loaded.get(stem)
    if loaded is not None:
        return loaded  # every wrapper asks on every call: no lock once it is loaded
    with _lock:
        if stem not in _loaded:
            errors: list[str] = []
            for candidate in _candidates(stem, variable):
                try:
                    _loaded[stem] = ffi.dlopen(candidate)
                    break
                except OSError as error:
                    errors.append(f"{candidate}: {error}")
            else:
                raise OSError(f"cannot load the {stem} library (set {variable} to its path): "
                              + "; ".join(errors))
        return _loaded[stem]


def library() -> Any:
    """The host library, ZeltoC64 (i386: ZeltoC)."""
    return _load("ZeltoC", "ZELTO_LIBRARY")


def errortags_library() -> Any:
    """ErrorTags64 (i386: ErrorTags), which makes error identifiers."""
    return _load("ErrorTags", "ZELTO_ERRORTAGS_LIBRARY")
