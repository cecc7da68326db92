"""_machine.py: the simulated controller's status items and parameter types (QelSimMachine.h)."""

from __future__ import annotations

import pathlib

from .files import HEADER, write
from .model import MachineEnum


def write_machine(machine: list[MachineEnum], out: pathlib.Path) -> None:
    lines = [HEADER, "from __future__ import annotations", "", "import enum"]
    for enum in machine:
        lines += ["", "", f"class {enum.name}(enum.IntEnum):", f'    """{enum.doc}"""', ""]
        lines += [f"    {name} = {value}" for name, value in enum.members]
    write(out / "_machine.py", "\n".join(lines) + "\n")
