"""_machine.py: the simulated controller's status items and parameter types (QelSimMachine.h),
and which status items are words of ZeltoC.h's bits."""

from __future__ import annotations

import pathlib

from .files import HEADER, write
from .model import MachineEnum


def write_machine(machine: list[MachineEnum], status_words: list[tuple[str, str]],
                  out: pathlib.Path) -> None:
    lines = [HEADER, "from __future__ import annotations", "", "import enum"]
    if status_words:
        lines += ["", "from . import enums as _e"]
    for enum in machine:
        lines += ["", "", f"class {enum.name}(enum.IntEnum):", f'    """{enum.doc}"""', ""]
        lines += [f"    {name} = {value}" for name, value in enum.members]
    if status_words:
        lines += ["", "", "# The status items that are words of bits, with the class of their bits.",
                  "STATUS_WORDS: dict[int, type[enum.IntFlag]] = {"]
        lines += [f"    StatusItem.{item}: _e.{bits}," for item, bits in status_words]
        lines.append("}")
    write(out / "_machine.py", "\n".join(lines) + "\n")
