"""Compiles the generated declarations against the real headers (cffi's API mode).

    check_declarations.py --package <generated package> --include <folder>
                          --prototypes <C file> --work <folder> --stamp <file>

The C compiler builds a module from the declarations with the headers included,
warnings as errors: a prototype, field or type that differs from the header
does not compile (the prototype file assigns every export to a pointer of its
declared type). Loading the module then compares every record's size and field
offsets and every enumeration value with what the compiler found. Any
difference stops the build; on success the stamp file is written.
"""

from __future__ import annotations

import argparse
import contextlib
import importlib.util
import io
import os
import pathlib
import sys

import cffi


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--package", type=pathlib.Path, required=True)
    parser.add_argument("--include", type=pathlib.Path, required=True)
    parser.add_argument("--prototypes", type=pathlib.Path, required=True)
    parser.add_argument("--work", type=pathlib.Path, required=True)
    parser.add_argument("--stamp", type=pathlib.Path, required=True)
    args = parser.parse_args()

    namespace: dict[str, str] = {}
    exec((args.package / "_cdef.py").read_text(), namespace)
    cdef = namespace["CDEF"]
    ffi = cffi.FFI()
    ffi.cdef(cdef)
    ffi.set_source("_zelto_declarations", args.prototypes.read_text(),
                   include_dirs=[str(args.include)],
                   extra_compile_args=["-Werror", "-Wall", "-Wno-unused-function"])
    args.work.mkdir(parents=True, exist_ok=True)
    output = io.StringIO()
    try:
        with contextlib.redirect_stdout(output):
            module_path = ffi.compile(tmpdir=str(args.work))
    except Exception as error:  # the compiler's diagnostics are in its output
        print(output.getvalue(), file=sys.stderr)
        print(f"check_declarations.py: the declarations do not compile against the headers: "
              f"{error}", file=sys.stderr)
        return 1

    spec = importlib.util.spec_from_file_location("_zelto_declarations", module_path)
    assert spec and spec.loader
    # Nothing is called: the exports may stay unresolved (the module is not linked to the
    # libraries).
    flags = sys.getdlopenflags()
    sys.setdlopenflags(os.RTLD_LAZY | os.RTLD_LOCAL)
    try:
        module = importlib.util.module_from_spec(spec)
    finally:
        sys.setdlopenflags(flags)
    spec.loader.exec_module(module)
    checked = module.ffi
    try:
        for name in dir(module.lib):  # enumeration values and defines: compared on access
            getattr(module.lib, name)
        typedefs, structs, _ = checked.list_types()
        for name in structs:  # records: size and offsets compared when the type is completed
            kind = checked.typeof(f"struct {name}")
            if kind.fields is not None:
                checked.sizeof(kind)
        for name in typedefs:
            checked.typeof(name)
    except (checked.error, TypeError) as error:
        print(f"check_declarations.py: the declarations differ from the headers: {error}",
              file=sys.stderr)
        return 1
    args.stamp.write_text("declarations match the headers\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
