"""errors.py: the error list of ZeltoErrors.h as ErrorCode, one ZeltoError class a code, and
the names of the locations."""

from __future__ import annotations

import pathlib

from .files import HEADER, write
from .model import fail

# Python's own exception that an error's class also is, so that one except
# clause catches the same failure whichever layer raised it: a wait that ran
# out is a TimeoutError, a refused argument (the library's 92/5 and the
# package's own refusals) a ValueError.
ALSO = {"ProgramTimeout": "TimeoutError", "InvalidLibraryArgument": "ValueError"}
# The package's refusals of an argument before anything is sent
# (zelto/_convert.py): the library's own error for a refused argument, and
# also TypeError for a wrong type, OverflowError for a number the C type
# cannot hold. Name, base, the other base, docstring.
REFUSALS = [
    ("ArgumentTypeError", "InvalidLibraryArgument", "TypeError",
     "An argument of a type the parameter does not take, refused before anything is sent."),
    ("ArgumentRangeError", "InvalidLibraryArgument", "OverflowError",
     "A number the parameter's C type cannot hold, refused before anything is sent."),
]


def write_errors(out: pathlib.Path, codes: list[tuple[int, str]],
                 locations: list[tuple[int, int, str]]) -> None:
    named = {name for _, name in codes}
    for name in [*ALSO, *(base for _, base, _, _ in REFUSALS)]:
        if name not in named:
            fail(f"ZeltoErrors.h: no error is named {name}")
    lines = [HEADER, "from __future__ import annotations", "", "import enum", "",
             "from ._errorbase import ZeltoError", "", "",
             "class ErrorCode(enum.IntEnum):",
             "    \"\"\"Every error code of ZeltoErrors.h.\"\"\"", ""]
    lines += [f"    {name} = {code}" for code, name in codes]
    lines += ["", ""]
    for code, name in codes:
        if name == "NoError":
            continue
        bases = "ZeltoError" + (f", {ALSO[name]}" if name in ALSO else "")
        lines += [f"class {name}({bases}):", f"    \"\"\"Error code {code}.\"\"\"", "", "",]
    for name, base, other, doc in REFUSALS:
        lines += [f"class {name}({base}, {other}):", f"    \"\"\"{doc}\"\"\"", "", ""]
    lines.append("# Each error code's class.")
    lines.append("CLASSES: dict[int, type[ZeltoError]] = {")
    lines += [f"    {code}: {name}," for code, name in codes if name != "NoError"]
    lines += ["}", "", "# The name of every location of ZeltoErrors.h, by (code, location).",
              "LOCATION_NAMES: dict[tuple[int, int], str] = {"]
    lines += [f"    ({code}, {location}): {name!r}," for code, location, name in locations]
    lines += ["}", ""]
    names = ["ZeltoError", "ErrorCode", "CLASSES", "LOCATION_NAMES"] + [
        name for _, name in codes if name != "NoError"] + [name for name, *_ in REFUSALS]
    lines.insert(2, "__all__ = [" + ", ".join(repr(n) for n in names) + "]\n")
    write(out / "errors.py", "\n".join(lines))
