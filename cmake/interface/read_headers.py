"""Reads the public headers into one model of the interface, written as JSON.

    read_headers.py --source <project root> --out <interface.json>

The model holds every export of the headers below (name, result, parameters
with their types, kinds and markers, its header, line, section and comment),
every enumeration, record, handle, alias, function pointer type and numeric
constant, every macro that packs its arguments into the bit fields of one
integer (a packing: each field's argument, mask and shift), and the error list
of ZeltoErrors.h with every code and location.
The Python package, the sweep's export table, the toolbox, the reference's
check, the export checks, the do-nothing platform and the C++ layer are all
made from it; nothing else reads a header.

A line the reader has no rule for stops it with a message naming the header
and the line: a new declaration cannot be left out, or read wrongly, silently.
"""

from __future__ import annotations

import argparse
import json
import pathlib
import re
import sys
from typing import Any, NoReturn

# Every header of the model: its path from the project root, the macro its
# exports carry with the library that exports them, and whether its comments
# carry the parameter markers that give every parameter its kind.
HEADERS: list[dict[str, Any]] = [
    {"path": "include/ZeltoErrors.h", "apis": {}, "markers": False},
    {"path": "include/ZeltoC.h", "apis": {"ZELTO_API": "zelto"}, "markers": True},
    {"path": "include/ErrorTags.h", "apis": {"ERRORTAGS_API": "errortags"}, "markers": True},
    {"path": "platform/include/QelPlatform.h",
     "apis": {"QEL_API": "sys", "QEL_CMPLR_API": "cmplr", "QEL_UTIL_API": "util"},
     "markers": False},
    {"path": "simulator/include/QelSim.h", "apis": {"QEL_API": "sys", "QEL_CMPLR_API": "cmplr", "QEL_UTIL_API": "util"},
     "markers": False},
    {"path": "simulator/include/QelSimMachine.h", "apis": {}, "markers": False},
    # The stand-in MATLAB host's headers and the gateways' handle registry: only
    # their exports' names, for the export checks.
    {"path": "matlab/ZeltoMex.h", "apis": {"ZELTO_MEX_API": "zeltomex"}, "names_only": True},
    {"path": "mexhost/include/matrix.h", "apis": {"MX_API": "mx"}, "names_only": True},
    {"path": "mexhost/mx_host.h", "apis": {"MX_API": "mx"}, "names_only": True},
    {"path": "mexhost/include/mex.h", "apis": {"MEX_API": "mex"}, "names_only": True},
    {"path": "mexhost/include/MexHost.h", "apis": {"MEX_API": "mex"}, "names_only": True},
]

# C integer types with their ranges; the headers' integer typedefs resolve to these.
INTEGERS: dict[str, tuple[int, int]] = {
    "int8_t": (-(2**7), 2**7 - 1),
    "int16_t": (-(2**15), 2**15 - 1),
    "int32_t": (-(2**31), 2**31 - 1),
    "int64_t": (-(2**63), 2**63 - 1),
    "uint8_t": (0, 2**8 - 1),
    "uint16_t": (0, 2**16 - 1),
    "uint32_t": (0, 2**32 - 1),
    "uint64_t": (0, 2**64 - 1),
    "uintptr_t": (0, 2**64 - 1),
    "size_t": (0, 2**64 - 1),
}
FLOATING = {"double", "float"}


class HeaderError(Exception):
    """A line of a header the reader has no rule for."""


def fail(where: str, message: str) -> NoReturn:
    raise HeaderError(f"{where}: {message}")


def evaluate(expression: str, where: str) -> int:
    """The value of an enumerator's constant expression (numbers, + - * | << and parentheses)."""
    text = expression.strip()
    if not re.fullmatch(r"[0-9A-Fa-fxXuU+\-*|<>() ]+", text):
        fail(where, f"cannot evaluate the constant '{expression}'")
    text = re.sub(r"(?<=[0-9A-Fa-f])[uU]\b", "", text)
    try:
        value = eval(text, {"__builtins__": {}}, {})  # only digits and operators reach here
    except SyntaxError:
        fail(where, f"cannot evaluate the constant '{expression}'")
    if not isinstance(value, int):
        fail(where, f"the constant '{expression}' is no integer")
    return value


def statements(text: str, name: str) -> list[tuple[str, str, int, str, int]]:
    """The declarations of a header: (declaration, comment right above it, line,
    section, the comment's first line or 0).

    Preprocessor lines are dropped (the headers define only macros and include
    guards with them), and so are the lines of a block only C++ compiles and
    the layout checks, which are compile-time facts. Lines keep their numbers.
    """
    kept: list[str] = []
    cplusplus: list[bool] = []  # one entry per open #if: whether it is C++-only
    continued = False
    for number, line in enumerate(text.split("\n"), 1):
        stripped = line.strip()
        if continued:
            continued = stripped.endswith("\\")
            kept.append("")
            continue
        if stripped.startswith("#"):
            continued = stripped.endswith("\\")
            directive = stripped[1:].strip()
            if directive.startswith("if"):
                cplusplus.append(directive in ("ifdef __cplusplus", "if defined(__cplusplus)"))
            elif directive.startswith("else") or directive.startswith("elif"):
                if cplusplus and cplusplus[-1]:
                    cplusplus[-1] = False  # the other branch is plain C
            elif directive.startswith("endif"):
                if not cplusplus:
                    fail(f"{name}:{number}", "#endif without #if")
                cplusplus.pop()
            kept.append("")
            continue
        if any(cplusplus) or stripped.startswith("ZELTO_LAYOUT_CHECK("):
            kept.append("")
            continue
        kept.append(line)
    body = "\n".join(kept)

    result: list[tuple[str, str, int, str, int]] = []
    comment = ""
    comment_line = 0
    section = ""
    position = 0
    token = re.compile(r"\s*(/\*.*?\*/|[^;{}/]*(?:\{[^{}]*\}[^;{}/]*)?;)", re.S)
    while position < len(body):
        if not body[position:].strip():
            break
        match = token.match(body, position)
        if not match:
            start = position + len(body[position:]) - len(body[position:].lstrip())
            line = body.count("\n", 0, start) + 1
            rest = body[start:].split("\n")[0]
            fail(f"{name}:{line}", f"cannot read the declaration starting '{rest}'")
        item = match.group(1)
        line = body.count("\n", 0, match.start(1)) + 1
        position = match.end()
        if item.startswith("/*"):
            title = re.fullmatch(r"/\* ---- (.+?) -*\s*\*/", item, re.S)
            if title:
                section = comment_text("/*" + title.group(1) + "*/")
                comment = ""
            else:
                comment = item
                comment_line = line
            continue
        declaration = re.sub(r"/\*.*?\*/", " ", item, flags=re.S)
        declaration = " ".join(declaration.removesuffix(";").split())
        result.append((declaration, comment, line, section, comment_line if comment else 0))
        comment = ""
    return result


def comment_text(comment: str) -> str:
    """A comment's words on one line, without its delimiters and leading stars."""
    text = comment.removeprefix("/*").removesuffix("*/")
    text = re.sub(r"\n\s*\* ?", " ", text)
    return " ".join(text.split())


def parse_members(body: str, where: str) -> list[dict[str, Any]]:
    members: list[dict[str, Any]] = []
    body = re.sub(r"/\*.*?\*/", " ", body, flags=re.S)
    for part in body.split(","):
        part = " ".join(part.split())
        if not part:
            continue
        match = re.fullmatch(r"([A-Za-z_][A-Za-z0-9_]*) = (.+)", part)
        if not match:
            fail(where, f"cannot read the enumerator '{part}' (each needs an explicit value)")
        members.append({"name": match.group(1), "value": evaluate(match.group(2), where)})
    if not members:
        fail(where, "enumeration without values")
    return members


def parse_fields(body: str, where: str) -> list[dict[str, Any]]:
    fields: list[dict[str, Any]] = []
    for part in body.split(";"):
        part = " ".join(part.split())
        if not part:
            continue
        if match := re.fullmatch(r"(\w+) \(\*(\w+)\)\(([^()]*)\)", part):
            fields.append({"type": "function", "name": match.group(2), "length": None,
                           "declaration": part})
            continue
        match = re.fullmatch(
            r"((?:const )?[A-Za-z_][A-Za-z0-9_]*\*?) ([A-Za-z_][A-Za-z0-9_]*)(?:\[([0-9]+)\])?",
            part)
        if not match:
            fail(where, f"cannot read the field '{part}'")
        length = int(match.group(3)) if match.group(3) else None
        fields.append({"type": match.group(1), "name": match.group(2), "length": length})
    return fields


def read_export(signature: str, where: str) -> tuple[str, str, list[dict[str, Any]]]:
    signature = re.sub(r"\( | \)", lambda m: m.group(0).strip(), signature)
    match = re.fullmatch(r"([A-Za-z_][A-Za-z0-9_]*) ([A-Za-z_][A-Za-z0-9_]*)\(([^()]*)\)",
                         signature)
    if not match:
        fail(where, f"cannot read the export '{signature}'")
    result, name, parameter_text = match.groups()
    parameters: list[dict[str, Any]] = []
    if parameter_text != "void":
        for text in parameter_text.split(", "):
            found = re.fullmatch(
                r"(const )?([A-Za-z_][A-Za-z0-9_]*)( ?\*)? ?([A-Za-z_][A-Za-z0-9_]*)", text)
            if not found:
                fail(where, f"{name}: cannot read the parameter '{text}'")
            const, base, star, pname = found.groups()
            parameters.append({
                "name": pname,
                "type": (const or "") + base + ("*" if star else ""),
                "base": base,
                "pointer": bool(star),
                "const": bool(const),
            })
    return result, name, parameters


def markers(comment: str, where: str) -> tuple[list[str], list[str], dict[str, dict[str, Any]]]:
    """The comment's markers: written parameters, nullable ones, and array lengths.

    [out: a, b]                    a and b are written by the function;
    [out: a, may be NULL]          ... and may be left null;
    [a may be NULL]                an input that may be null;
    [a, b: count elements]         arrays of count (or p * q) elements;
    [a: one per axis of axes]      arrays of one element per set bit of a mask;
    [a: NAME bytes]                a text buffer of a size the header defines.
    """
    written: list[str] = []
    nullable: list[str] = []
    lengths: dict[str, dict[str, Any]] = {}
    for marker in re.findall(r"\[([^\[\]]*)\]", comment):
        if marker.startswith("out:"):
            words = [w.strip() for w in marker[4:].split(",")]
            names = [w for w in words if w != "may be NULL"]
            written += names
            if "may be NULL" in words:
                nullable += names
            continue
        match = re.fullmatch(r"([A-Za-z0-9_]+) may be NULL", marker)
        if match:
            nullable.append(match.group(1))
            continue
        match = re.fullmatch(r"([A-Za-z0-9_, ]+): (.+)", marker)
        if not match:
            continue  # other bracketed text of a comment
        names = [n.strip() for n in match.group(1).split(",")]
        rule = match.group(2)
        if found := re.fullmatch(r"one per axis of ([A-Za-z0-9_]+)", rule):
            length: dict[str, Any] = {"per_axis_of": found.group(1)}
        elif found := re.fullmatch(r"([A-Za-z0-9_]+)(?: \* ([A-Za-z0-9_]+))? elements", rule):
            length = {"elements": [n for n in found.groups() if n]}
        elif found := re.fullmatch(r"([A-Z][A-Z0-9_]*) bytes", rule):
            length = {"bytes": found.group(1)}
        else:
            fail(where, f"no rule for the marker '[{marker}]'")
        for n in names:
            lengths[n] = length
    return written, nullable, lengths


class Model:
    def __init__(self) -> None:
        self.headers: list[dict[str, Any]] = []
        self.aliases: dict[str, dict[str, Any]] = {}  # typedef -> its integer type
        self.handles: dict[str, dict[str, Any]] = {}  # typedef -> struct tag
        self.enums: list[dict[str, Any]] = []
        self.records: list[dict[str, Any]] = []
        self.callbacks: dict[str, dict[str, Any]] = {}
        self.defines: list[dict[str, Any]] = []
        self.packings: list[dict[str, Any]] = []
        self.exports: list[dict[str, Any]] = []
        self.errors: list[dict[str, Any]] = []

    def resolve(self, base: str) -> str:
        return self.aliases[base]["type"] if base in self.aliases else base

    def as_json(self) -> dict[str, Any]:
        return {
            "headers": self.headers,
            "aliases": self.aliases,
            "handles": self.handles,
            "enums": self.enums,
            "records": self.records,
            "callbacks": self.callbacks,
            "defines": self.defines,
            "packings": self.packings,
            "integers": {name: list(bounds) for name, bounds in INTEGERS.items()},
            "exports": self.exports,
            "errors": self.errors,
        }


def read_defines(text: str, name: str, model: Model) -> None:
    """The numeric constants: '#define NAME <integer or decimal number>'."""
    for number, line in enumerate(text.split("\n"), 1):
        match = re.fullmatch(r"#define ([A-Z][A-Z0-9_]*) (-?[0-9]+(?:\.[0-9]+)?)", line.strip())
        if match:
            value = match.group(2)
            model.defines.append({"name": match.group(1), "header": name, "line": number,
                                  "value": float(value) if "." in value else int(value)})


# One field of a packing: "((uint32_t)(arg)&MASKu)", shifted as "(... << SHIFT)".
PACKED_FIELD = re.compile(r"(\()?\(\(uint32_t\)\(([a-z][a-z0-9_]*)\)&(0x[0-9A-Fa-f]+|[0-9]+)u?\)"
                          r"(?:<<([0-9]+)\))?")


def read_packings(text: str, name: str, model: Model) -> None:
    """The macros that pack their arguments into one integer's bit fields:
    '#define NAME(a, b) ((int32_t)((((uint32_t)(a)&0xFFu) << 24) | ((uint32_t)(b)&0xFFFFFFu)))'.
    Other function-like macros (ZELTO_ENUM_TYPE, ZELTO_ERROR) are not read."""
    lines = text.split("\n")
    number = 0
    while number < len(lines):
        first = number + 1
        line = lines[number].strip()
        number += 1
        while line.endswith("\\") and number < len(lines):
            line = line[:-1] + " " + lines[number].strip()
            number += 1
        match = re.fullmatch(r"#define ([A-Z][A-Z0-9_]*)\(([a-z][a-z0-9_, ]*)\)\s*(.*)", line)
        if not match:
            continue
        parameters = [p.strip() for p in match.group(2).split(",")]
        body = re.sub(r"\s+", "", match.group(3))
        cast = re.fullmatch(r"\(\((u?int32_t)\)\((.*)\)\)", body)
        if not cast:
            continue
        fields = []
        for term in cast.group(2).split("|"):
            field = PACKED_FIELD.fullmatch(term)
            if not field or bool(field.group(1)) != bool(field.group(4)):
                break
            fields.append({"parameter": field.group(2), "mask": int(field.group(3), 0),
                           "shift": int(field.group(4) or 0)})
        else:
            if sorted(f["parameter"] for f in fields) != sorted(parameters):
                fail(f"{name}:{first}", f"{match.group(1)} packs other arguments than it takes")
            model.packings.append({"name": match.group(1), "header": name, "line": first,
                                   "parameters": parameters, "result": cast.group(1),
                                   "fields": fields})


def read_header(text: str, name: str, apis: dict[str, str], marked: bool, model: Model) -> None:
    read_defines(text, name, model)
    read_packings(text, name, model)
    for declaration, comment, line, section, comment_line in statements(text, name):
        where = f"{name}:{line}"
        api = declaration.split(" ", 1)[0]
        if api in apis:
            result, function, parameters = read_export(declaration[len(api) + 1:], where)
            export = {
                "name": function, "result": result, "parameters": parameters,
                "header": name, "api": api, "library": apis[api], "line": line,
                "section": section, "comment": comment_text(comment),
                "comment_line": comment_line,
                "declaration": declaration[len(api) + 1:],
            }
            if marked:
                classify(export, model, where)
            model.exports.append(export)
            continue
        if match := re.fullmatch(r"typedef struct ([A-Za-z0-9_]+) ?\* ?([A-Za-z0-9_]+)",
                                 declaration):
            model.handles[match.group(2)] = {"tag": match.group(1), "header": name,
                                              "line": line, "comment": comment_text(comment)}
            continue
        if match := re.fullmatch(r"typedef ([a-z0-9_]+|[A-Z][A-Za-z0-9_]*) ([A-Za-z0-9_]+)",
                                 declaration):
            base = model.resolve(match.group(1))
            if base not in INTEGERS:
                fail(where, f"an alias of '{match.group(1)}', which is no integer type")
            model.aliases[match.group(2)] = {"type": base, "header": name, "line": line,
                                              "comment": comment_text(comment)}
            continue
        if match := re.fullmatch(r"typedef enum (\w+) ZELTO_ENUM_TYPE\((\w+)\) \{(.*)\} (\w+)",
                                 declaration):
            enum, underlying, body, alias = match.groups()
            if alias != enum or underlying not in INTEGERS:
                fail(where, "an enumeration needs one name and an integer type")
            model.enums.append({"name": enum, "underlying": underlying, "flag": False,
                                "typed": True, "header": name, "line": line,
                                "comment": comment_text(comment),
                                "members": parse_members(body, where)})
            continue
        if match := re.fullmatch(r"enum (\w+) \{(.*)\}", declaration):
            model.enums.append({"name": match.group(1), "underlying": "int32_t", "flag": False,
                                "typed": False, "header": name, "line": line,
                                "comment": comment_text(comment),
                                "members": parse_members(match.group(2), where)})
            continue
        if match := re.fullmatch(r"enum \{(.*)\}", declaration):
            word = re.fullmatch(r"/\* Bits of the ([A-Za-z0-9_]+) word\. \*/", comment.strip())
            if not word:
                fail(where, "an unnamed enumeration must follow a "
                     "'/* Bits of the <Word> word. */' comment")
            model.enums.append({"name": word.group(1), "underlying": "int32_t", "flag": True,
                                "typed": False, "header": name, "line": line,
                                "comment": comment_text(comment),
                                "members": parse_members(match.group(1), where)})
            continue
        if match := re.fullmatch(r"typedef struct (\w+) \{(.*)\} (\w+)", declaration):
            record, body, alias = match.groups()
            if alias != record:
                fail(where, "a record needs one name")
            model.records.append({"name": record, "header": name, "line": line,
                                  "comment": comment_text(comment),
                                  "fields": parse_fields(body, where),
                                  "declaration": declaration})
            continue
        if match := re.fullmatch(r"typedef (\w+) \(\*(\w+)\)\(([^()]*)\)", declaration):
            _, _, parameters = read_export(f"{match.group(1)} {match.group(2)}({match.group(3)})",
                                           where)
            model.callbacks[match.group(2)] = {"result": match.group(1), "parameters": parameters,
                                               "header": name, "line": line,
                                               "declaration": declaration}
            continue
        fail(where, f"no rule for the declaration '{declaration[:80]}'")


def classify(export: dict[str, Any], model: Model, where: str) -> None:
    """Gives every parameter of a marked export its kind, or stops at one no rule covers.

    Kinds: "value", "handle", "enum", "record", "record_pointer", "text", "array"
    (inputs); "out", "out_text", "out_enum", "out_record", "out_handle",
    "out_array", "out_record_array" (outputs); "text_size" and "record_size"
    (the size of the text or record before or after them, which the caller
    does not give).
    """
    name = export["name"]
    written, nullable, lengths = markers(export["comment"], where)
    export["markers"] = {"written": written, "nullable": nullable, "lengths": lengths}
    enums = {e["name"] for e in model.enums if not e["flag"]}
    records = {r["name"] for r in model.records}
    parameters = export["parameters"]
    names = [p["name"] for p in parameters]
    for marked in written + nullable + list(lengths):
        if marked not in names:
            fail(where, f"{name}: its comment names '{marked}', which is no parameter")
    used_as_count: set[str] = set()
    for length in lengths.values():
        used_as_count.update(length.get("elements", []))
        if "per_axis_of" in length:
            used_as_count.add(length["per_axis_of"])
    for p in parameters:
        p.setdefault("kind", "")
    for index, p in enumerate(parameters):
        p["nullable"] = p["name"] in nullable
        base = model.resolve(p["base"])
        at = f"{name}: parameter '{p['type']} {p['name']}'"
        if not p["pointer"]:
            if p["kind"]:
                continue  # the size of a buffer or record before it
            if p["base"] in model.handles:
                p["kind"] = "handle"
            elif p["base"] in enums:
                p["kind"] = "enum"
            elif p["base"] in records:
                p["kind"] = "record"
            elif base in INTEGERS or base in FLOATING:
                p["kind"] = "value"
            else:
                fail(where, f"{at}: no rule for this type")
            if p["nullable"] and p["kind"] != "handle":
                fail(where, f"{at}: only pointers may be NULL")
            continue
        if p["const"]:
            if p["base"] == "char":
                p["kind"] = "text"
            elif p["base"] in records:
                p["kind"] = "record_pointer"
            elif base in INTEGERS or base in FLOATING:
                if p["name"] not in lengths:
                    fail(where, f"{at}: an input array needs a length marker ([{p['name']}: ...])")
                p["kind"] = "array"
                p["length"] = lengths[p["name"]]
            else:
                fail(where, f"{at}: no rule for this type")
            continue
        if p["name"] not in written:
            fail(where, f"{at}: the function writes through it, but its comment does not name "
                 "it in [out: ...]")
        if p["base"] == "char":
            p["kind"] = "out_text"
            # The buffer's size: the header's NAME when a marker names it (a size
            # parameter then passes it), else the layer's text capacity.
            size = [q for q in parameters if q["name"] == "size" and not q["pointer"]]
            if len(size) == 1:
                size[0]["kind"] = "text_size"
            if p["name"] in lengths:
                if "bytes" not in lengths[p["name"]]:
                    fail(where, f"{at}: a text output's length is a size in bytes")
                p["length"] = lengths[p["name"]]
            elif len(size) == 1:
                p["length"] = {"size": "size"}
            else:
                fail(where, f"{at}: a text output needs a size parameter or a "
                     f"[{p['name']}: NAME bytes] marker")
        elif p["name"] in lengths:
            if p["base"] in records:
                p["kind"] = "out_record_array"
            elif base in INTEGERS or base in FLOATING:
                p["kind"] = "out_array"
            else:
                fail(where, f"{at}: no rule for an array of this type")
            p["length"] = lengths[p["name"]]
        elif p["base"] in model.handles:
            p["kind"] = "out_handle"
        elif p["base"] in enums:
            p["kind"] = "out_enum"
        elif p["base"] in records:
            p["kind"] = "out_record"
            following = parameters[index + 1:index + 2]
            if following and following[0]["name"] == "size":
                following[0]["kind"] = "record_size"
        elif base in INTEGERS or base in FLOATING:
            p["kind"] = "out"
        else:
            fail(where, f"{at}: no rule for this type")
    for p in parameters:
        if p["kind"] == "value" and p["name"] in lengths:
            fail(where, f"{name}: '{p['name']}' has a length marker but is no pointer")
        if p["kind"] == "" or (p["kind"] == "value" and p["name"] == "size" and any(
                q["kind"] == "out_text" for q in parameters)):
            fail(where, f"{name}: parameter '{p['name']}' left without a rule")
    counts = [p for p in parameters if p["kind"] == "value" and p["name"] not in used_as_count
              and re.fullmatch(r"count|[a-z]+Count", p["name"])]
    arrays = [p for p in parameters if p["kind"] in ("array", "out_array", "out_record_array")]
    if counts and (arrays or any(p["pointer"] and p["kind"] in ("out", "out_record")
                                 for p in parameters)):
        fail(where, f"{name}: '{counts[0]['name']}' looks like an element count that no length "
             "marker uses")


def read_errors(text: str, name: str, model: Model) -> None:
    """The rows of ZELTO_ERROR_LIST: each code with its locations."""
    lines = text.split("\n")
    start = next((i for i, line in enumerate(lines)
                  if line.startswith("#define ZELTO_ERROR_LIST(CODE, LOCATION, RESERVED)")), None)
    if start is None:
        fail(name, "no ZELTO_ERROR_LIST")
    number = start + 1
    while lines[number - 1].rstrip().endswith("\\"):
        row = lines[number].strip().removesuffix("\\").strip()
        number += 1
        where = f"{name}:{number}"
        if not row:
            continue
        if found := re.fullmatch(r"CODE\(([0-9]+), ([A-Za-z0-9_]+)\)", row):
            code = int(found.group(1))
            if model.errors and model.errors[-1]["code"] >= code:
                fail(where, f"the code {code} does not ascend")
            model.errors.append({"code": code, "name": found.group(2), "line": number,
                                 "locations": []})
        elif found := re.fullmatch(r"(LOCATION|RESERVED)\(([0-9]+), ([0-9]+), ([A-Za-z0-9_]+), "
                                   r"([A-Za-z0-9_]+)\)", row):
            kind, code, location, error, location_name = found.groups()
            if not model.errors or (model.errors[-1]["code"], model.errors[-1]["name"]) != (
                    int(code), error):
                fail(where, f"the row '{row}' does not follow its code")
            if int(location) != len(model.errors[-1]["locations"]):
                fail(where, f"the location {location} leaves a gap")
            model.errors[-1]["locations"].append({"location": int(location),
                                                  "name": location_name,
                                                  "reserved": kind == "RESERVED"})
        else:
            fail(where, f"cannot read the error row '{row}'")
    if not model.errors:
        fail(name, "ZELTO_ERROR_LIST is empty")


def read_names(text: str, name: str, apis: dict[str, str], model: Model) -> None:
    """The exports of a header read for their names only: the word before the
    first parenthesis of each declaration that starts a line with its macro."""
    for number, line in enumerate(text.split("\n"), 1):
        api = line.split(" ", 1)[0]
        if api not in apis:
            continue
        match = re.match(r"[^(;]*?([A-Za-z_][A-Za-z0-9_]*)\s*\(", line)
        if not match:
            fail(f"{name}:{number}", "no function name before the first parenthesis")
        model.exports.append({"name": match.group(1), "header": name, "api": api,
                              "library": apis[api], "line": number, "names_only": True})


def cmake_text(model: Model) -> str:
    """The model's CMake form, for the build's own scripts, which cannot read JSON fast:
    ZELTO_INTERFACE_EXPORTS_<header>_<macro> (the names in the header's order),
    ZELTO_INTERFACE_DECLARATION_<export> (result, name and parameters, on one line),
    ZELTO_INTERFACE_ENUM_<enumeration> ("Member=value" items),
    ZELTO_INTERFACE_DEFINE_<name> (the value of a numeric constant),
    ZELTO_INTERFACE_ERROR_CODES ("code=Name" items) and
    ZELTO_INTERFACE_ERROR_LOCATIONS_<code> (the location names, from 0)."""
    def quoted(text: str) -> str:
        return "[==[" + text + "]==]"

    lines = ["# Generated by cmake/interface/read_headers.py from the public headers; "
             "do not edit."]
    lists: dict[str, list[str]] = {}
    for header in model.headers:
        for api in header["apis"]:
            lists[f"ZELTO_INTERFACE_EXPORTS_{header['name']}_{api}"] = []
    for export in model.exports:
        lists[f"ZELTO_INTERFACE_EXPORTS_{export['header']}_{export['api']}"].append(
            export["name"])
    for variable, names in lists.items():
        lines.append(f"set({variable} {' '.join(names)})")
    for export in model.exports:
        if export.get("names_only"):
            continue
        parameters = ", ".join(f"{q['type']} {q['name']}" for q in export["parameters"])
        text = f"{export['result']} {export['name']}({parameters or 'void'})"
        lines.append(f"set(ZELTO_INTERFACE_DECLARATION_{export['name']} {quoted(text)})")
    for enum in model.enums:
        members = ";".join(f"{m['name']}={m['value']}" for m in enum["members"])
        lines.append(f"set(ZELTO_INTERFACE_ENUM_{enum['name']} {quoted(members)})")
    for define in model.defines:
        lines.append(f"set(ZELTO_INTERFACE_DEFINE_{define['name']} {define['value']})")
    codes = ";".join(f"{e['code']}={e['name']}" for e in model.errors)
    lines.append(f"set(ZELTO_INTERFACE_ERROR_CODES {quoted(codes)})")
    for error in model.errors:
        names = ";".join(location["name"] for location in error["locations"])
        lines.append(f"set(ZELTO_INTERFACE_ERROR_LOCATIONS_{error['code']} {quoted(names)})")
    return "\n".join(lines) + "\n"


def read_all(source: pathlib.Path, headers: list[dict[str, Any]] | None = None) -> Model:
    model = Model()
    for header in headers or HEADERS:
        path = source / header["path"]
        name = path.name
        text = path.read_text()
        model.headers.append({"name": name, "path": header["path"], "apis": header["apis"],
                              "markers": header.get("markers", False),
                              "names_only": header.get("names_only", False)})
        if header.get("names_only"):
            read_names(text, name, header["apis"], model)
            continue
        if name == "ZeltoErrors.h":
            read_errors(text, name, model)
            read_defines(text, name, model)
            continue
        read_header(text, name, header["apis"], header.get("markers", False), model)
        expected = sum(len(re.findall(rf"^{api} ", text, re.M)) for api in header["apis"])
        found = sum(1 for e in model.exports if e["header"] == name)
        if expected != found:
            fail(name, f"declares {expected} exports, {found} were read")
    return model


def strip_comment(path: pathlib.Path, export: str) -> None:
    """Blanks the comment above an export in a copy of a header, keeping the
    lines' numbers: the reference's check shows it catches an undescribed export."""
    header = next(h for h in HEADERS if pathlib.Path(h["path"]).name == path.name)
    model = Model()
    text = path.read_text()
    read_header(text, path.name, header["apis"], False, model)
    found = next((e for e in model.exports if e["name"] == export), None)
    if found is None:
        fail(path.name, f"no export {export}")
    if not found["comment_line"]:
        fail(f"{path.name}:{found['line']}", f"{export} has no comment to strip")
    lines = text.split("\n")
    for number in range(found["comment_line"], found["line"]):
        lines[number - 1] = ""
    path.write_text("\n".join(lines))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source", type=pathlib.Path)
    parser.add_argument("--out", type=pathlib.Path)
    parser.add_argument("--cmake-out", type=pathlib.Path,
                        help="also writes the model's CMake form (cmake_text) there")
    parser.add_argument("--list-headers", action="store_true",
                        help="prints the headers read, one a line, and reads none")
    parser.add_argument("--strip-comment", nargs=2, metavar=("EXPORT", "HEADER"),
                        help="blanks the comment of EXPORT in the copy HEADER of a header, "
                        "and does nothing else")
    args = parser.parse_args()
    if args.strip_comment:
        try:
            strip_comment(pathlib.Path(args.strip_comment[1]), args.strip_comment[0])
        except HeaderError as error:
            print(f"cmake/interface/read_headers.py: {error}", file=sys.stderr)
            return 1
        return 0
    if args.list_headers:
        print("\n".join(str(args.source / h["path"]) for h in HEADERS))
        return 0
    if args.source is None or args.out is None:
        parser.error("--source and --out are needed")
    try:
        model = read_all(args.source)
    except HeaderError as error:
        print(f"cmake/interface/read_headers.py: {error}", file=sys.stderr)
        return 1
    write(args.out, json.dumps(model.as_json(), indent=1) + "\n")
    if args.cmake_out:
        write(args.cmake_out, cmake_text(model))
    return 0


def write(path: pathlib.Path, text: str) -> None:
    """Writes only a changed file, so that what depends on it is not remade for nothing."""
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


if __name__ == "__main__":
    sys.exit(main())
