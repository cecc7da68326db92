"""enums.py: each enumeration of the headers as an IntEnum, each status word's bits as an IntFlag."""

from __future__ import annotations

import keyword
import pathlib

from .files import HEADER, write
from .model import Enumeration, Header, fail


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


def write_enums(header: Header, out: pathlib.Path) -> None:
    enums = [HEADER, "from __future__ import annotations", "", "import enum", ""]
    enums.append("__all__ = [" + ", ".join(repr(e.name) for e in header.enums) + "]\n")
    for enum in header.enums:
        enums += ["", enum_class(enum)]
    write(out / "enums.py", "\n".join(enums))
