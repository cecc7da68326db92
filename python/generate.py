"""Writes the generated modules of the zelto package from the model of the headers.

    generate.py --model <build>/generated/interface.json --bounds zelto/_bounds.py
                --out <package folder>
                --check-source <C file> [--compiled-source <folder>]

The model (cmake/interface/read_headers.py) is the one source: every export,
type, enumeration and record of ZeltoC.h and ErrorTags.h becomes a cffi
declaration (_cdef.py and the out-of-line ABI module _ffi.py; with --compiled-source
the C source of the compiled modules _zeltoc and _errortags, cffi's out-of-line
API mode, which the build compiles against the headers), a wrapper in
capi.py (with its stub in capi.pyi) and, for the enumerations and records, a
Python class; its numeric constants and identifier-packing macros become
constants.py; the error list of ZeltoErrors.h becomes errors.py and the
simulated controller's status items and parameter types of QelSimMachine.h
_machine.py. The check source assigns every export to a pointer of the
declared prototype, so that a C compiler proves the declarations match the
header. A wrapper whose export has a function in the hand-written
zelto/_bounds.py calls it before it makes its output array.

generator/model.py reads the model into what the writers render; each
generator/write_*.py renders one output. A declaration, marker or kind with
no rule stops the generator, naming it.
"""

from __future__ import annotations

import argparse
import pathlib
import sys

from generator.model import HeaderError, read
from generator.write_capi import write_capi
from generator.write_check import write_check_source
from generator.write_constants import write_constants, write_integers
from generator.write_declarations import write_compiled_sources, write_declarations
from generator.write_enums import write_enums
from generator.write_errors import write_errors
from generator.write_machine import write_machine


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--model", type=pathlib.Path, required=True)
    parser.add_argument("--bounds", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("--check-source", type=pathlib.Path, required=True)
    parser.add_argument("--compiled-source", type=pathlib.Path)
    args = parser.parse_args()
    try:
        package = read(args.model, args.bounds)
        args.out.mkdir(parents=True, exist_ok=True)
        write_declarations(package.header, args.out)
        write_enums(package.header, args.out)
        write_constants(package.header, args.out)
        write_integers(package.header, args.out)
        write_capi(package.header, args.out)
        write_errors(args.out, package.codes, package.locations)
        write_machine(package.machine, package.status_words, args.out)
        write_check_source(package.header, args.check_source)
        if args.compiled_source:
            write_compiled_sources(package.header, args.compiled_source)
    except HeaderError as error:
        print(f"python/generate.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
