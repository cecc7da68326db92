"""cffi's declarations: _cdef.py (the text), _ffi.py (cffi's out-of-line ABI module) and its
stub, and the C source of the compiled modules (cffi's out-of-line API mode), one per library:
_zeltoc (ZeltoC.h) and _errortags (ErrorTags.h)."""

from __future__ import annotations

import contextlib
import io
import pathlib

from .files import HEADER, write
from .model import Header

# The compiled module of each library: its name in the package and the header it includes.
COMPILED = (("_zeltoc", "ZeltoC.h"), ("_errortags", "ErrorTags.h"))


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


def write_compiled_sources(header: Header, folder: pathlib.Path) -> None:
    """The C source of each compiled module, which the build compiles and links to its library:
    the calls convert and check their arguments in C, with the header's own prototypes."""
    import cffi

    folder.mkdir(parents=True, exist_ok=True)
    for module, name in COMPILED:
        ffi = cffi.FFI()
        ffi.cdef("\n".join(header.cdefs[name]) + "\n")
        ffi.set_source(f"zelto.{module}", f'#include "{name}"\n')
        source = folder / f"{module}.c"
        with contextlib.redirect_stdout(io.StringIO()):
            ffi.emit_c_code(str(source) + ".new")
        new = pathlib.Path(str(source) + ".new")
        # Rewritten only when it changes, so that an unchanged module is not compiled again.
        if source.exists() and source.read_bytes() == new.read_bytes():
            new.unlink()
        else:
            new.replace(source)
