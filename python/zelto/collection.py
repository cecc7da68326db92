"""Data collection: sampling status items on the controller's clock into numpy arrays."""

from __future__ import annotations

import time
import weakref
from collections.abc import Callable, Iterable, Sequence
from typing import Any

import numpy
import numpy.typing

from . import capi
from . import errors
from ._convert import flag, integer, last_error, real, refused, timed_out, timeout
from ._loader import ffi, library
from .capi import DataCollectionStatus
from .enums import DataCollectionFlags
from .items import status_item

#: A signal: a status item name alone (index 0), or (item, index) with the item a
#: number or a name and the index a number or, for an axis item, an axis name.
Signal = str | int | tuple[int | str, int | str]

#: A float64 array, as the samples and variable arrays come.
Samples = numpy.typing.NDArray[numpy.float64]

# The longest a sleep between two status reads lasts while waiting.
POLL_SLICE_S = 0.1


class DataCollection:
    """One data collection configuration on a controller.

    Made by Controller.data_collection(); start() sends it and starts
    collecting, status() tells how far it got, wait() waits until the samples
    are taken, stop() halts it and retrieve() fetches the samples into a
    numpy array of shape (signals, samples). close() releases the
    configuration (as does leaving a with block, or the garbage collector).
    """

    def __init__(self, handle: Any, signals: Sequence[tuple[int, int]], period_ms: float,
                 samples: int) -> None:
        if not signals:
            raise refused("signals: at least one signal is needed")
        if isinstance(samples, bool) or not isinstance(samples, int) or samples < 1:
            raise refused(f"samples: a positive whole number is needed, not {samples!r}")
        self._handle = handle
        self.signals: tuple[tuple[int, int], ...] = tuple(signals)
        self.period_ms = real(period_ms, "period_ms", "double")
        self.samples = samples
        config = capi.ZeltoDataCollectionConfigCreate(handle)
        self._config: Any = config
        self._finalizer = weakref.finalize(self, capi.ZeltoDataCollectionConfigFree, config)
        try:
            capi.ZeltoDataCollectionConfigSetSamples(config, samples)
            capi.ZeltoDataCollectionConfigSetPeriod(config, self.period_ms)
            for item, index in self.signals:
                capi.ZeltoDataCollectionConfigAddSignal(config, item, index, 0)
        except BaseException:
            self.close()
            raise

    def __enter__(self) -> DataCollection:
        return self

    def __exit__(self, *exc: object) -> None:
        self.close()

    def __repr__(self) -> str:
        state = "closed" if self.closed else f"{len(self.signals)} signals"
        return f"<zelto.DataCollection {state}, {self.samples} samples every {self.period_ms} ms>"

    @property
    def closed(self) -> bool:
        """Whether the configuration has been released."""
        return not self._finalizer.alive

    def close(self) -> None:
        """Releases the configuration; closing twice is harmless."""
        self._finalizer()

    def _live(self) -> Any:
        if self.closed:
            raise ValueError("the data collection is closed")
        return self._config

    def start(self) -> None:
        """Sends the configuration and starts a one-shot collection."""
        capi.ZeltoDataCollectionStart(self._handle, self._live())

    def status(self) -> DataCollectionStatus:
        """The collection's state: flags and sample counts (allocated, collected, retrieved)."""
        self._live()
        return capi.ZeltoDataCollectionGetStatus(self._handle)

    def stop(self) -> None:
        """Halts collecting; the samples taken so far stay to be retrieved."""
        self._live()
        capi.ZeltoDataCollectionStop(self._handle)

    def wait(self, timeout_ms: int | None = None, *, stop_on_interrupt: bool = True) -> None:
        """Waits until every sample is taken.

        A wait that runs out (timeout_ms, the computer's milliseconds; None
        for no limit) raises errors.ProgramTimeout (WaitTimeout), also a
        TimeoutError, and leaves the collection running. Reads the status
        again and again (on the simulated controller's virtual clock each read
        lets a millisecond pass), sleeping a little whenever no new sample
        came, so Ctrl-C ends the wait at once; it stops the collection first
        unless stop_on_interrupt is False.
        """
        self._live()
        limit = timeout(timeout_ms, "timeout_ms")
        stop = flag(stop_on_interrupt, "stop_on_interrupt")
        deadline = None if limit is None else time.monotonic() + limit / 1000
        pause = min(self.period_ms / 1000, POLL_SLICE_S) / 4
        collected = -1
        try:
            while True:
                status = capi.ZeltoDataCollectionGetStatus(self._handle)
                if status.StatusFlags & DataCollectionFlags.Done:
                    return
                if deadline is not None and time.monotonic() >= deadline:
                    raise timed_out("WaitTimeout", f"timeout_ms: {status.SamplePointsCollected} "
                                    f"of {self.samples} samples were taken within {limit} ms")
                if status.SamplePointsCollected == collected:
                    time.sleep(pause)
                collected = status.SamplePointsCollected
        except KeyboardInterrupt:
            if stop:
                capi.ZeltoDataCollectionStop(self._handle)
            raise

    def retrieve(self, samples: int | None = None, *, out: Samples | None = None) -> Samples:
        """The first samples samples (all collected when None), shape (signals, samples).

        More samples than are collected raise ValueError before the array is
        made. The library writes them straight into the array's memory: one
        run of samples per signal, which is the array's C order. With out,
        as numpy's functions take it, they go into that array and out is
        returned: a float64 numpy array of that shape, C-contiguous and
        writable, else TypeError (not such an array) or ValueError (its
        shape or layout), naming out, before anything is fetched.
        """
        self._live()
        collected = capi.ZeltoDataCollectionGetStatus(self._handle).SamplePointsCollected
        if samples is None:
            samples = collected
        elif integer(samples, "samples", "uint32_t") > collected:
            raise refused(f"samples: {samples} asked for; {collected} are collected")
        shape = (len(self.signals), samples)
        if out is None:
            out = numpy.empty(shape, dtype=numpy.float64)
        elif not isinstance(out, numpy.ndarray) or out.dtype != numpy.float64:
            raise refused(f"out: a float64 numpy array is needed, not "
                          f"{getattr(out, 'dtype', type(out).__name__)}",
                          errors.ArgumentTypeError)
        elif out.shape != shape:
            raise refused(f"out: an array of shape {shape} is needed, not {out.shape}")
        elif not out.flags.c_contiguous or not out.flags.writeable:
            raise refused("out: a C-contiguous, writable array is needed")
        retrieve_into(self._handle, out)
        return out


def retrieve_into(handle: Any, data: Samples) -> None:
    """Fills data, a C-contiguous float64 array (signals, samples), with the collected samples.

    What DataCollection.retrieve calls, with the collection's handle; kept for
    callers that hold a handle of capi rather than a DataCollection.
    """
    if data.dtype != numpy.float64 or data.ndim != 2 or not data.flags.c_contiguous:
        raise refused("data: a C-contiguous float64 array of shape (signals, samples) is needed")
    signals, samples = data.shape
    if samples == 0:
        return
    buffer = ffi.from_buffer("double[]", data, require_writable=True)
    if not library().ZeltoDataCollectionDataRetrieve(handle, signals, samples, buffer):
        raise last_error()


def resolve_signals(signals: Signal | Iterable[Signal],
                    axis_index: Callable[[int | str], int]) -> list[tuple[int, int]]:
    """Signals as (item number, index) pairs; an axis name as index becomes its number."""
    listed: Iterable[Any] = (
        [signals] if isinstance(signals, (str, int, tuple)) else signals)  # one signal alone
    resolved: list[tuple[int, int]] = []
    for signal in listed:
        if isinstance(signal, tuple):
            if len(signal) != 2:
                raise refused(f"signals: a signal is (item, index), not {signal!r}")
            item, index = signal
        else:
            item, index = signal, 0
        number = status_item(item)
        if isinstance(index, str):
            index = axis_index(index)
        elif isinstance(index, bool) or not isinstance(index, int):
            raise refused(f"signals: a signal's index is a number or an axis name, not "
                          f"{type(index).__name__}", errors.ArgumentTypeError)
        resolved.append((number, index))
    return resolved
