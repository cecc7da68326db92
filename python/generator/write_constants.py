"""constants.py: the numeric constants of ZeltoC.h and ErrorTags.h under their C names, and
each macro that packs an identifier as a function (ZELTO_PARAMETER_IDENTIFIER as
parameter_identifier); _integers.py: the ranges of the C integer types the
wrappers check their inputs against."""

from __future__ import annotations

import pathlib

from .files import HEADER, write
from .model import Header, Packing, fail

# A packing macro's prefix, which its Python function goes without.
PREFIXES = ("ZELTO_", "ERRORTAGS_")


def function_name(packing: Packing) -> str:
    prefix = next((p for p in PREFIXES if packing.name.startswith(p)), None)
    if prefix is None:
        fail(f"{packing.name}: a packing macro starts with one of {', '.join(PREFIXES)}")
    return packing.name[len(prefix):].lower()


def packing_function(packing: Packing, header: Header) -> str:
    """The macro as a function that refuses an argument wider than its field instead of
    cutting it, and gives the value as the macro's C type does (negative for an int32_t
    whose top bit is set)."""
    if packing.result not in header.integers:
        fail(f"{packing.name}: no integer type {packing.result}")
    low, high = header.integers[packing.result]
    parameters = ", ".join(f"{name}: int" for name in packing.parameters)
    layout = ", ".join(f"{name} in bits {shift}-{shift + mask.bit_length() - 1}"
                       for name, mask, shift in packing.fields)
    article = "an" if packing.result[0] in "aeiou" else "a"
    lines = [f"def {function_name(packing)}({parameters}) -> int:",
             f'    """{packing.name} of the header, as {article} {packing.result}.',
             "",
             f"    {layout[0].upper()}{layout[1:]}; an argument beyond its bits is refused, "
             "naming it.",
             '    """']
    terms = " | ".join(f"(_c.bits({name}, {name!r}, {mask:#x}) << {shift})"
                       for name, mask, shift in packing.fields)
    lines.append(f"    value = {terms}")
    if low < 0:
        lines.append(f"    return value - {high + 1 - low} if value > {high} else value")
    else:
        lines.append("    return value")
    return "\n".join(lines) + "\n"


def write_constants(header: Header, out: pathlib.Path) -> None:
    names = [*header.constants, *(function_name(p) for p in header.packings)]
    lines = [HEADER, "from __future__ import annotations", "", "from . import _convert as _c",
             "", "__all__ = [" + ", ".join(repr(n) for n in names) + "]", ""]
    lines += [f"{name} = {value!r}" for name, value in header.constants.items()]
    for packing in header.packings:
        lines += ["", "", packing_function(packing, header).rstrip("\n")]
    write(out / "constants.py", "\n".join(lines) + "\n")


def write_integers(header: Header, out: pathlib.Path) -> None:
    lines = [HEADER, "from __future__ import annotations", "",
             "# Each C integer type with its lowest and highest value, as the model of the headers",
             "# gives them (the pointer-sized ones for a 64-bit build).",
             "INTEGER_RANGES: dict[str, tuple[int, int]] = {"]
    lines += [f"    {name!r}: ({low}, {high})," for name, (low, high) in header.integers.items()]
    lines.append("}")
    write(out / "_integers.py", "\n".join(lines) + "\n")
