"""Fixtures of the Python package's tests: the simulated controller's test
controls (its journal of platform calls, injected faults) and a connection."""

from __future__ import annotations

import pathlib
from collections.abc import Iterator
from typing import Any

import cffi
import pytest

import zelto
from zelto import capi

# The test controls of simulator/include/QelSim.h that these tests use.
_SIM_DECLARATIONS = """
void QelSimReset(void);
uint32_t QelSimJournalCount(void);
int32_t QelSimJournalEntry(uint32_t index, char* buffer, uint32_t size);
int32_t QelSimJournalText(uint32_t index, char* buffer, uint32_t size);
int32_t QelSimFail(const char* function, uint64_t error, uint32_t times);
void QelSimClearFaults(void);
uint32_t QelSimOpenConnections(void);
void QelSimSetSpeed(double factor);
void QelSimSetAxisCount(uint32_t count);
void QelSimSetAxisName(uint32_t axis, const char* name);
typedef struct QelSimCallbackArg { double number; const char* text; } QelSimCallbackArg;
int32_t QelSimCallbackRaise(uint32_t task, uint32_t number, uint32_t count,
                            const QelSimCallbackArg* args);
typedef struct QelSimCallbackReply {
  int32_t kind; double value; char text[1024]; uint64_t error; double extra; uint64_t reserved;
} QelSimCallbackReply;
int32_t QelSimCallbackTakeReply(uint32_t task, int32_t timeout, QelSimCallbackReply* reply);
"""

ROOT = pathlib.Path(__file__).resolve().parents[2]
# The platform calls that read the controller's axis count and names.
AXIS_READS = ("QelSysGetAxisCount(", "QelSysGetStoredCompilerHandle(",
              "QelCompilerGetAxisNameFromAxisIndex(")


class Simulator:
    """The simulated controller's library, the one the host library already loaded."""

    def __init__(self) -> None:
        zelto.library()  # loads the system library first, as the host library's dependency
        self.ffi = cffi.FFI()
        self.ffi.cdef(_SIM_DECLARATIONS)
        folder = pathlib.Path(zelto.__file__).resolve().parents[2] / "bin"
        self.lib: Any = self.ffi.dlopen(str(folder / "libZeltoSys64.so"))

    def journal_count(self) -> int:
        return int(self.lib.QelSimJournalCount())

    def entries_since(self, count: int) -> list[str]:
        """The journal's entries from entry count on, as "Function(arg, ...)"."""
        buffer = self.ffi.new("char[]", 4096)
        entries = []
        for index in range(count, self.journal_count()):
            self.lib.QelSimJournalEntry(index, buffer, len(buffer))
            entries.append(self.ffi.string(buffer).decode())
        return entries

    def sent_since(self, count: int) -> list[str]:
        """The journal's entries from entry count on but the reads of the axes' names,
        which a Controller makes again before it refuses an axis it does not know."""
        return [entry for entry in self.entries_since(count) if not entry.startswith(AXIS_READS)]

    def last_text(self) -> str:
        """The text argument of the journal's last entry (a command line)."""
        buffer = self.ffi.new("char[]", 4096)
        self.lib.QelSimJournalText(self.lib.QelSimJournalCount() - 1, buffer, len(buffer))
        return self.ffi.string(buffer).decode()

    def fail(self, function: str, error: int, times: int = 1) -> None:
        assert self.lib.QelSimFail(function.encode(), error, times) == 1


@pytest.fixture(scope="session")
def simulator() -> Simulator:
    return Simulator()


@pytest.fixture
def sim(simulator: Simulator) -> Iterator[Simulator]:
    simulator.lib.QelSimReset()
    yield simulator
    simulator.lib.QelSimClearFaults()


@pytest.fixture
def ctrl(sim: Simulator) -> Iterator[zelto.Controller]:
    controller = zelto.connect()
    yield controller
    controller.close()


@pytest.fixture
def connection(sim: Simulator) -> Iterator[Any]:
    handle = capi.ZeltoConnect()
    yield handle
    capi.ZeltoDisconnect(handle)
