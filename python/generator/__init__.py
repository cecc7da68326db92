"""The generator of the zelto package's generated modules (run by python/generate.py).

model.py is the reader: it turns the model of the headers into the Package the
writers render. Each write_*.py renders one kind of output from it:
write_declarations.py cffi's declarations (_cdef.py, _ffi.py, _ffi.pyi),
write_enums.py enums.py, write_constants.py constants.py, write_capi.py the
wrappers (capi.py, capi.pyi), write_errors.py errors.py, write_machine.py
_machine.py, write_check.py the C file that holds the declarations against
the headers. files.py holds what
they share: the generated modules' first line and the write that leaves an
unchanged file alone.
"""
