"""Finds and loads the host library and ErrorTags, once per process, and holds the cffi
interface the package calls them through (ffi).

Each library is looked for, in this order: at the path an environment variable
names (ZELTO_LIBRARY, ZELTO_ERRORTAGS_LIBRARY); beside the package in a build
tree, where the package is <build>/python/zelto and the libraries are in
<build>/bin; and by the name the dynamic loader knows an installed library by
(its SONAME on Linux, its DLL name on Windows).

Where the build compiled them (the x86-64 Linux build with Python's headers,
and its Debian package), each library is called through a compiled module of
cffi's API mode, _zeltoc for the host library and _errortags for ErrorTags:
cffi's C code converts and checks every argument. A module is linked to its
library by the library's SONAME, so the file chosen above is loaded first,
into the global namespace, and the dynamic loader takes that one for the
module; that the chosen file is the one of that SONAME is checked. Where no
compiled module is there (the i386 build, whose Python is not the build's, or
a build without Python's headers) the library is opened in cffi's ABI mode
through the declarations of _ffi.py. Either way the host library is loaded
when the package is imported, ErrorTags when an error is first made.
"""

from __future__ import annotations

import ctypes
import importlib
import importlib.util
import os
import pathlib
import struct
import sys
import threading
from typing import Any

_lock = threading.Lock()
_loaded: dict[str, Any] = {}
# The compiled modules, where the build made them.
COMPILED = importlib.util.find_spec(f"{__package__}._zeltoc") is not None


def _file_name(stem: str) -> str:
    """The file the loader knows a library by: ZeltoC64 for x86-64, ZeltoC for i386."""
    bits = "64" if struct.calcsize("P") == 8 else ""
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


def _open_compiled(candidate: str, stem: str, module: str) -> Any:
    """The compiled module's lib, the library at candidate loaded first for it."""
    chosen = ctypes.CDLL(candidate, mode=os.RTLD_GLOBAL | os.RTLD_NOW)
    # The module is linked to the name below; the dynamic loader takes a loaded
    # library whose SONAME is that name, which must be the chosen one.
    name = _file_name(stem)
    try:
        known = ctypes.CDLL(name, mode=os.RTLD_NOLOAD | os.RTLD_GLOBAL)._handle
    except OSError:
        known = None
    if known != chosen._handle:
        raise OSError(f"its SONAME is not {name}, which the compiled module {module} is "
                      "linked to")
    return importlib.import_module(f"{__package__}.{module}").lib


def _load(stem: str, variable: str, module: str) -> Any:
    loaded = _loaded.get(stem)
    if loaded is not None:
        return loaded
    with _lock:
        if stem not in _loaded:
            errors: list[str] = []
            for candidate in _candidates(stem, variable):
                try:
                    _loaded[stem] = _open_compiled(candidate, stem, module) if COMPILED \
                        else ffi.dlopen(candidate)
                    break
                except OSError as error:
                    errors.append(f"{candidate}: {error}")
            else:
                raise OSError(f"cannot load the {stem} library (set {variable} to its path): "
                              + "; ".join(errors))
        return _loaded[stem]


def library() -> Any:
    """The host library, ZeltoC64 (i386: ZeltoC)."""
    return _load("ZeltoC", "ZELTO_LIBRARY", "_zeltoc")


def errortags_library() -> Any:
    """ErrorTags64 (i386: ErrorTags), which makes error identifiers."""
    return _load("ErrorTags", "ZELTO_ERRORTAGS_LIBRARY", "_errortags")


if COMPILED:
    library()  # the compiled module holds the interface: its library comes first
    ffi: Any = importlib.import_module(f"{__package__}._zeltoc").ffi
else:
    ffi = importlib.import_module(f"{__package__}._ffi").ffi
