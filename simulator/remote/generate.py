"""Writes the link to a controller process from the model of the headers.

    generate.py --model <interface.json> --out <folder>

Every function of the system and compiler libraries (QelPlatform.h) and every
test control of the system library (QelSim.h) crosses the link the same way:
the client packs its arguments as MessagePack, the controller process unpacks
them, calls the function and packs what it wrote. This script writes, from the
declarations alone:

  remote_names.h        renames the functions' own definitions in the stand-ins
                        (QelSysConnect -> qelsim_local_QelSysConnect), so that
                        the exported name can choose between the link and them
  remote_front_sys.cpp  the exported functions of the system library
  remote_front_cmplr.cpp  ... and of the compiler library
  remote_dispatch.inc   the controller process's side: one case a function
  remote_calls.inc      the functions' numbers and the link's signature
  remote_records.inc    the packing of records that hold texts, field by field

How each parameter crosses follows from its type and name, by the rules of
KINDS below; a parameter no rule covers stops the script with its name, so a
new declaration cannot cross the link wrongly, silently.
"""

from __future__ import annotations

import argparse
import hashlib
import json
import pathlib
import sys
from typing import Any

# The functions that stay in the calling process: the system library's own
# calls into the compiler and the utilities (instances and hooks it makes for
# its connections), which the controller process makes for itself.
OWN_CALLS = {"QelSimCompilerCreate", "QelSimCompilerDestroy", "QelSimCompilerBuild"}

# The function that closes a connection: the controller process forgets it
# for the client's session, so that a client that dies leaves none open.
CLOSES = {"QelSysDisconnect"}

# The callback wait, which hands a connection the callback raised on a task
# (its second parameter), and the replies, which answer the callback on a task
# (theirs): a client that goes holding one, the controller process answers
# with a failure, so that the program does not wait for ever.
TAKES = {"QelCallbackWait"}
ANSWERS = {"QelCallbackReturnVoid", "QelCallbackReturnDouble", "QelCallbackReturnString"}

# The error message function: the link's own errors are described by the
# client, which alone knows them (the controller process may be gone).
MESSAGES = {"QelNewErrGetMessage"}

# Handles: the controller's objects, sent as their value.
HANDLES = {"QelHandle", "QelCompilerHandle"}

# Parameters naming a file the controller reads: made absolute against the
# client's working folder, since the controller process has its own.
PATHS = {"path"}

# A collection's samples: count samples of as many values as the configuration
# has signals, which only the controller knows; the controller process writes
# into room for the most the controller holds and hands back what was written.
SAMPLES = {"samples"}

# Values of the C types the link carries as numbers.
NUMBERS = {"int8_t", "int16_t", "int32_t", "int64_t", "uint8_t", "uint16_t", "uint32_t",
           "uint64_t", "uintptr_t", "double", "float", "QelErrorValue"}


class GenerateError(Exception):
    """A parameter no rule covers."""


def length_of(function: dict[str, Any], parameter: dict[str, Any]) -> str | None:
    """The value parameter that counts an array's elements, if it has one."""
    values = {p["name"] for p in function["parameters"] if not p["pointer"]}
    singular = parameter["name"][:-1] if parameter["name"].endswith("s") else None
    if singular and f"{singular}Count" in values:
        return f"{singular}Count"
    if singular and "count" in values:
        return "count"
    return None


def size_of(function: dict[str, Any], parameter: dict[str, Any]) -> str | None:
    """The value parameter that gives a text buffer's size: the next one, named size."""
    names = [p["name"] for p in function["parameters"]]
    at = names.index(parameter["name"])
    if at + 1 < len(names):
        following = function["parameters"][at + 1]
        if not following["pointer"] and (following["name"] == "size" or
                                          following["name"] == parameter["name"] + "Size"):
            return following["name"]
    return None


def kind_of(function: dict[str, Any], parameter: dict[str, Any],
            records: dict[str, Any]) -> tuple[str, str | None]:
    """How a parameter crosses: its kind and, for an array or buffer, its length."""
    where = f"{function['name']}({parameter['name']})"
    base, pointer, const = parameter["base"], parameter["pointer"], parameter["const"]
    if not pointer:
        if base in HANDLES:
            return "handle", None
        if base in NUMBERS:
            return "value", None
        if base == "QelParameterFileHandle":
            return "parameter_file", None
        raise GenerateError(f"{where}: no rule for a value of type {base}")
    if parameter["type"].count("*") != 1:
        if base in HANDLES and not const:
            return "out_handle", None
        raise GenerateError(f"{where}: no rule for {parameter['type']}")
    if base == "char":
        if const:
            return ("path" if parameter["name"] in PATHS else "text"), None
        size = size_of(function, parameter)
        if size is None:
            raise GenerateError(f"{where}: a text buffer without its size")
        return "out_text", size
    if base == "void":
        if parameter["name"] == "reserved":
            return "reserved", None
        raise GenerateError(f"{where}: no rule for void*")
    if base in HANDLES and not const:
        return "out_handle", None
    if base not in NUMBERS and base not in records:
        raise GenerateError(f"{where}: no rule for {parameter['type']}")
    if not const and parameter["name"] in SAMPLES:
        return "out_samples", length_of(function, parameter)
    length = length_of(function, parameter)
    texts = base in records and any(f["type"] == "const char*" for f in records[base]["fields"])
    pointers = base in records and any("*" in f["type"] and f["type"] != "const char*"
                                       for f in records[base]["fields"])
    if pointers:
        raise GenerateError(f"{where}: {base} holds pointers the link cannot carry")
    if texts:
        if not const or length is None:
            raise GenerateError(f"{where}: {base} holds texts; only an input array of it crosses")
        return "in_text_records", length
    if const:
        return ("in_array", length) if length else ("in_one", None)
    return ("out_array", length) if length else ("in_out", None)


def cpp_type(parameter: dict[str, Any]) -> str:
    return parameter["type"].replace("const ", "").replace("*", "").strip()


def record_codec(name: str, record: dict[str, Any]) -> str:
    """The packing of a record that holds texts, field by field."""
    pack = []
    unpack = []
    for field in record["fields"]:
        if field["length"] is not None:
            raise GenerateError(f"{name}.{field['name']}: an array field in a record of texts")
        if field["type"] == "const char*":
            pack.append(f"  ::qelsim::remote::PackText(packer, element.{field['name']});")
            unpack.append(f"  element.{field['name']} = texts.Keep(items[{len(unpack)}]);")
        else:
            pack.append(f"  packer.pack(element.{field['name']});")
            unpack.append(
                f"  element.{field['name']} =\n"
                f"      ::qelsim::remote::Number<{field['type']}>(items[{len(unpack)}]);")
    count = len(record["fields"])
    return (f"template <class Packer>\ninline void PackRecord(Packer& packer, const {name}& element) {{\n"
            f"  packer.pack_array({count});\n" + "\n".join(pack) + "\n}\n"
            f"inline void UnpackRecord(const msgpack::object& object, {name}& element,\n"
            f"                         ::qelsim::remote::TextStore& texts) {{\n"
            f"  const msgpack::object* items = ::qelsim::remote::ArrayOf(object, {count});\n"
            + "\n".join(unpack) + "\n}\n")


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--model", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    model = json.loads(pathlib.Path(args.model).read_text())
    records = {r["name"]: r for r in model["records"]}
    functions = [e for e in model["exports"]
                 if e["header"] in ("QelPlatform.h", "QelSim.h") and e["library"] in ("sys", "cmplr")
                 and e["name"] not in OWN_CALLS]
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)

    kinds: dict[str, list[tuple[dict[str, Any], str, str | None]]] = {}
    text_records: set[str] = set()
    try:
        for function in functions:
            row = []
            for parameter in function["parameters"]:
                kind, length = kind_of(function, parameter, records)
                if kind == "in_text_records":
                    text_records.add(parameter["base"])
                row.append((parameter, kind, length))
            kinds[function["name"]] = row
        codecs = "".join(record_codec(name, records[name]) for name in sorted(text_records))
    except GenerateError as error:
        print(f"generate.py: {error}", file=sys.stderr)
        return 1

    signature = hashlib.sha256("\n".join(f["declaration"] for f in functions).encode()).hexdigest()
    header = "// Generated by simulator/remote/generate.py from the model of the headers.\n"

    names = [header, "#pragma once\n#ifndef QELSIM_REMOTE_FRONT\n"]
    for function in functions:
        names.append(f"#define {function['name']} qelsim_local_{function['name']}\n")
    names.append("#endif\n")
    (out / "remote_names.h").write_text("".join(names))

    calls = [header, f'#define QELSIM_REMOTE_SIGNATURE "{signature[:32]}"\n']
    for number, function in enumerate(functions):
        calls.append(f"QELSIM_REMOTE_CALL({number}, {function['name']})\n")
    (out / "remote_calls.inc").write_text("".join(calls))

    for library, macro in (("sys", "QEL_API"), ("cmplr", "QEL_CMPLR_API")):
        body = [header, "#include \"QelSim.h\"\n",
                "#include \"simulator/remote/client.hpp\"\n#include \"simulator/remote/remote_records.inc\"\n\n",
                "extern \"C\" {\n"]
        for number, function in enumerate(functions):
            if function["library"] != library:
                continue
            name, result = function["name"], function["result"]
            declaration = function["declaration"]
            local = declaration.replace(f" {name}(", f" qelsim_local_{name}(", 1)
            body.append(f"{macro} {local};\n")
            params = ", ".join(p["name"] for p in function["parameters"])
            guard = ("QEL_SIM_GUARD" if result == "QelErrorValue" else
                     "QEL_SIM_GUARD_VOID" if result == "void" else "QEL_SIM_GUARD_RETURN(0)")
            body.append(f"{macro} {declaration} try {{\n")
            body.append("  if (::qelsim::remote::Active()) {\n")
            if name in MESSAGES:
                body.append("    if (::qelsim::remote::LinkErrorText(error, buffer, size)) return 0;\n")
            body.append(f"    ::qelsim::remote::Call call({number}, {len(function['parameters'])});\n")
            backs = []
            for parameter, kind, length in kinds[name]:
                p = parameter["name"]
                if kind == "value":
                    body.append(f"    call.Value({p});\n")
                elif kind == "handle":
                    body.append(f"    if (!call.Handle({p})) return call.Failed<{result}>();\n")
                elif kind == "text":
                    body.append(f"    call.Text({p});\n")
                elif kind == "path":
                    body.append(f"    call.Path({p});\n")
                elif kind == "reserved":
                    body.append(f"    static_cast<void>({p});\n    call.Nothing();\n")
                elif kind == "parameter_file":
                    body.append(f"    call.Present({p});\n")
                    backs.append(f"    call.BackParameterFile({p});\n")
                elif kind == "in_one":
                    body.append(f"    call.InOne({p});\n")
                elif kind == "in_array":
                    body.append(f"    if (!call.InArray({p}, {length})) return call.Failed<{result}>();\n")
                elif kind == "in_text_records":
                    body.append(f"    if (!call.InRecords({p}, {length})) return call.Failed<{result}>();\n")
                elif kind == "in_out":
                    body.append(f"    call.InOut({p});\n")
                    backs.append(f"    call.BackOne({p});\n")
                elif kind == "out_handle":
                    body.append(f"    call.Present({p});\n")
                    backs.append(f"    call.BackHandle({p});\n")
                elif kind == "out_text":
                    body.append(f"    call.Present({p});\n")
                    backs.append(f"    call.BackText({p}, {length});\n")
                elif kind == "out_array":
                    body.append(f"    if (!call.OutArray({p}, {length})) return call.Failed<{result}>();\n")
                    backs.append(f"    call.BackArray({p}, {length});\n")
                elif kind == "out_samples":
                    body.append(f"    call.Present({p});\n")
                    backs.append(f"    call.BackArray({p}, UINT64_MAX);\n")
            if result == "void":
                body.append("    if (!call.Send()) return;\n")
                body.extend(backs)
                body.append("    return;\n  }\n")
                body.append(f"  qelsim_local_{name}({params});\n}}\n{guard}\n\n")
            else:
                body.append(f"    if (!call.Send()) return call.Failed<{result}>();\n")
                body.extend(backs)
                body.append(f"    return call.Result<{result}>();\n  }}\n")
                body.append(f"  return qelsim_local_{name}({params});\n}}\n{guard}\n\n")
        body.append("}  // extern \"C\"\n")
        (out / f"remote_front_{library}.cpp").write_text("".join(body))

    (out / "remote_records.inc").write_text(header + "#pragma once\n" + codecs)
    dispatch = [header]
    dispatch.append("inline void DispatchCall(uint32_t number, ::qelsim::remote::Arguments& in,\n"
                    "                     ::qelsim::remote::Results& out) {\n  switch (number) {\n")
    for number, function in enumerate(functions):
        name, result = function["name"], function["result"]
        dispatch.append(f"    case {number}: {{  // {name}\n")
        args = []
        afters = []
        for index, (parameter, kind, length) in enumerate(kinds[name]):
            a = f"a{index}"
            t = cpp_type(parameter)
            ref = {p["name"]: f"a{i}" for i, (p, _, _) in enumerate(kinds[name])}
            if kind == "value":
                dispatch.append(f"      const auto {a} = in.Value<{t}>();\n")
                args.append(a)
            elif kind == "handle":
                dispatch.append(f"      const auto {a} = in.Handle<{t}>();\n")
                args.append(a)
            elif kind in ("text", "path"):
                dispatch.append(f"      const auto {a} = in.Text();\n")
                args.append(f"{a}.get()")
            elif kind == "reserved":
                dispatch.append("      in.Skip();\n")
                args.append("nullptr")
            elif kind == "parameter_file":
                dispatch.append(f"      auto {a} = in.ParameterFile();\n")
                args.append(f"{a}.get()")
                afters.append(f"      out.ParameterFile({a});\n")
            elif kind == "in_one":
                dispatch.append(f"      const auto {a} = in.One<{t}>();\n")
                args.append(f"{a}.get()")
            elif kind == "in_array":
                dispatch.append(f"      const auto {a} = in.Array<{t}>();\n")
                args.append(f"{a}.get()")
            elif kind == "in_text_records":
                dispatch.append(f"      const auto {a} = in.Records<{t}>();\n")
                args.append(f"{a}.get()")
            elif kind == "in_out":
                dispatch.append(f"      auto {a} = in.One<{t}>();\n")
                args.append(f"{a}.get()")
                afters.append(f"      out.One({a});\n")
            elif kind == "out_handle":
                dispatch.append(f"      auto {a} = in.OutOne<{t}>();\n")
                args.append(f"{a}.get()")
                closer = "true" if t == "QelHandle" else "false"
                afters.append(f"      out.Handle({a}, {closer});\n")
            elif kind in ("out_text", "out_array", "out_samples"):
                dispatch.append(f"      auto {a} = in.Out<{'char' if kind == 'out_text' else t}>();\n")
                args.append(f"{a}.get()")
                afters.append(f"      out.Written({a});\n")
        # Room for outputs once every argument (their sizes among them) is read.
        for index, (parameter, kind, length) in enumerate(kinds[name]):
            ref = {p["name"]: f"a{i}" for i, (p, _, _) in enumerate(kinds[name])}
            if kind in ("out_text", "out_array"):
                dispatch.append(f"      a{index}.Make({ref[length]});\n")
            elif kind in ("in_array", "in_text_records"):
                dispatch.append(f"      a{index}.Check({ref[length]});\n")
            elif kind == "out_samples":
                dispatch.append(f"      a{index}.MakeSamples({ref[length]});\n")
        dispatch.append("      in.End();\n")
        # A text buffer's size as its room allows.
        for index, (parameter, kind, length) in enumerate(kinds[name]):
            if kind == "out_text":
                at = [p["name"] for p, _, _ in kinds[name]].index(length)
                args[at] = f"a{index}.Room(a{at})"
        dispatch.append(f"      out.Begin({1 + len(afters)});\n")
        call = f"{name}({', '.join(args)})"
        if result == "void":
            dispatch.append(f"      {call};\n      out.Nothing();\n")
        else:
            dispatch.append(f"      out.Value({call});\n")
        dispatch.extend(afters)
        if name in CLOSES:
            dispatch.append("      out.Closed(a0);\n")
        if name in TAKES:
            dispatch.append("      out.Took(a0, a1);\n")
        if name in ANSWERS:
            dispatch.append("      out.Answered(a0, a1);\n")
        dispatch.append("      return;\n    }\n")
    dispatch.append("    default:\n      throw ::qelsim::remote::Malformed();\n  }\n}\n")
    (out / "remote_dispatch.inc").write_text("".join(dispatch))
    return 0


if __name__ == "__main__":
    sys.exit(main())
