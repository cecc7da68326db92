"""errors.py: the error list of ZeltoErrors.h as ErrorCode, one ZeltoError class a code, and
the names of the locations."""

from __future__ import annotations

import pathlib

from .files import HEADER, write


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
