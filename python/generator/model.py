"""The reader: what the generated modules are made from, read from the model of the headers.

The model (cmake/interface/read_headers.py, <build>/generated/interface.json)
is the one source. read() turns it into a Package: the exports, types,
enumerations and records of ZeltoC.h and ErrorTags.h with the cffi
declarations in the headers' order, the error list of ZeltoErrors.h, and the
simulated controller's names of QelSimMachine.h. The kind of every parameter
comes from the model, which refuses a declaration or marker it has no rule
for; the writers (write_*.py) only render what this module read.
"""

from __future__ import annotations

import ast
import dataclasses
import json
import pathlib
from typing import Any, NoReturn

FLOATING = {"double", "float"}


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
class Packing:
    """A macro that packs its arguments into the bit fields of one integer."""

    name: str  # the C macro, ZELTO_PARAMETER_IDENTIFIER
    parameters: list[str]
    result: str  # the C type of the value: int32_t, uint32_t
    fields: list[tuple[str, int, int]]  # argument, mask, shift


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
    # The same declarations by header: each library's compiled module takes its own.
    cdefs: dict[str, list[str]] = dataclasses.field(default_factory=dict)
    # The C integer types with their ranges, as the model gives them.
    integers: dict[str, tuple[int, int]] = dataclasses.field(default_factory=dict)
    # Every numeric constant of the two headers, in their order.
    constants: dict[str, int | float] = dataclasses.field(default_factory=dict)
    packings: list[Packing] = dataclasses.field(default_factory=list)

    def base(self, ctype: str) -> str:
        """The C type an alias stands for (TaskIndex: uint32_t); any other type itself."""
        return self.aliases.get(ctype, ctype)


@dataclasses.dataclass
class MachineEnum:
    """One enumeration of QelSimMachine.h as the package offers it."""

    name: str  # the Python class
    doc: str
    members: list[tuple[str, int]]  # Python names (the prefix taken off) with their values


@dataclasses.dataclass
class Package:
    """Everything the writers render."""

    header: Header
    # The error list: (code, name), and (code, location, name) for every location.
    codes: list[tuple[int, str]]
    locations: list[tuple[int, int, str]]
    machine: list[MachineEnum]
    # The status items that are words of bits: the item with its bits' enumeration of
    # ZeltoC.h, the one of the same name (QelSimItem_AxisStatus holds AxisStatus_* bits).
    status_words: list[tuple[str, str]]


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


def read_header(model: dict[str, Any]) -> Header:
    """The exports, types and declarations of ZeltoC.h and ErrorTags.h from the model.

    The cffi declarations follow the headers' own order (a type before its use):
    every item of the two headers sorted by header and line, each header's
    sizes first.
    """
    header = Header()
    header.integers = {name: (low, high) for name, (low, high) in model["integers"].items()}
    wanted = ["ZeltoC.h", "ErrorTags.h"]

    def mine(item: dict[str, Any]) -> bool:
        return item["header"] in wanted

    ordered: list[tuple[int, int, str]] = []
    for define in model["defines"]:
        if mine(define):
            header.constants[define["name"]] = define["value"]
        if mine(define) and define["name"].endswith("_SIZE") and isinstance(define["value"], int):
            header.defines[define["name"]] = define["value"]
            # A header's sizes open its declarations.
            ordered.append((wanted.index(define["header"]), 0,
                            f"#define {define['name']} {define['value']}"))
    for packing in model["packings"]:
        if mine(packing):
            fields = [(f["parameter"], f["mask"], f["shift"]) for f in packing["fields"]]
            header.packings.append(Packing(packing["name"], packing["parameters"],
                                           packing["result"], fields))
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
    for index, name in enumerate(wanted):
        header.cdefs[name] = [text for at, _, text in sorted(ordered) if at == index]
    return header


def read_bounds(path: pathlib.Path) -> dict[str, tuple[list[str], str]]:
    """The functions of zelto/_bounds.py named after exports: their parameters, and the
    docstring that the wrapper's docstring ends with."""
    tree = ast.parse(path.read_text(), str(path))
    bounds: dict[str, tuple[list[str], str]] = {}
    for node in tree.body:
        if isinstance(node, ast.FunctionDef) and node.name.startswith("Zelto"):
            doc = ast.get_docstring(node)
            if not doc:
                fail(f"{path.name}: {node.name} needs a docstring for its wrapper")
            bounds[node.name] = ([a.arg for a in node.args.args], " ".join(doc.split()))
    return bounds


def read_errors(model: dict[str, Any]) -> tuple[list[tuple[int, str]],
                                                list[tuple[int, int, str]]]:
    codes = [(error["code"], error["name"]) for error in model["errors"]]
    locations = [(error["code"], location["location"], location["name"])
                 for error in model["errors"] for location in error["locations"]]
    return codes, locations


# The simulated controller's names that the package offers (QelSimMachine.h):
# enumeration, prefix of its enumerators, Python class, docstring, enumerators left out.
MACHINE_ENUMS: list[tuple[str, str, str, str, set[str]]] = [
    ("QelSimStatusItem", "QelSimItem_", "StatusItem",
     "A status item (also a data collection signal); index is the axis or the task.",
     {"LastDataItem"}),  # the greatest data item number, not an item
    ("QelSimParameterType", "QelSimParameterType_", "ParameterType",
     "What a parameter's index names: an axis, a task, or the controller (index 0).", set()),
    ("QelSimControllerParameter", "QelSimControllerParameter_", "ControllerParameter",
     "The number of a controller parameter (type Controller, index 0).", set()),
]


def read_machine(model: dict[str, Any]) -> list[MachineEnum]:
    """The simulated controller's status items and parameter types."""
    machine = []
    for c_name, prefix, name, doc, left_out in MACHINE_ENUMS:
        enum = next((e for e in model["enums"] if e["name"] == c_name), None)
        if enum is None:
            fail(f"QelSimMachine.h: no enumeration {c_name}")
        members = []
        for member in enum["members"]:
            if not member["name"].startswith(prefix):
                fail(f"QelSimMachine.h: {c_name}: {member['name']} does not start with {prefix}")
            if member["name"][len(prefix):] not in left_out:
                members.append((member["name"][len(prefix):], member["value"]))
        machine.append(MachineEnum(name, doc, members))
    return machine


def read(model_path: pathlib.Path, bounds_path: pathlib.Path) -> Package:
    """The package's sources: the model of the headers and the functions of _bounds.py."""
    model = json.loads(model_path.read_text())
    header = read_header(model)
    header.bounds = read_bounds(bounds_path)
    unknown = set(header.bounds) - {e.name for e in header.exports}
    if unknown:
        fail(f"{bounds_path.name}: no export is named {', '.join(sorted(unknown))}")
    codes, locations = read_errors(model)
    machine = read_machine(model)
    items = next(enum for enum in machine if enum.name == "StatusItem")
    flags = {enum.name for enum in header.enums if enum.flag}
    words = [(name, name) for name, _ in items.members if name in flags]
    return Package(header, codes, locations, machine, words)
