"""The package as a whole: every export of the headers has its wrapper, the
enumerations and bit sets are enum classes named as in C, and the loader finds
the libraries where they are."""

from __future__ import annotations

import enum
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
from typing import Any

import pytest

import zelto
from zelto import capi

def model() -> dict[str, Any]:
    """The model of the headers the build made (ZELTO_INTERFACE_MODEL)."""
    return json.loads(pathlib.Path(os.environ["ZELTO_INTERFACE_MODEL"]).read_text())


def declared_exports() -> list[str]:
    return [e["name"] for e in model()["exports"] if e["header"] in ("ZeltoC.h", "ErrorTags.h")]


def test_every_export_has_its_wrapper() -> None:
    names = declared_exports()
    assert "ZeltoConnect" in names and "GetErrorIdentifier" in names
    missing = [name for name in names if not callable(getattr(capi, name, None))]
    assert missing == []
    assert sorted(capi.EXPORTS) == sorted(names)


@pytest.mark.parametrize("kind, member, value, base", [
    (zelto.TaskState, "Idle", 2, enum.IntEnum),
    (zelto.WaitOption, "MoveDone", 0, enum.IntEnum),
    (zelto.VelocityFeedbackChannel, "Default", -1, enum.IntEnum),
    (zelto.InputBoxKind, "Integer", 0x800000, enum.IntEnum),
    (zelto.PositionFeedbackType, "None_", 0, enum.IntEnum),
    (zelto.AxisStatus, "Homed", 0x1, enum.IntFlag),
    (zelto.DriveStatus, "InPosition2", 0x80000000, enum.IntFlag),
])
def test_enumerations(kind: type[enum.Enum], member: str, value: int, base: type) -> None:
    assert issubclass(kind, base)
    assert kind[member] == value


def test_bit_sets_combine() -> None:
    word = zelto.AxisStatus(0x3)
    assert zelto.AxisStatus.Homed in word and zelto.AxisStatus.Profiling in word
    assert zelto.AxisStatus.WaitDone not in word


def test_ffi_and_lib_reachable() -> None:
    assert zelto.ffi.sizeof("LibraryVersion") == 32
    assert zelto.lib.ZeltoGetLastError is not None


def load(environment: dict[str, str], code: str = "import zelto; print("
         "zelto.capi.ZeltoInformationGetLibraryVersion().Major)"
         ) -> subprocess.CompletedProcess[str]:
    return subprocess.run([sys.executable, "-c", code], env={**os.environ, **environment},
                          capture_output=True, text=True, timeout=60)


def test_loader_takes_the_environment_variable() -> None:
    bin_folder = pathlib.Path(zelto.__file__).resolve().parents[2] / "bin"
    assert load({"ZELTO_LIBRARY": str(bin_folder / "libZeltoC64.so.6")}).stdout == "6\n"
    missing = load({"ZELTO_LIBRARY": "/nonexistent/libZeltoC64.so.6"})
    assert missing.returncode != 0 and "ZELTO_LIBRARY" in missing.stderr
    assert "/nonexistent/libZeltoC64.so.6" in missing.stderr


def test_the_library_named_is_the_one_called(tmp_path: pathlib.Path) -> None:
    # A copy elsewhere, named by ZELTO_LIBRARY: the process calls that file, and
    # not the build's beside the package (the compiled module is linked by SONAME).
    bin_folder = pathlib.Path(zelto.__file__).resolve().parents[2] / "bin"
    copy = tmp_path / "libZeltoC64.so.6"
    shutil.copyfile(bin_folder / "libZeltoC64.so.6", copy)
    code = ("import zelto; zelto.capi.ZeltoInformationGetLibraryVersion()\n"
            "print(sorted({line.split()[-1] for line in open('/proc/self/maps')"
            " if 'libZeltoC64' in line}))")
    ran = load({"ZELTO_LIBRARY": str(copy), "LD_LIBRARY_PATH": str(bin_folder)}, code)
    assert ran.returncode == 0, ran.stderr
    assert ran.stdout == f"{[str(copy)]}\n"
