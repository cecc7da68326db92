"""Data collection into numpy arrays: shape and values, the array the library
filled in place, the caller's array (out) filled or refused, the DataCollection
object's life, configurations released or never made, refused signals, Ctrl-C."""

from __future__ import annotations

import _thread
import gc
import re
import threading
import time
from collections.abc import Callable
from typing import Any

import numpy
import pytest

import zelto
from zelto import capi, collection, errors

from conftest import Simulator


@pytest.mark.parametrize("period_ms, samples", [(1, 50), (2, 20), (5, 7), (1, 1)])
def test_collect_shape_and_values(ctrl: zelto.Controller, period_ms: float,
                                  samples: int) -> None:
    ctrl.enable("X Y")
    ctrl.move_abs("Y", 3.0, 10.0)
    ctrl.wait_motion_done("Y")
    ctrl.move_abs("X", 100.0, 10.0)  # moving all through the collection
    data = ctrl.collect(["DataCollectionClock", ("PositionFeedback", "X"), (2, 1)],
                        period_ms, samples)
    assert data.shape == (3, samples) and data.dtype == numpy.float64
    clock, x, y = data
    numpy.testing.assert_allclose(numpy.diff(clock), period_ms)
    assert numpy.all(numpy.diff(x) > 0) and 0.0 < x[0] and x[-1] < 100.0
    numpy.testing.assert_array_equal(y, 3.0)
    assert ctrl.position("X") >= x[-1]


class RecordingLibrary:
    """The loaded library, with the address each data retrieve was handed noted."""

    def __init__(self, real: Any) -> None:
        self.real = real
        self.addresses: list[int] = []

    def ZeltoDataCollectionDataRetrieve(self, handle: Any, signals: int, samples: int,
                                        data: Any) -> int:
        self.addresses.append(int(zelto.ffi.cast("uintptr_t", data)))
        return int(self.real.ZeltoDataCollectionDataRetrieve(handle, signals, samples, data))

    def __getattr__(self, name: str) -> Any:
        return getattr(self.real, name)


def test_the_result_is_the_memory_the_library_filled(ctrl: zelto.Controller,
                                                     monkeypatch: pytest.MonkeyPatch) -> None:
    recording = RecordingLibrary(zelto.library())
    monkeypatch.setattr(collection, "library", lambda: recording)
    data = ctrl.collect([("DataCollectionClock", 0), ("PositionCommand", "X")], 1, 30)
    assert recording.addresses == [data.__array_interface__["data"][0]]
    assert data.flags.owndata and data.flags.c_contiguous
    assert data[0, 0] > 0  # filled, not left empty


def test_data_collection_object_step_by_step(ctrl: zelto.Controller) -> None:
    with ctrl.data_collection(["DataCollectionClock"], 1, 40) as dc:
        dc.start()
        first = dc.status()
        assert first.SamplePointsAllocated == 40
        assert first.StatusFlags & zelto.DataCollectionFlags.Triggered  # 4: collecting
        for _ in range(10):
            dc.status()  # each read lets a millisecond pass on the virtual clock
        dc.stop()
        stopped = dc.status()
        assert stopped.StatusFlags & zelto.DataCollectionFlags.Done
        assert 0 < stopped.SamplePointsCollected < 40
        taken = dc.retrieve()
        assert taken.shape == (1, stopped.SamplePointsCollected)
        numpy.testing.assert_allclose(numpy.diff(taken[0]), 1.0)
        dc.start()
        dc.wait(timeout_ms=10000)
        assert dc.retrieve().shape == (1, 40)
    assert dc.closed
    dc.close()  # harmless
    with pytest.raises(ValueError, match="closed"):
        dc.start()


def read_only(shape: tuple[int, int]) -> Any:
    array = numpy.zeros(shape)
    array.flags.writeable = False
    return array


OUT_REFUSED: list[Any] = [
    pytest.param(lambda shape: [[0.0] * shape[1]] * shape[0], TypeError, id="a list"),
    pytest.param(lambda shape: numpy.zeros(shape, dtype=numpy.float32), TypeError, id="float32"),
    pytest.param(lambda shape: numpy.zeros((shape[0], shape[1] + 1)), ValueError,
                 id="one sample more"),
    pytest.param(lambda shape: numpy.zeros(shape[1]), ValueError, id="one dimension"),
    pytest.param(lambda shape: numpy.zeros(shape, order="F"), ValueError, id="Fortran order"),
    pytest.param(lambda shape: numpy.zeros((shape[0], 2 * shape[1]))[:, ::2], ValueError,
                 id="every other element"),
    pytest.param(read_only, ValueError, id="read-only"),
]


def collected_six(ctrl: zelto.Controller) -> collection.DataCollection:
    """Two signals, their 6 samples taken."""
    dc = ctrl.data_collection(["DataCollectionClock", ("PositionCommand", "X")], 1, 6)
    dc.start()
    dc.wait(timeout_ms=10000)
    return dc


def test_retrieve_into_an_array_of_the_callers(ctrl: zelto.Controller) -> None:
    with collected_six(ctrl) as dc:
        out = numpy.full((2, 6), -1.0)
        assert dc.retrieve(out=out) is out  # numpy's convention: the array handed in
        numpy.testing.assert_array_equal(out, dc.retrieve())
        assert out[0, 0] > 0
        part = numpy.full((2, 4), -1.0)
        numpy.testing.assert_array_equal(dc.retrieve(4, out=part), out[:, :4])


@pytest.mark.parametrize("make, kind", OUT_REFUSED)
def test_an_array_that_cannot_take_the_samples_is_refused(
        ctrl: zelto.Controller, sim: Simulator, make: Callable[[tuple[int, int]], Any],
        kind: type[Exception]) -> None:
    with collected_six(ctrl) as dc:
        before = sim.journal_count()
        with pytest.raises(kind, match="^out: "):
            dc.retrieve(out=make((2, 6)))
        assert not any(entry.startswith("getDataSamples(") for entry in sim.entries_since(before))


def test_a_configuration_is_released_when_closed_or_collected(
        ctrl: zelto.Controller, monkeypatch: pytest.MonkeyPatch) -> None:
    freed: list[Any] = []
    real_free = zelto.capi.ZeltoDataCollectionConfigFree

    def free(config: Any) -> None:
        freed.append(config)
        real_free(config)

    monkeypatch.setattr(zelto.capi, "ZeltoDataCollectionConfigFree", free)
    dc = ctrl.data_collection("DataCollectionClock", 1, 5)
    dc.close()
    dc.close()
    assert len(freed) == 1
    ctrl.data_collection("DataCollectionClock", 1, 5)  # dropped at once
    gc.collect()
    assert len(freed) == 2
    with ctrl.data_collection("DataCollectionClock", 1, 5):
        pass
    assert len(freed) == 3


CONFIG_CALLS: list[Any] = [
    pytest.param(lambda h, c: capi.ZeltoDataCollectionConfigFree(c), id="free"),
    pytest.param(lambda h, c: capi.ZeltoDataCollectionConfigSetSamples(c, 5), id="set samples"),
    pytest.param(lambda h, c: capi.ZeltoDataCollectionConfigAddSignal(c, 440, 0, 0),
                 id="add signal"),
    pytest.param(lambda h, c: capi.ZeltoDataCollectionConfigGetSignalCount(c), id="signal count"),
    pytest.param(lambda h, c: capi.ZeltoDataCollectionStart(h, c), id="start"),
]


@pytest.mark.parametrize("call", CONFIG_CALLS)
@pytest.mark.parametrize("given", ["released", "never made"])
def test_a_configuration_released_or_never_made_is_refused(
        call: Callable[[Any, Any], object], given: str, connection: Any, sim: Simulator) -> None:
    # Freed twice, used after its release, or memory of the caller's own: the
    # library refuses it before reading anything through it.
    if given == "released":
        config = capi.ZeltoDataCollectionConfigCreate(connection)
        capi.ZeltoDataCollectionConfigFree(config)
    else:
        memory = zelto.ffi.new("char[64]")
        config = zelto.ffi.cast("DataCollectionConfig", memory)
    before = sim.journal_count()
    with pytest.raises(errors.InvalidLibraryArgument) as raised:
        call(connection, config)
    assert raised.value.location_name == "InvalidLibArgument"
    assert sim.journal_count() == before + 1  # the error's message, and nothing else
    if given == "never made":
        assert bytes(zelto.ffi.buffer(memory)) == bytes(64)


@pytest.mark.parametrize("signals, samples, error, text", [
    (["Clock"], 5, ValueError, "'Clock'"),
    ([("PositionFeedback", "Q")], 5, ValueError, "'Q'"),
    ([("PositionFeedback", 1.0)], 5, TypeError, "float"),
    ([("PositionFeedback", 0, 0)], 5, ValueError, "(item, index)"),
    ([], 5, ValueError, "signal"),
    (["DataCollectionClock"], 0, ValueError, "samples"),
    (["DataCollectionClock"], 2.5, ValueError, "samples"),
])
def test_refused_signals_send_nothing(ctrl: zelto.Controller, sim: Simulator, signals: Any,
                                      samples: Any, error: type[Exception], text: str) -> None:
    before = sim.journal_count()
    with pytest.raises(error, match=re.escape(text)):
        ctrl.collect(signals, 1, samples)
    assert sim.sent_since(before) == []


def test_controller_refusals_raise_their_errors(ctrl: zelto.Controller) -> None:
    with pytest.raises(zelto.errors.DataCollectionConfiguration):
        ctrl.collect([(449, 0)], 1, 5)
    with pytest.raises(zelto.errors.ZeltoError):
        ctrl.collect([("PositionFeedback", 0)], 1, 2**21)  # more values than the buffer holds


@pytest.mark.parametrize("stop", [True, False])
def test_ctrl_c_ends_a_collection_wait_and_the_next_collection_works(
        ctrl: zelto.Controller, stop: bool) -> None:
    timer = threading.Timer(0.3, _thread.interrupt_main)
    timer.start()
    start = time.monotonic()
    with pytest.raises(KeyboardInterrupt):
        # 100000 s of controller time
        ctrl.collect("DataCollectionClock", 1000, 100000, stop_on_interrupt=stop)
    timer.join()
    assert time.monotonic() - start < 1.3
    done = capi.ZeltoDataCollectionGetStatus(ctrl.handle).StatusFlags & \
        zelto.DataCollectionFlags.Done
    assert bool(done) is stop  # stopped, unless asked to leave it collecting
    capi.ZeltoDataCollectionStop(ctrl.handle)
    data = ctrl.collect("DataCollectionClock", 1, 3)
    assert data.shape == (1, 3)
