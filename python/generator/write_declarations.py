"""cffi's declarations: _cdef.py (the text), _ffi.py (cffi's out-of-line ABI module) and its stub."""

from __future__ import annotations

import contextlib
import io
import pathlib

from .files import HEADER, write
from .model import Header


def write_declarations(header: Header, out: pathlib.Path) -> None:
    cdef = "\n".join(header.cdef) + "\n"
    write(out / "_cdef.py", HEADER + f"\nCDEF = {cdef!r}\n")
    # The declarations parsed once, here: importing the package needs no parser nor compiler.
    import cffi

    ffi = cffi.FFI()
    ffi.cdef(cdef)
    ffi.set_source("zelto._ffi", None)
    with contextlib.redirect_stdout(io.StringIO()):  # cffi names the file it writes
        ffi.emit_python_code(str(out / "_ffi.py"))
    # cffi's objects carry no type information: its stub says so, so that a type
    # checker reads the interface as Any rather than looking for cffi's own.
    write(out / "_ffi.pyi", HEADER + "\nfrom typing import Any\n\nffi: Any\n")
