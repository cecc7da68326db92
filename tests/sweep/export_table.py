"""Writes the sweep's export table from the model of the headers:

    export_table.py --model <build>/generated/interface.json --out <export_table.c>

For every export of ZeltoC.h its name, return type and parameters (type,
name, the kind of argument it takes, and for an enumeration the values just
outside its table), and a C caller that passes an argument vector to it.
Callers are C, where an enumeration parameter takes any int. A parameter that
none of the rules below understands stops the build, so that a new export
cannot be left out of the sweep silently.
"""

from __future__ import annotations

import argparse
import json
import pathlib
import re
import sys
from typing import Any

HANDLES = {
    "ZeltoHandle": "SWEEP_CONNECTION",
    "ParameterFileHandle": "SWEEP_PARAMETER_FILE",
    "MachineConfigurationHandle": "SWEEP_MACHINE_CONFIGURATION",
    "DataCollectionConfig": "SWEEP_DATA_COLLECTION_CONFIG",
}
NUMBERS = {"TaskIndex": "SWEEP_TASK", "AxisIndex": "SWEEP_AXIS", "AxisMask": "SWEEP_AXIS_MASK"}
INTEGERS = {"int32_t", "uint32_t", "uint16_t", "uint64_t", "uintptr_t", "size_t", "ErrorValue"}


class TableError(Exception):
    pass


def bounds(enum: dict[str, Any]) -> tuple[int, int, int]:
    """The first value declared, one below the least and one above the greatest."""
    values = [m["value"] for m in enum["members"]]
    return values[0], min(values) - 1, max(values) + 1


def parameter_row(export: dict[str, Any], index: int, p: dict[str, Any],
                  enums: dict[str, dict[str, Any]], named: dict[str, Any] | None,
                  records: set[str]) -> tuple[str, str]:
    name, ctype, pname = export["name"], p["type"], p["name"]
    markers = export["markers"]
    text_buffer = any(q["type"] == "char*" for q in export["parameters"])
    flags = "0"
    first = below = above = 0
    cast = f"({ctype})a[{index}].integer"
    if ctype in HANDLES:
        kind = HANDLES[ctype]
        cast = f"({ctype})a[{index}].pointer"
    elif ctype in NUMBERS:
        kind = NUMBERS[ctype]
    elif ctype in INTEGERS:
        if pname == "size":
            kind = "SWEEP_SIZE"
            if text_buffer:
                flags = "SWEEP_TRY_MAXIMUM"
        elif pname in ("count", "sampleCount", "signalCount"):
            kind = "SWEEP_COUNT"
        elif named and pname in ("value", "mask"):
            kind = "SWEEP_ENUM"
            first, below, above = bounds(named)
        else:
            kind = "SWEEP_INTEGER"
    elif ctype == "double":
        kind = "SWEEP_DOUBLE"
        cast = f"a[{index}].number"
    elif ctype == "float":
        kind = "SWEEP_DOUBLE"
        cast = f"(float)a[{index}].number"
    elif ctype in enums:
        kind = "SWEEP_ENUM"
        first, below, above = bounds(enums[ctype])
    elif ctype in records:
        kind = "SWEEP_RECORD"
        cast = f"*(const {ctype}*)a[{index}].pointer"
    elif ctype == "const char*":
        kind = "SWEEP_TEXT"
        cast = f"({ctype})a[{index}].pointer"
    elif ctype.startswith("const"):
        kind = "SWEEP_IN_ARRAY"
        cast = f"({ctype})a[{index}].pointer"
    elif ctype.endswith("*"):
        if pname not in markers["written"]:
            raise TableError(f"{name} writes through {pname}, which its comment does not name "
                             "in [out: ...]")
        kind = "SWEEP_TEXT_BUFFER" if ctype == "char*" else "SWEEP_OUT"
        cast = f"({ctype})a[{index}].pointer"
    else:
        raise TableError(f"no argument rule for parameter '{ctype} {pname}' of {name}")
    if pname in markers["nullable"]:
        flags += " | SWEEP_MAY_BE_NULL"
    row = f'    {{"{ctype}", "{pname}", {kind}, {flags}, {first}, {below}, {above}}},\n'
    return row, cast


def table(model: dict[str, Any]) -> str:
    enums = {e["name"]: e for e in model["enums"] if e["header"] == "ZeltoC.h" and e["typed"]}
    words = {e["name"]: e for e in model["enums"] if e["header"] == "ZeltoC.h" and e["flag"]}
    records = {r["name"] for r in model["records"] if r["header"] == "ZeltoC.h"}
    callers: list[str] = []
    rows: list[str] = []
    for export in model["exports"]:
        if export["header"] != "ZeltoC.h":
            continue
        name = export["name"]
        # The enumeration a name export's value stands for.
        named = None
        if found := re.fullmatch(r"ZeltoEnum([A-Za-z0-9]+)GetValueName", name):
            # A second name of an export names the values of the first.
            second = re.search(r"Second name of ZeltoEnum([A-Za-z0-9]+)GetValueName",
                               export["comment"])
            named = enums.get((second or found).group(1))
            missing = named is None
        elif found := re.fullmatch(r"ZeltoEnum([A-Za-z0-9]+)GetBitName", name):
            named = words.get(found.group(1))
            missing = named is None
        else:
            missing = False
        if missing:
            raise TableError(f"{name} names values of no enumeration the header declares")
        parameters = export["parameters"]
        if not parameters:
            callers.append(f"static int64_t Call_{name}(const SweepArg* a) {{\n"
                           f"  (void)a;\n  return (int64_t){name}();\n}}\n")
            rows.append(f'    {{"{name}", "{export["result"]}", 0, NULL, Call_{name}}},\n')
            continue
        parameter_rows = []
        arguments = []
        for index, p in enumerate(parameters):
            row, cast = parameter_row(export, index, p, enums, named, records)
            parameter_rows.append(row)
            arguments.append(cast)
        callers.append(f"static const SweepParameter kParameters_{name}[] = {{\n"
                       f"{''.join(parameter_rows)}}};\n"
                       f"static int64_t Call_{name}(const SweepArg* a) {{\n"
                       f"  return (int64_t){name}({', '.join(arguments)});\n}}\n")
        rows.append(f'    {{"{name}", "{export["result"]}", {len(parameters)}, '
                    f"kParameters_{name}, Call_{name}}},\n")
    return ("/* Generated from the model of ZeltoC.h by tests/sweep/export_table.py: every\n"
            " * export, its parameters and a caller. */\n"
            "#include \"tests/sweep/export_table.h\"\n\n"
            f"{''.join(callers)}\n"
            f"const SweepExport kSweepExports[] = {{\n{''.join(rows)}}};\n"
            "const uint32_t kSweepExportCount = sizeof kSweepExports / sizeof kSweepExports[0];\n")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--model", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()
    try:
        text = table(json.loads(args.model.read_text()))
    except TableError as error:
        print(f"tests/sweep/export_table.py: {error}", file=sys.stderr)
        return 1
    if not args.out.exists() or args.out.read_text() != text:
        args.out.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
