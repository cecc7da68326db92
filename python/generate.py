"""Writes the generated modules of the zelto package from the model of the headers.

    generate.py --model <build>/generated/interface.json --bounds zelto/_bounds.py
                --out <package folder>
                --check-source <C file>

The model (cmake/interface/read_headers.py) is the one source: every export,
type, enumeration and record of ZeltoC.h and ErrorTags.h becomes a cffi
declaration (_cdef.py and the out-of-line ABI module _ffi.py), a wrapper in
capi.py (with its stub in capi.pyi) and, for the enumerations and records, a
Python class; the error list of ZeltoErrors.h becomes errors.py and the
simulated controller's status items and parameter types of QelSimMachine.h
_machine.py. The check source assigns every export to a pointer of the
declared prototype, so that a C compiler proves the declarations match the
header. A wrapper whose export has a function in the hand-written
zelto/_bounds.py calls it before it makes its output array. The kind of every
parameter comes from the model, which refuses a
declaration or marker it has no rule for; a kind the wrappers have no
conversion for stops the generator.
"""

from __future__ import annotations

import argparse
import contextlib
import dataclasses
import io
import json
import keyword
import pathlib
import re
import sys
import textwrap
from typing import Any, NoReturn

# The C integer types with their ranges, as the model gives them (load_model).
INTEGER_RANGES: dict[str, tuple[int, int]] = {}
# The pointer-sized types whose range the wrappers take from the loaded ABI.
POINTER_SIZED = {"uintptr_t", "size_t"}
FLOATING = {"double", "float"}
# The numpy array types of the wrappers' annotations.
NUMBER_ARRAY = "numpy.typing.NDArray[numpy.floating[Any] | numpy.integer[Any]]"
INTEGER_ARRAY = "numpy.typing.NDArray[numpy.integer[Any]]"
SAMPLE_ARRAY = "numpy.typing.NDArray[numpy.float64]"


class HeaderError(Exception):
    """A declaration the generator has no rule for."""


def fail(message: str) -> NoReturn:
    raise HeaderError(message)


@dataclasses.dataclass
class Enumeration:
    name: str
    underlying: str
    members: list[tuple[str, int]]  # C names with their values
    flag: bool  # a word of single-bit masks (IntFlag) rather than a value set


@dataclasses.dataclass
class Field:
    ctype: str  # "int32_t", "char", "const char*", "ListEntry*", "MessageHandler"
    name: str
    length: int | None  # array length, None for a single value


@dataclasses.dataclass
class Record:
    name: str
    fields: list[Field]


@dataclasses.dataclass
class Parameter:
    ctype: str  # as declared: "TaskIndex", "const char*", "double*"
    name: str
    base: str = ""  # the type without const and pointer
    pointer: bool = False
    const: bool = False
    # What the wrapper does with it: "value", "handle", "text", "enum", "record",
    # "record_pointer", "array", "out", "out_text", "out_enum", "out_record",
    # "out_handle", "out_array", "out_record_array", "text_size", "record_size".
    role: str = ""
    nullable: bool = False
    count: str = ""  # for arrays: Python expression of the element count
    size_expression: str = ""  # for text outputs: the buffer size


@dataclasses.dataclass
class Export:
    name: str
    result: str
    parameters: list[Parameter]
    comment: str
    library: str  # "zelto" or "errortags"


@dataclasses.dataclass
class Header:
    aliases: dict[str, str] = dataclasses.field(default_factory=dict)
    handles: dict[str, str] = dataclasses.field(default_factory=dict)  # typedef -> struct tag
    enums: list[Enumeration] = dataclasses.field(default_factory=list)
    records: list[Record] = dataclasses.field(default_factory=list)
    # Function pointer typedefs: name -> the type without the name, "ErrorValue (*)(...)".
    callbacks: dict[str, str] = dataclasses.field(default_factory=dict)
    defines: dict[str, int] = dataclasses.field(default_factory=dict)
    exports: list[Export] = dataclasses.field(default_factory=list)
    # The functions of zelto/_bounds.py by export name: parameter names and docstring.
    bounds: dict[str, tuple[list[str], str]] = dataclasses.field(default_factory=dict)
    cdef: list[str] = dataclasses.field(default_factory=list)


def length_expression(length: dict[str, Any]) -> str:
    """A length marker of the model as a Python expression of the wrapper's parameters."""
    if "per_axis_of" in length:
        return f"_c.bit_count({length['per_axis_of']})"
    if "elements" in length:
        return " * ".join(length["elements"])
    if "bytes" in length:
        return str(length["bytes"])
    if "size" in length:
        return "_c.TEXT_CAPACITY"
    fail(f"no rule for the length {length}")


def load_model(path: pathlib.Path) -> tuple[Header, dict[str, Any]]:
    """The exports, types and declarations of ZeltoC.h and ErrorTags.h from the model.

    The cffi declarations follow the headers' own order (a type before its use):
    every item of the two headers sorted by header and line, each header's
    sizes first.
    """
    model = json.loads(path.read_text())
    INTEGER_RANGES.update({name: (low, high) for name, (low, high) in model["integers"].items()})
    header = Header()
    wanted = ["ZeltoC.h", "ErrorTags.h"]
    mine = lambda item: item["header"] in wanted  # noqa: E731
    ordered: list[tuple[int, int, str]] = []
    for define in model["defines"]:
        if mine(define) and define["name"].endswith("_SIZE") and isinstance(define["value"], int):
            header.defines[define["name"]] = define["value"]
            # A header's sizes open its declarations.
            ordered.append((wanted.index(define["header"]), 0,
                            f"#define {define['name']} {define['value']}"))
    for name, alias in model["aliases"].items():
        if mine(alias):
            header.aliases[name] = alias["type"]
            ordered.append((wanted.index(alias["header"]), alias["line"],
                            f"typedef {alias['type']} {name};"))
    for name, handle in model["handles"].items():
        if mine(handle):
            header.handles[name] = handle["tag"]
            ordered.append((wanted.index(handle["header"]), handle["line"],
                            f"typedef struct {handle['tag']}* {name};"))
    for enum in model["enums"]:
        if not mine(enum):
            continue
        members = [(m["name"], m["value"]) for m in enum["members"]]
        header.enums.append(Enumeration(enum["name"], enum["underlying"], members, enum["flag"]))
        values = ", ".join(f"{member} = {value}" for member, value in members)
        text = f"enum {{ {values} }};" if enum["flag"] else \
            f"typedef enum {enum['name']} {{ {values} }} {enum['name']};"
        ordered.append((wanted.index(enum["header"]), enum["line"], text))
    for record in model["records"]:
        if mine(record):
            fields = [Field(f["type"], f["name"], f["length"]) for f in record["fields"]]
            header.records.append(Record(record["name"], fields))
            ordered.append((wanted.index(record["header"]), record["line"],
                            record["declaration"] + ";"))
    for name, callback in model["callbacks"].items():
        if mine(callback):
            types = ", ".join(f"{q['type']} {q['name']}"
                              for q in callback["parameters"]) or "void"
            header.callbacks[name] = f"{callback['result']} (*)({types})"
            ordered.append((wanted.index(callback["header"]), callback["line"],
                            callback["declaration"] + ";"))
    for export in model["exports"]:
        if not mine(export):
            continue
        parameters = []
        for q in export["parameters"]:
            count = length_expression(q["length"]) if "length" in q else ""
            parameters.append(Parameter(
                q["type"], q["name"], q["base"], q["pointer"], q["const"], q["kind"],
                q["nullable"], count if q["kind"] != "out_text" else "",
                count if q["kind"] == "out_text" else ""))
        header.exports.append(Export(export["name"], export["result"], parameters,
                                     export["comment"], export["library"]))
        ordered.append((wanted.index(export["header"]), export["line"],
                        export["declaration"] + ";"))
    header.cdef += [text for _, _, text in sorted(ordered)]
    return header, model


# ---- Writing --------------------------------------------------------------------------------

def python_name(member: str, enum: str, where: str) -> str:
    prefix = enum + "_"
    if not member.startswith(prefix):
        fail(f"{where}: the value {member} does not start with {prefix}")
    name = member[len(prefix):]
    if not name.isidentifier():
        fail(f"{where}: {member} gives no Python name")
    if keyword.iskeyword(name):
        return name + "_"  # PositionFeedbackType.None_: a keyword takes a trailing underscore
    return name


def python_type(p: Parameter, header: Header) -> str:
    base = header.aliases.get(p.base, p.base)
    if p.role == "handle":
        return "Any" + (" | None" if p.nullable else "")
    if p.role == "enum":
        return f"_e.{p.base} | int"
    if p.role == "record":
        return f"{p.base} | Mapping[str, Any]"
    if p.role == "record_pointer":
        return "Any" + (" | None" if p.nullable else "")
    if p.role == "text":
        return "str" + (" | None" if p.nullable else "")
    if p.role == "array":
        # The numbers are converted to the element type: a number array takes
        # integer arrays as well, an integer array integers of any width.
        return "Sequence[float] | " + NUMBER_ARRAY if base in FLOATING else \
            "Sequence[int] | " + INTEGER_ARRAY
    return "float" if base in FLOATING else "int"


def output_type(p: Parameter, header: Header) -> str:
    base = header.aliases.get(p.base, p.base)
    if p.role == "out_array" and base != "double":
        fail(f"{p.name}: no array type for an output of {base}")
    kind = {
        "out_text": "str",
        "out_enum": f"_e.{p.base} | int",
        "out_record": p.base,
        "out_handle": "Any",
        "out_array": SAMPLE_ARRAY,
        "out_record_array": f"tuple[{p.base}, ...]",
    }.get(p.role, "float" if base in FLOATING else "int")
    return kind + (" | None" if p.nullable else "")


def inputs(export: Export) -> list[Parameter]:
    return [p for p in export.parameters if not p.role.startswith("out")
            and p.role not in ("text_size", "record_size")]


def outputs(export: Export) -> list[Parameter]:
    return [p for p in export.parameters if p.role.startswith("out")]


def signature(export: Export, header: Header) -> tuple[str, str]:
    """The wrapper's parameter list and return annotation."""
    parts = [f"{p.name}: {python_type(p, header)}" for p in inputs(export)]
    nullable_outputs = [p for p in outputs(export) if p.nullable]
    if nullable_outputs:
        parts.append("*")
        parts += [f"{p.name}: bool = True" for p in nullable_outputs]
    results = [output_type(p, header) for p in outputs(export)]
    if export.result == "ErrorValue":
        results.insert(0, "int")
    if not results:
        annotation = "None"
    elif len(results) == 1:
        annotation = results[0]
    else:
        annotation = f"tuple[{', '.join(results)}]"
    return ", ".join(parts), annotation


def wrapper(export: Export, header: Header) -> str:
    parameters, annotation = signature(export, header)
    lines = [f"def {export.name}({parameters}) -> {annotation}:"]
    summary = re.sub(r" ?\[[^\[\]]*(?::|may be NULL)[^\[\]]*\]", "", export.comment).strip()
    if export.name in header.bounds:
        summary += " " + header.bounds[export.name][1]
    lines += docstring(summary)
    lib = "_lib()" if export.library == "zelto" else "_errortags_lib()"
    keep: list[str] = []
    # Arrays last: their lengths may come from inputs after them.
    ordered = [p for p in export.parameters if p.role != "array"] + [
        p for p in export.parameters if p.role == "array"]
    for p in ordered:
        base = header.aliases.get(p.base, p.base)
        name = p.name
        arg = f"_{name}"
        if p.role == "value":
            if base in FLOATING:
                lines.append(f"    {arg} = _c.real({name}, {name!r}, {base!r})")
            else:
                lines.append(f"    {arg} = _c.integer({name}, {name!r}, {base!r})")
        elif p.role == "handle":
            lines.append(f"    {arg} = _c.handle({name}, {name!r}, {p.base!r}, {p.nullable})")
        elif p.role == "enum":
            enum = next(e for e in header.enums if e.name == p.base)
            lines.append(f"    {arg} = _c.enumeration({name}, {name!r}, _e.{p.base}, "
                         f"{enum.underlying!r})")
        elif p.role == "record":
            lines.append(f"    {arg}_box = _c.record_in({name}, {name!r}, {p.base!r})")
            keep.append(f"{arg}_box")
        elif p.role == "record_pointer":
            lines.append(f"    {arg} = _c.record_pointer({name}, {name!r}, {p.base!r}, "
                         f"{p.nullable})")
        elif p.role == "text":
            lines.append(f"    {arg} = _c.text({name}, {name!r}, {p.nullable})")
        elif p.role == "array":
            lines.append(f"    {arg}_array, {arg} = _c.array_in({name}, {name!r}, {base!r}, "
                         f"{count_expression(p.count)})")
            keep.append(f"{arg}_array")
        elif p.role in ("text_size", "record_size"):
            continue
        elif p.role.startswith("out"):
            continue
        else:
            fail(f"{export.name}: no conversion for role {p.role}")
    # A count the controller must have as many elements for (zelto/_bounds.py),
    # held against them after the inputs are checked and before the outputs are made.
    if export.name in header.bounds:
        lines.append(bound_call(export, header.bounds[export.name][0]))
    # Outputs and sizes, after every input is checked: nothing is allocated for a refused call.
    call_arguments: list[str] = []
    for p in export.parameters:
        base = header.aliases.get(p.base, p.base)
        arg = f"_{p.name}"
        if p.role == "out_text":
            size = p.size_expression if p.size_expression.startswith("_c.") else \
                f"_c.ffi.integer_const({p.size_expression!r})"
            allocation = f"_c.ffi.new('char[]', {size})"
        elif p.role in ("out_array", "out_record_array"):
            allocation = f"_c.ffi.new('{p.base}[]', max(1, {count_expression(p.count)}))"
        elif p.role.startswith("out"):
            allocation = f"_c.ffi.new('{p.base}*')"
        else:
            allocation = ""
        if allocation:
            if p.nullable:
                lines.append(f"    {arg} = {allocation} if {p.name} else _c.ffi.NULL")
            else:
                lines.append(f"    {arg} = {allocation}")
        if p.role == "text_size":
            text = next(q for q in export.parameters if q.role == "out_text")
            call_arguments.append(f"len(_{text.name})")
        elif p.role == "record_size":
            record = export.parameters[export.parameters.index(p) - 1]
            call_arguments.append(f"_c.ffi.sizeof('{record.base}')")
        elif p.role.startswith("out"):
            call_arguments.append(arg)
        elif p.role == "record":
            call_arguments.append(f"_{p.name}_box[0]")
        else:
            call_arguments.append(arg)
    call = f"{lib}.{export.name}({', '.join(call_arguments)})"
    if export.result == "int32_t":
        lines.append(f"    if not {call}:")
        lines.append("        raise _c.last_error()")
    elif export.result == "ErrorValue":
        lines.append(f"    _result = {call}")
    else:
        lines.append(f"    {call}")
    if keep:
        lines.append(f"    del {', '.join(keep)}")
    results: list[str] = ["_result"] if export.result == "ErrorValue" else []
    for p in outputs(export):
        arg = f"_{p.name}"
        base = header.aliases.get(p.base, p.base)
        if p.role == "out_text":
            value = f"_c.text_out({arg})"
        elif p.role == "out_enum":
            value = f"_c.enum_out(_e.{p.base}, {arg}[0])"
        elif p.role == "out_record":
            value = f"{p.base}._from_c({arg}[0])"
        elif p.role == "out_array":
            value = f"_c.array_out({arg}, {base!r}, {count_expression(p.count)})"
        elif p.role == "out_record_array":
            value = (f"tuple({p.base}._from_c({arg}[i]) for i in "
                     f"range({count_expression(p.count)}))")
        else:
            value = f"{arg}[0]"
        if p.nullable:
            value = f"({value} if {p.name} else None)"
        results.append(value)
    if len(results) == 1:
        lines.append(f"    return {results[0]}")
    elif results:
        lines.append(f"    return ({', '.join(results)})")
    return "\n".join(lines) + "\n"


def bound_call(export: Export, parameters: list[str]) -> str:
    """The call of an export's function in zelto/_bounds.py: a count held against the
    controller's elements, which gives the array's count when that is one input."""
    names = [p.name for p in inputs(export)]
    if parameters != names:
        fail(f"{export.name}: its function in _bounds.py takes ({', '.join(parameters)}), "
             f"the export's inputs are ({', '.join(names)})")
    arrays = [p for p in export.parameters if p.role in ("out_array", "out_record_array")]
    if len(arrays) != 1:
        fail(f"{export.name}: a function in _bounds.py needs an export with one output array")
    call = f"_b.{export.name}({', '.join('_' + name for name in names)})"
    if arrays[0].count in names:
        return f"    _{arrays[0].count} = {call}"
    return f"    {call}"


def read_bounds(path: pathlib.Path) -> dict[str, tuple[list[str], str]]:
    """The functions of zelto/_bounds.py named after exports: their parameters, and the
    docstring that the wrapper's docstring ends with."""
    import ast

    tree = ast.parse(path.read_text(), str(path))
    bounds: dict[str, tuple[list[str], str]] = {}
    for node in tree.body:
        if isinstance(node, ast.FunctionDef) and node.name.startswith("Zelto"):
            doc = ast.get_docstring(node)
            if not doc:
                fail(f"{path.name}: {node.name} needs a docstring for its wrapper")
            bounds[node.name] = ([a.arg for a in node.args.args], " ".join(doc.split()))
    return bounds


def docstring(summary: str) -> list[str]:
    """The comment of an export as its wrapper's docstring, wrapped at 96 columns."""
    if '"""' in summary or "\\" in summary or summary.endswith('"'):
        return [f"    {summary!r}"]
    wrapped = textwrap.wrap(summary, 92)
    if len(wrapped) == 1:
        return [f'    """{wrapped[0]}"""']
    return ['    """' + wrapped[0]] + [f"    {line}" for line in wrapped[1:]] + ['    """']


def count_expression(count: str) -> str:
    """A length marker's expression in terms of the wrapper's checked inputs."""
    return re.sub(r"(?<![.\w])([a-z][A-Za-z0-9_]*)(?!\w|\()", r"_\1", count)


def record_class(record: Record, header: Header) -> str:
    lines = [f"class {record.name}(NamedTuple):",
             f"    \"\"\"The C record {record.name}, read-only.\"\"\"", ""]
    for f in record.fields:
        base = header.aliases.get(f.ctype, f.ctype)
        if f.ctype == "char" and f.length:
            kind = "str"
        elif f.ctype == "uint8_t" and f.length:
            kind = "bytes"
        elif f.length:
            kind = "tuple[int, ...]" if base in INTEGER_RANGES else "tuple[float, ...]"
        elif base in INTEGER_RANGES:
            kind = "int"
        elif base in FLOATING:
            kind = "float"
        elif f.ctype == "const char*":
            kind = "str | None"
        else:
            kind = "Any"  # pointers and function pointers stay cffi values
        lines.append(f"    {f.name}: {kind}")
    lines += ["", "    @classmethod",
              f"    def _from_c(cls, value: Any) -> \"{record.name}\":",
              "        return cls(*(_c.field_out(value, name) for name in cls._fields))", ""]
    return "\n".join(lines) + "\n"


def enum_class(enum: Enumeration) -> str:
    kind = "enum.IntFlag" if enum.flag else "enum.IntEnum"
    what = f"Bits of the {enum.name} word" if enum.flag else f"The values of {enum.name}"
    lines = [f"class {enum.name}({kind}):", f"    \"\"\"{what}.\"\"\"", ""]
    for member, value in enum.members:
        name = python_name(member, enum.name, enum.name)
        if enum.flag:
            value &= 0xFFFFFFFF  # a word's bits are unsigned
        lines.append(f"    {name} = {value}")
    return "\n".join(lines) + "\n"


def read_errors(model: dict[str, Any]) -> tuple[list[tuple[int, str]],
                                                list[tuple[int, int, str]]]:
    codes = [(error["code"], error["name"]) for error in model["errors"]]
    locations = [(error["code"], location["location"], location["name"])
                 for error in model["errors"] for location in error["locations"]]
    return codes, locations


HEADER = '"""Generated by python/generate.py from the public headers; do not edit."""\n'


def write(path: pathlib.Path, text: str) -> None:
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


# The simulated controller's names that the package offers (QelSimMachine.h):
# enumeration, prefix of its enumerators, Python class, docstring, enumerators left out.
MACHINE_ENUMS = [
    ("QelSimStatusItem", "QelSimItem_", "StatusItem",
     "A status item (also a data collection signal); index is the axis or the task.",
     {"LastDataItem"}),  # the greatest data item number, not an item
    ("QelSimParameterType", "QelSimParameterType_", "ParameterType",
     "What a parameter's index names: an axis, a task, or the controller (index 0).", set()),
    ("QelSimControllerParameter", "QelSimControllerParameter_", "ControllerParameter",
     "The number of a controller parameter (type Controller, index 0).", set()),
]


def write_machine(model: dict[str, Any], out: pathlib.Path) -> None:
    """_machine.py: the simulated controller's status items and parameter types."""
    lines = [HEADER, "from __future__ import annotations", "", "import enum"]
    for c_name, prefix, name, doc, left_out in MACHINE_ENUMS:
        enum = next((e for e in model["enums"] if e["name"] == c_name), None)
        if enum is None:
            fail(f"QelSimMachine.h: no enumeration {c_name}")
        lines += ["", "", f"class {name}(enum.IntEnum):", f'    """{doc}"""', ""]
        for member in enum["members"]:
            if not member["name"].startswith(prefix):
                fail(f"QelSimMachine.h: {c_name}: {member['name']} does not start with {prefix}")
            if member["name"][len(prefix):] not in left_out:
                lines.append(f"    {member['name'][len(prefix):]} = {member['value']}")
    write(out / "_machine.py", "\n".join(lines) + "\n")


def write_errors(out: pathlib.Path, codes: list[tuple[int, str]],
                 locations: list[tuple[int, int, str]]) -> None:
    lines = [HEADER, "from __future__ import annotations", "", "import enum", "",
             "from ._errorbase import ZeltoError", "", "",
             "class ErrorCode(enum.IntEnum):",
             "    \"\"\"Every error code of ZeltoErrors.h.\"\"\"", ""]
    lines += [f"    {name} = {code}" for code, name in codes]
    lines += ["", ""]
    for code, name in codes:
        if name == "NoError":
            continue
        lines += [f"class {name}(ZeltoError):", f"    \"\"\"Error code {code}.\"\"\"", "", "",]
    lines.append("# Each error code's class.")
    lines.append("CLASSES: dict[int, type[ZeltoError]] = {")
    lines += [f"    {code}: {name}," for code, name in codes if name != "NoError"]
    lines += ["}", "", "# The name of every location of ZeltoErrors.h, by (code, location).",
              "LOCATION_NAMES: dict[tuple[int, int], str] = {"]
    lines += [f"    ({code}, {location}): {name!r}," for code, location, name in locations]
    lines += ["}", ""]
    names = ["ZeltoError", "ErrorCode", "CLASSES", "LOCATION_NAMES"] + [
        name for _, name in codes if name != "NoError"]
    lines.insert(2, "__all__ = [" + ", ".join(repr(n) for n in names) + "]\n")
    write(out / "errors.py", "\n".join(lines))


def write_package(header: Header, out: pathlib.Path) -> None:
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

    enums = [HEADER, "from __future__ import annotations", "", "import enum", ""]
    enums.append("__all__ = [" + ", ".join(repr(e.name) for e in header.enums) + "]\n")
    for enum in header.enums:
        enums += ["", enum_class(enum)]
    write(out / "enums.py", "\n".join(enums))

    body = [HEADER, "from __future__ import annotations", "",
            "from collections.abc import Mapping, Sequence", "from typing import Any, NamedTuple",
            "", "import numpy", "import numpy.typing", "", "from . import _bounds as _b",
            "from . import _convert as _c", "from . import enums as _e",
            "from ._loader import errortags_library as _errortags_lib",
            "from ._loader import library as _lib", ""]
    exports = [e.name for e in header.exports]
    body.append("EXPORTS = (" + "".join(f"\n    {n!r}," for n in exports) + "\n)\n")
    body.append("RECORDS = (" + "".join(f"\n    {r.name!r}," for r in header.records) + "\n)\n")
    body.append("__all__ = [*EXPORTS, *RECORDS]\n")
    for record in header.records:
        body += ["", record_class(record, header)]
    for export in header.exports:
        body += ["", wrapper(export, header)]
    write(out / "capi.py", "\n".join(body))

    stub = [HEADER, "from collections.abc import Mapping, Sequence",
            "from typing import Any, NamedTuple", "", "import numpy", "import numpy.typing", "",
            "from . import enums as _e",
            "", "EXPORTS: tuple[str, ...]", "RECORDS: tuple[str, ...]", ""]
    for record in header.records:
        text = record_class(record, header).split("\n\n    @classmethod")[0]
        stub += [text, ""]
    for export in header.exports:
        parameters, annotation = signature(export, header)
        stub.append(f"def {export.name}({parameters}) -> {annotation}: ...")
    write(out / "capi.pyi", "\n".join(stub) + "\n")


def write_check_source(header: Header, path: pathlib.Path) -> None:
    """A C file (GNU C11) that holds the declarations against the headers.

    Every type, field, enumeration value and size the Python declarations give
    is asserted when the file compiles, and every export is assigned to a
    pointer of its declared prototype: a difference does not compile.
    """
    same = "__builtin_types_compatible_p"
    lines = ["/* Generated by python/generate.py from the headers: the Python declarations",
             " * checked against the headers themselves; a difference does not compile. */",
             "#include \"ErrorTags.h\"", "#include \"ZeltoC.h\"", "",
             "#define ZELTO_SAME(a, b) _Static_assert(" + same + "(a, b), #a \" is \" #b);", ""]
    for name, value in header.defines.items():
        lines.append(f"_Static_assert({name} == {value}, \"{name}\");")
    for alias, base in header.aliases.items():
        lines.append(f"ZELTO_SAME({alias}, {base})")
    for alias, tag in header.handles.items():
        lines.append(f"ZELTO_SAME({alias}, struct {tag}*)")
    for name, kind in header.callbacks.items():
        lines.append(f"ZELTO_SAME({name}, {kind})")
    for enum in header.enums:
        for member, value in enum.members:
            lines.append(f"_Static_assert({member} == {value}, \"{member}\");")
    for record in header.records:
        for f in record.fields:
            length = f"[{f.length}]" if f.length else ""
            field = f"__typeof__((({record.name}*)0)->{f.name})"
            lines.append(f"ZELTO_SAME({field}, {f.ctype}{length})")
    lines += ["", "void zelto_python_prototypes(void);", "void zelto_python_prototypes(void) {"]
    for export in header.exports:
        types = ", ".join(p.ctype for p in export.parameters) or "void"
        lines.append(f"  {{ {export.result} (*check)({types}) = {export.name}; (void)check; }}")
    lines.append("}")
    write(path, "\n".join(lines) + "\n")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--model", type=pathlib.Path, required=True)
    parser.add_argument("--bounds", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("--check-source", type=pathlib.Path, required=True)
    args = parser.parse_args()
    try:
        header, model = load_model(args.model)
        header.bounds = read_bounds(args.bounds)
        unknown = set(header.bounds) - {e.name for e in header.exports}
        if unknown:
            fail(f"{args.bounds.name}: no export is named {', '.join(sorted(unknown))}")
        codes, locations = read_errors(model)
        args.out.mkdir(parents=True, exist_ok=True)
        write_package(header, args.out)
        write_errors(args.out, codes, locations)
        write_machine(model, args.out)
        write_check_source(header, args.check_source)
    except HeaderError as error:
        print(f"python/generate.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
