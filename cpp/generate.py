"""Writes zelto::capi, one C++ function per export, from the model of the headers.

    generate.py --model <build>/generated/interface.json --out <include folder>

writes <include folder>/zelto/capi.hpp and zelto/machine.hpp (the simulated
controller's status items and parameters as scoped enumerations).

Every export of ZeltoC.h and ErrorTags.h becomes zelto::capi::<C name> by the
rules the Python package's capi follows, from the kinds the model gives each
parameter: outputs are returned (one as a value, several as a small struct
named <C name>Result), input arrays are spans whose length the header's
markers give and the call checks, output arrays vectors and output texts
strings, enumerations stay the header's enum types, and a result of 0 throws
the thread's last error as zelto::Error. Each function has a no-throw form
that takes a std::error_code& last and is noexcept. An output the header lets
the caller leave null is a std::optional, asked for by a bool of its name.
A kind the rules have no conversion for stops the generator.
"""

from __future__ import annotations

import argparse
import json
import pathlib
import re
import sys
from typing import Any

KEYWORDS = {"and", "auto", "bool", "char", "class", "default", "delete", "do", "double",
            "enum", "float", "int", "long", "new", "not", "operator", "or", "private",
            "public", "register", "short", "signed", "template", "this", "union",
            "unsigned", "virtual", "xor"}


class RuleError(Exception):
    pass


def ident(name: str) -> str:
    return name + "_" if name in KEYWORDS else name


def count_expression(length: dict[str, Any]) -> str:
    """A length marker as a C++ expression of the call's parameters (a uint64_t)."""
    if "per_axis_of" in length:
        return f"uint64_t{{detail::bitCount({ident(length['per_axis_of'])})}}"
    if "elements" in length:
        return " * ".join(f"uint64_t{{{ident(n)}}}" for n in length["elements"])
    if "bytes" in length:
        return str(length["bytes"])
    if "size" in length:
        return "detail::kTextCapacity"
    raise RuleError(f"no rule for the length {length}")


def output_type(p: dict[str, Any]) -> str:
    kind, base = p["kind"], p["base"]
    if kind == "out_text":
        kind_type = "std::string"
    elif kind in ("out_array", "out_record_array"):
        kind_type = f"std::vector<{base}>"
    elif kind in ("out", "out_enum", "out_record", "out_handle"):
        kind_type = base
    else:
        raise RuleError(f"no output type for kind {kind}")
    return f"std::optional<{kind_type}>" if p["nullable"] else kind_type


def input_type(p: dict[str, Any]) -> str:
    kind = p["kind"]
    if kind in ("value", "handle", "enum"):
        return p["type"]
    if kind == "record":
        return f"const {p['base']}&"
    if kind == "record_pointer":
        return f"const {p['base']}*"
    if kind == "text":
        return "Text"
    if kind == "array":
        return f"span<const {p['base']}>"
    raise RuleError(f"no input type for kind {kind}")


def summary(comment: str) -> str:
    text = re.sub(r" ?\[[^\[\]]*(?::|may be NULL)[^\[\]]*\]", "", comment).strip()
    return text


def comment_lines(text: str, indent: str = "") -> list[str]:
    words = text.replace("*/", "* /").split()
    lines: list[str] = []
    line = ""
    for word in words:
        if line and len(indent) + 3 + len(line) + 1 + len(word) > 100:
            lines.append(f"{indent}// {line}")
            line = word
        else:
            line = f"{line} {word}" if line else word
    if line:
        lines.append(f"{indent}// {line}")
    return lines


def function(export: dict[str, Any]) -> tuple[list[str], str]:
    """The two forms of one export, and the struct of its results when it has several."""
    name = export["name"]
    parameters = export["parameters"]
    inputs = [p for p in parameters if not p["kind"].startswith("out")
              and p["kind"] not in ("text_size", "record_size")]
    outputs = [p for p in parameters if p["kind"].startswith("out")]
    wanted = [p for p in outputs if p["nullable"]]
    results: list[tuple[str, str]] = []
    if export["result"] == "ErrorValue":
        results.append(("ErrorValue", "value"))
    elif export["result"] not in ("int32_t", "void"):
        raise RuleError(f"{name}: no rule for the result {export['result']}")
    results += [(output_type(p), ident(p["name"])) for p in outputs]
    struct = ""
    if not results:
        returns = "void"
    elif len(results) == 1:
        returns = results[0][0]
    else:
        returns = f"{name}Result"
        struct = "\n".join([f"struct {returns} {{"] + [f"  {t} {n};" for t, n in results]
                           + ["};", ""])

    signature = [f"{input_type(p)} {ident(p['name'])}" for p in inputs]
    signature += [f"bool {ident(p['name'])}" for p in wanted]
    body: list[str] = [f"  detail::Call call(ec);"]
    # Inputs first: nothing is allocated for a refused call.
    for p in inputs:
        if p["kind"] == "array":
            expected = count_expression(p["length"])
            body += [f"  if (uint64_t{{{ident(p['name'])}.size()}} != {expected}) {{",
                     f"    call.refuseArgument(\"{name}\", \"{p['name']}: the length differs "
                     f"from the count its parameters give\");",
                     "    return" + ("" if returns == "void" else " {}") + ";", "  }"]
    allocating = any(p["kind"] in ("out_text", "out_array", "out_record_array") for p in outputs)
    inner: list[str] = []
    arguments: list[str] = []
    for p in parameters:
        n = ident(p["name"])
        kind = p["kind"]
        local = f"{n}_out"
        if kind == "out_text":
            size = count_expression(p["length"])
            allocation = f"std::string {local}({size}, '\\0');"
            argument = f"{local}.data()"
        elif kind in ("out_array", "out_record_array"):
            count = count_expression(p["length"])
            allocation = f"std::vector<{p['base']}> {local}(static_cast<std::size_t>({count}));"
            argument = f"{local}.data()"
        elif kind.startswith("out"):
            initial = "{}" if kind != "out_handle" else "{nullptr}"
            allocation = f"{p['base']} {local}{initial};"
            argument = f"&{local}"
        else:
            allocation = ""
            if kind == "text_size":
                text = next(q for q in parameters if q["kind"] == "out_text")
                argument = f"static_cast<{p['type']}>({ident(text['name'])}_out.size())"
            elif kind == "record_size":
                record = parameters[parameters.index(p) - 1]
                argument = f"static_cast<{p['type']}>(sizeof({record['base']}))"
            elif kind == "array":
                argument = f"{n}.data()"
            elif kind == "text":
                argument = f"{n}.c_str()"
            elif kind == "record":
                argument = n
            else:
                argument = n
        if allocation:
            if p["nullable"]:
                inner.append(f"  {allocation}")
                argument = f"{n} ? {argument} : nullptr"
            else:
                inner.append(f"  {allocation}")
        arguments.append(argument)
    call = f"::{name}({', '.join(arguments)})"
    fail_return = "return" + ("" if returns == "void" else " {}") + ";"
    if export["result"] == "int32_t":
        inner += [f"  if ({call} == 0) {{", "    call.fail();", f"    {fail_return}", "  }"]
    elif export["result"] == "ErrorValue":
        inner.append(f"  const ErrorValue value_result = {call};")
    else:
        inner.append(f"  {call};")
        inner.append("  (void)call;")
    values: list[str] = []
    if export["result"] == "ErrorValue":
        values.append("value_result")
    for p in outputs:
        n = ident(p["name"])
        local = f"{n}_out"
        if p["kind"] == "out_text":
            value = f"detail::textOut({local})"
        elif p["kind"] in ("out_array", "out_record_array"):
            # A lone result is returned by name, which lets the compiler elide the copy.
            alone = len(outputs) == 1 and export["result"] != "ErrorValue" and not p["nullable"]
            value = local if alone else f"std::move({local})"
        else:
            value = local
        if p["nullable"]:
            value = f"{n} ? {output_type(p)}({value}) : std::nullopt"
        values.append(value)
    if len(values) == 1:
        inner.append(f"  return {values[0]};")
    elif values:
        inner.append(f"  return {returns}{{{', '.join(values)}}};")
    if allocating:
        body += ["  try {"] + ["  " + line for line in inner] + [
            "  } catch (const std::bad_alloc&) {", f"    call.outOfMemory(\"{name}\");",
            f"    {fail_return}", "  }"]
    else:
        body += inner

    lines = comment_lines(summary(export["comment"]))
    ec_parameters = ", ".join(signature + ["std::error_code& ec"])
    lines += [f"inline {returns} {name}({ec_parameters}) noexcept {{"] + body + ["}"]
    throwing = signature[:len(inputs)] + [f"{s} = true" for s in signature[len(inputs):]]
    forwarded = ", ".join([ident(p["name"]) for p in inputs] +
                          [ident(p["name"]) for p in wanted] + ["ec"])
    lines += [f"inline {returns} {name}({', '.join(throwing)}) {{", "  std::error_code ec;"]
    if returns == "void":
        lines += [f"  {name}({forwarded});", "  if (ec) throwLastError();", "}", ""]
    else:
        lines += [f"  {returns} returned = {name}({forwarded});", "  if (ec) throwLastError();",
                  "  return returned;", "}", ""]
    return lines, struct


HEAD = """// Generated by cpp/generate.py from the model of the headers; do not edit.
// zelto::capi: every export of ZeltoC.h and ErrorTags.h as a C++ function of
// the same name. Part of <zelto.hpp>.
#ifndef ZELTO_CAPI_HPP
#define ZELTO_CAPI_HPP

#include <array>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "ErrorTags.h"
#include "ZeltoC.h"
#include "zelto/error.hpp"

namespace zelto {
namespace capi {

// A NUL-terminated text argument: a C string (NULL where the call allows it)
// or a std::string, which must outlive the call.
class Text {
 public:
  Text(const char* text) noexcept : text_(text) {}
  Text(const std::string& text) noexcept : text_(text.c_str()) {}
  const char* c_str() const noexcept { return text_; }

 private:
  const char* text_;
};

"""


def header(model: dict[str, Any]) -> str:
    exports = [e for e in model["exports"] if e["header"] in ("ZeltoC.h", "ErrorTags.h")]
    out = [HEAD]
    names: list[str] = []
    for export in exports:
        lines, struct = function(export)
        if struct:
            out.append(struct)
        out.append("\n".join(lines))
        names.append(export["name"])
    out.append("// The exports of the headers, in their order, each a function above.")
    out.append(f"inline constexpr std::array<std::string_view, {len(names)}> kExports = {{")
    out += [f"    \"{n}\"," for n in names]
    out += ["};", "", "}  // namespace capi", "}  // namespace zelto", "",
            "#endif  // ZELTO_CAPI_HPP", ""]
    return "\n".join(out)


# The simulated controller's numbers (QelSimMachine.h) that the layer names:
# enumeration, prefix of its enumerators, C++ enumeration, enumerators left out.
MACHINE_ENUMS = [
    ("QelSimStatusItem", "QelSimItem_", "StatusItem", {"LastDataItem"}),
    ("QelSimParameterType", "QelSimParameterType_", "ParameterType", set()),
    ("QelSimAxisParameter", "QelSimAxisParameter_", "AxisParameter", set()),
    ("QelSimTaskParameter", "QelSimTaskParameter_", "TaskParameter", set()),
    ("QelSimControllerParameter", "QelSimControllerParameter_", "ControllerParameter", set()),
]


def machine(model: dict[str, Any]) -> str:
    """zelto/machine.hpp: the status items and parameters as scoped enumerations."""
    out = ["// Generated by cpp/generate.py from the model of the headers; do not edit.",
           "// The simulated controller's status items and parameters (QelSimMachine.h).",
           "#ifndef ZELTO_MACHINE_HPP", "#define ZELTO_MACHINE_HPP", "", "#include <cstdint>", "",
           "namespace zelto {", ""]
    for c_name, prefix, name, left_out in MACHINE_ENUMS:
        enum = next((e for e in model["enums"] if e["name"] == c_name), None)
        if enum is None:
            raise RuleError(f"QelSimMachine.h: no enumeration {c_name}")
        out += comment_lines(enum["comment"])
        out.append(f"enum class {name} : uint32_t {{")
        for member in enum["members"]:
            if not member["name"].startswith(prefix):
                raise RuleError(f"{c_name}: {member['name']} does not start with {prefix}")
            if member["name"][len(prefix):] not in left_out:
                out.append(f"  {member['name'][len(prefix):]} = {member['value']},")
        out += ["};", ""]
    out += ["}  // namespace zelto", "", "#endif  // ZELTO_MACHINE_HPP", ""]
    return "\n".join(out)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--model", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True,
                        help="the folder that receives zelto/capi.hpp and zelto/machine.hpp")
    args = parser.parse_args()
    try:
        model = json.loads(args.model.read_text())
        files = {"capi.hpp": header(model), "machine.hpp": machine(model)}
    except RuleError as error:
        print(f"cpp/generate.py: {error}", file=sys.stderr)
        return 1
    folder = args.out / "zelto"
    folder.mkdir(parents=True, exist_ok=True)
    for name, text in files.items():
        path = folder / name
        if not path.exists() or path.read_text() != text:
            path.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
