"""The controller as a Python object: connect() and Controller.

Everything here goes through zelto.capi, so inputs are checked before they are
sent and a failure raises the ZeltoError subclass of its error. Every wait is
a loop of library calls of at most 100 ms (home waits so for the command it
runs on a thread), so Ctrl-C (KeyboardInterrupt) returns within a fraction of
a second and leaves the connection usable.
"""

from __future__ import annotations

import os
import threading
import time
from collections.abc import Iterable, Mapping, Sequence
from dataclasses import dataclass
from typing import Any

import numpy

from . import capi, errors
from ._convert import make_error
from .callbacks import CallbackFunction, CallbackService
from .collection import DataCollection, Samples, Signal, resolve_signals
from .enums import BuildResultKind, TaskState, WaitOption
from .items import ParameterType, StatusItem, status_item

#: Axes: an axis name ("X") or index, a blank-separated string of names
#: ("X Y"), or a sequence of names and indexes.
Axes = int | str | Sequence[int | str]

# The longest single library wait inside a Python wait loop.
WAIT_SLICE_MS = 100

# The simulated controller names indexes 0 to 7 so and index n from 8 on "AXn".
_FIRST_NAMES = ("X", "Y", "Z", "U", "A", "B", "C", "D")


def default_axis_names(count: int) -> list[str]:
    """The simulated controller's names of its first count axes."""
    return [_FIRST_NAMES[i] if i < len(_FIRST_NAMES) else f"AX{i}" for i in range(count)]


@dataclass(frozen=True)
class BuildResult:
    """One message of the last program build."""

    file: str
    line: int
    kind: BuildResultKind | int
    message: str


def connect(
    axis_names: Sequence[str] | None = None, controller: str | None = None
) -> Controller:
    """Connects to the controller; use the result in a with block, or close() it.

    controller names a controller process (zelto-simd) to use, "unix:PATH" or
    "127.0.0.1:PORT", as the variable ZELTO_SIM_CONTROLLER does; it takes
    effect only before the process's first call to the library.

    The controller's axis count is read from it (its parameters' axis mask);
    the library offers no way to read the axes' names, so they are the
    simulated controller's (X, Y, Z, U, A, B, C, D, then AX8, AX9, ...)
    unless axis_names gives them, one per axis in index order.
    """
    if controller is not None:
        if not isinstance(controller, str) or not controller:
            raise ValueError("controller: an address such as unix:PATH or 127.0.0.1:PORT")
        os.environ["ZELTO_SIM_CONTROLLER"] = controller
    return Controller(axis_names)


class Controller:
    """A connection to the controller.

    Axes are named as the controller names them ("X", "Y"), by index, as a
    list, or as a blank-separated string ("X Y"); an unknown name raises
    ValueError before anything is sent. Tasks are numbers (1 by default).
    A closed controller raises ValueError on use; closing twice is harmless.
    """

    def __init__(self, axis_names: Sequence[str] | None = None) -> None:
        """Connects; zelto.connect(axis_names) is the same."""
        self._handle: Any = None
        handle = capi.ZeltoConnect()
        try:
            count = self._axis_count(handle)
            names = list(axis_names) if axis_names is not None else default_axis_names(count)
            if not all(isinstance(name, str) and name for name in names):
                raise TypeError("axis names are non-empty str")
            if len(set(names)) != len(names):
                raise ValueError("axis names must differ")
        except BaseException:
            capi.ZeltoDisconnect(handle)
            raise
        self._handle = handle
        self.axis_names: tuple[str, ...] = tuple(names)
        self._index = {name: i for i, name in enumerate(self.axis_names)}
        self._callbacks = CallbackService(handle)

    @staticmethod
    def _axis_count(handle: Any) -> int:
        # The parameters copied from the controller carry the mask of its axes.
        file = capi.ZeltoParameterFileGetDefaults()
        try:
            capi.ZeltoParameterRetrieveFromController(handle, file)
            return bin(capi.ZeltoParameterFileGetAxisMask(file)).count("1")
        finally:
            capi.ZeltoParameterFileClose(file)

    # ---- Connection ------------------------------------------------------

    def __enter__(self) -> Controller:
        self._live()
        return self

    def __exit__(self, *exc: object) -> None:
        self.close()

    def __repr__(self) -> str:
        if self.closed:
            return "<zelto.Controller closed>"
        return f"<zelto.Controller axes {' '.join(self.axis_names)}>"

    @property
    def closed(self) -> bool:
        """Whether the connection is closed."""
        return self._handle is None

    @property
    def handle(self) -> Any:
        """The library's connection handle, for zelto.capi calls."""
        return self._live()

    def close(self) -> None:
        """Stops the callback thread and disconnects; closing twice is harmless.

        A callback function may close the controller too: the callback thread
        then ends once the function returns, and the callback it answers gets
        no reply.
        """
        if self._handle is None:
            return
        handle = self._handle
        try:
            self._callbacks.stop()
        finally:
            self._handle = None
            capi.ZeltoDisconnect(handle)

    def _live(self) -> Any:
        if self._handle is None:
            raise ValueError("the controller is closed")
        return self._handle

    # ---- Axes --------------------------------------------------------------

    def axis_index(self, axis: int | str) -> int:
        """The index of one axis given by name or index."""
        if isinstance(axis, str):
            try:
                return self._index[axis.strip()]
            except KeyError:
                raise ValueError(f"unknown axis {axis!r}; the axes are "
                                 f"{' '.join(self.axis_names)}") from None
        if isinstance(axis, bool) or not isinstance(axis, (int, numpy.integer)):
            raise TypeError(f"an axis is a name or an index, not {type(axis).__name__}")
        if not 0 <= axis < len(self.axis_names):
            raise ValueError(f"unknown axis index {axis}; the axes are 0 to "
                             f"{len(self.axis_names) - 1}")
        return int(axis)

    def axis_mask(self, axes: Axes) -> int:
        """The bit mask of axes given in any of the accepted forms."""
        if isinstance(axes, str):
            names: Iterable[int | str] = axes.split()
        elif isinstance(axes, (int, numpy.integer)) and not isinstance(axes, bool):
            names = [int(axes)]
        elif isinstance(axes, Iterable):
            names = list(axes)
        else:
            raise TypeError(f"axes are names, indexes or a list of them, not "
                            f"{type(axes).__name__}")
        mask = 0
        for axis in names:
            mask |= 1 << self.axis_index(axis)
        if mask == 0:
            raise ValueError("no axis given")
        return mask

    # ---- Commands and motion --------------------------------------------

    def execute(self, line: str, task: int = 1) -> float | None:
        """Runs a command line on a task: its value as a float, or None when it hands back none.

        Only a "$return = <expression>" line hands a value back; any other
        line is run without asking for one, so that no error is stored for a
        value it cannot give.
        """
        handle = self._live()
        if not isinstance(line, str):
            raise TypeError(f"a command line is a str, not {type(line).__name__}")
        if line.lstrip().startswith("$return"):
            return capi.ZeltoCommandExecute(handle, task, line)
        return capi.ZeltoCommandExecute(handle, task, line, result=False)

    def enable(self, axes: Axes, task: int = 1) -> None:
        """Enables the axes."""
        capi.ZeltoMotionEnable(self._live(), task, self.axis_mask(axes))

    def disable(self, axes: Axes, task: int = 1) -> None:
        """Disables the axes; their motion stops where it is."""
        capi.ZeltoMotionDisable(self._live(), task, self.axis_mask(axes))

    def home(self, axes: Axes, task: int = 1) -> None:
        """Homes the axes (to 0 at the home speed) and returns once they are homed.

        The controller holds its HOME command until then. A home ended short
        raises the error of what ended it: errors.CommandNotComplete for an
        abort, errors.AxisNotEnabled for a disable (or the servo loop turned
        off), errors.AxisFaultError for a fault on the way. The command runs
        on a thread of its own while this one waits in slices of at most
        100 ms, so Ctrl-C aborts the home, waits for it to stop and raises
        KeyboardInterrupt.
        """
        handle = self._live()
        mask = self.axis_mask(axes)
        failure: list[BaseException] = []
        finished = threading.Event()

        def run() -> None:
            try:
                capi.ZeltoMotionHome(handle, task, mask)
            except BaseException as error:  # handed to the waiting thread
                failure.append(error)
            finally:
                finished.set()

        # The wait is an Event's: a Thread.join that Ctrl-C interrupts can
        # take the thread for ended while it still runs.
        command = threading.Thread(target=run, name="zelto-home", daemon=True)
        try:
            command.start()
            while not finished.wait(WAIT_SLICE_MS / 1000):
                pass
        except BaseException:
            # An abort ends the command's wait; its HOME may reach the
            # controller only after the first one, so abort until it ends.
            if command.ident is not None:
                capi.ZeltoMotionAbort(handle, mask)
                while not finished.wait(WAIT_SLICE_MS / 1000):
                    capi.ZeltoMotionAbort(handle, mask)
            raise
        if failure:
            raise failure[0]

    def abort(self, axes: Axes) -> None:
        """Aborts the motion of the axes (they ramp down)."""
        capi.ZeltoMotionAbort(self._live(), self.axis_mask(axes))

    def acknowledge_all(self, task: int = 1) -> None:
        """Clears every fault and task error."""
        capi.ZeltoAcknowledgeAll(self._live(), task)

    def move_abs(self, axis: int | str, position: float, speed: float, task: int = 1) -> None:
        """Starts a move of one axis to position at speed (units/s)."""
        capi.ZeltoMotionMoveAbs(self._live(), task, self.axis_index(axis), position, speed)

    def move_inc(self, axis: int | str, distance: float, speed: float, task: int = 1) -> None:
        """Starts a move of one axis by distance at speed (units/s)."""
        capi.ZeltoMotionMoveInc(self._live(), task, self.axis_index(axis), distance, speed)

    def linear(self, targets: Mapping[int | str, float], feed: float | None = None,
               task: int = 1) -> None:
        """Starts a straight line to targets ({axis: position}) at feed (units/s).

        Without feed the task's last feed rate (or its default) is used.
        """
        handle = self._live()
        if not isinstance(targets, Mapping) or not targets:
            raise TypeError("targets is a non-empty mapping of axis to position")
        by_index: dict[int, float] = {}
        for axis, position in targets.items():
            index = self.axis_index(axis)
            if index in by_index:
                raise ValueError(f"axis {axis!r} is given twice")
            by_index[index] = position
        mask = sum(1 << index for index in by_index)
        positions = [by_index[index] for index in sorted(by_index)]
        if feed is None:
            capi.ZeltoMotionLinear(handle, task, mask, positions)
        else:
            capi.ZeltoMotionLinearVelocity(handle, task, mask, positions, feed)

    def wait_motion_done(self, axes: Axes, timeout_ms: float | None = None,
                         in_position: bool = False) -> bool:
        """Waits until the axes' motion is done; True when timeout_ms passed first.

        Without timeout_ms it waits as long as the motion lasts; timeout_ms
        counts the controller's milliseconds, as the library's wait does (on
        the simulated controller's virtual clock they pass faster than real
        time). in_position waits for the axes to be in position instead.
        """
        handle = self._live()
        mask = self.axis_mask(axes)
        option = WaitOption.InPosition if in_position else WaitOption.MoveDone
        # The time-out is the controller's time, as the library's own wait counts
        # it: a slice that times out has used all of its milliseconds.
        budget = None if timeout_ms is None else max(0, int(timeout_ms))
        while True:
            piece = WAIT_SLICE_MS if budget is None else min(WAIT_SLICE_MS, budget)
            timed_out = capi.ZeltoMotionWaitForMotionDone(handle, mask, option, piece)
            if not timed_out:
                return False
            if budget is not None:
                budget -= piece
                if budget <= 0:
                    return True

    def position(self, axis: int | str) -> float:
        """The axis's position feedback, units."""
        return self.status(StatusItem.PositionFeedback, self.axis_index(axis))

    # ---- Status, variables, parameters ---------------------------------

    def status(self, item: int | str, index: int | str = 0) -> float:
        """One status item, by number or StatusItem name; index is the axis (name or index)
        of an axis item or the task of a task item."""
        handle = self._live()
        number = status_item(item)
        if isinstance(index, str):
            index = self.axis_index(index)
        return capi.ZeltoStatusGetItem(handle, index, number, 0)

    def get_variable(self, name: str, task: int = 1) -> float | str:
        """The value of a variable by name ("$global[3]", "$strtask[0]", "$count", "count").

        A number variable reads as a float, a string variable as a str.
        """
        handle = self._live()
        if not isinstance(name, str):
            raise TypeError(f"a variable name is a str, not {type(name).__name__}")
        if name.lstrip("$").startswith("str"):
            return capi.ZeltoVariableGetValueStringByName(handle, task, name)
        try:
            return capi.ZeltoVariableGetValueByName(handle, task, name)
        except errors.InvalidArgument as error:
            if error.location_name != "InvalidPtrType":
                raise  # anything but "this is a string variable"
            return capi.ZeltoVariableGetValueStringByName(handle, task, name)

    def set_variable(self, name: str, value: float | str, task: int = 1) -> None:
        """Writes a variable by name: a str to a string variable, a number to a number one."""
        handle = self._live()
        if isinstance(value, str):
            capi.ZeltoVariableSetValueStringByName(handle, task, name, value)
        else:
            capi.ZeltoVariableSetValueByName(handle, task, name, value)

    def get_globals(self, first: int, count: int) -> Samples:
        """count global number variables from first on.

        A count above the controller's global number variables raises
        ValueError before anything is read.
        """
        return capi.ZeltoVariableGetGlobalDoubles(self._live(), first, count)

    def set_globals(self, first: int, values: Sequence[float] | Samples) -> None:
        """Writes the global number variables from first on."""
        capi.ZeltoVariableSetGlobalDoubles(self._live(), first, values, len(values))

    def get_task_values(self, first: int, count: int, task: int = 1) -> Samples:
        """count number variables of the task ($task[i]) from first on.

        A count above the task's number variables raises ValueError before
        the array is made.
        """
        return capi.ZeltoVariableGetTaskDoubles(self._live(), task, first, count)

    def set_task_values(self, first: int, values: Sequence[float] | Samples,
                        task: int = 1) -> None:
        """Writes the task's number variables from first on."""
        capi.ZeltoVariableSetTaskDoubles(self._live(), task, first, values, len(values))

    @staticmethod
    def _parameter(kind: ParameterType | int, number: int) -> int:
        if isinstance(kind, bool) or not isinstance(kind, int) or not 0 <= kind <= 0x7F:
            raise ValueError(f"a parameter type is 0 to 127, not {kind!r}")
        if isinstance(number, bool) or not isinstance(number, int) or not 0 <= number < 1 << 24:
            raise ValueError(f"a parameter number is 0 to {2**24 - 1}, not {number!r}")
        return (int(kind) << 24) | number

    def get_parameter(self, kind: ParameterType | int, number: int, index: int = 0) -> float:
        """A numeric parameter of a type (axis, task, controller), number and index."""
        return capi.ZeltoParameterGetValue(self._live(), self._parameter(kind, number), index)

    def get_parameter_text(self, kind: ParameterType | int, number: int, index: int = 0) -> str:
        """A text parameter of a type, number and index."""
        return capi.ZeltoParameterGetValueString(self._live(), self._parameter(kind, number),
                                                 index)

    def set_parameter(self, kind: ParameterType | int, number: int, value: float | str,
                      index: int = 0) -> None:
        """Writes a parameter: a str to a text parameter, a number to a numeric one."""
        handle = self._live()
        identifier = self._parameter(kind, number)
        if isinstance(value, str):
            capi.ZeltoParameterSetValueString(handle, identifier, index, value)
        else:
            capi.ZeltoParameterSetValue(handle, identifier, index, value)

    # ---- Programs ---------------------------------------------------------

    def load_program(self, path: str | os.PathLike[str], task: int = 1) -> None:
        """Loads a program file onto a task, ready to run."""
        capi.ZeltoProgramLoad(self._live(), task, os.fspath(path))

    def run_program(self, path: str | os.PathLike[str], task: int = 1) -> None:
        """Runs a program file on a task; returns once it has started."""
        capi.ZeltoProgramRun(self._live(), task, os.fspath(path))

    def stop_program(self, task: int = 1) -> None:
        """Stops the task's program."""
        capi.ZeltoProgramStop(self._live(), task)

    def task_state(self, task: int = 1) -> TaskState | int:
        """The task's state."""
        return capi.ZeltoProgramGetTaskState(self._live(), task)

    def task_error(self, task: int = 1) -> errors.ZeltoError | None:
        """The error the task holds, as its ZeltoError subclass, or None."""
        handle = self._live()
        code = int(self.status(StatusItem.TaskErrorCode, task))
        if code == 0:
            return None
        location = int(self.status(StatusItem.TaskErrorLocation, task))
        return make_error((location << 32) | code, capi.ZeltoGetTaskErrorString(handle, task))

    def wait_program(self, task: int = 1, timeout_ms: float | None = None) -> TaskState | int:
        """Waits while the task's program runs (or is feedheld); returns the state it reached.

        The wait lets the program's motion run on (on the simulated
        controller's virtual clock too) in slices of at most 100 ms.
        """
        handle = self._live()
        everything = (1 << len(self.axis_names)) - 1
        deadline = None if timeout_ms is None else time.monotonic() + timeout_ms / 1000
        while True:
            state = capi.ZeltoProgramGetTaskState(handle, task)
            if state not in (TaskState.ProgramRunning, TaskState.ProgramFeedheld):
                return state
            if deadline is not None and time.monotonic() >= deadline:
                return state
            timed_out = capi.ZeltoMotionWaitForMotionDone(handle, everything,
                                                          WaitOption.MoveDone, 20)
            if not timed_out:
                time.sleep(0.002)  # nothing moves: the program waits on something else

    def build_results(self) -> list[BuildResult]:
        """The messages of the connection's last program build."""
        handle = self._live()
        count = capi.ZeltoGetLastBuildResultCount(handle)
        if count == 0:
            return []
        results = []
        for entry in capi.ZeltoGetLastBuildResults(handle, count):
            try:
                kind: BuildResultKind | int = BuildResultKind(entry.Kind)
            except ValueError:
                kind = entry.Kind
            results.append(BuildResult(entry.FilePath, entry.LineNumber, kind, entry.Message))
        return results

    # ---- Data collection ------------------------------------------------

    def data_collection(self, signals: Signal | Iterable[Signal], period_ms: float,
                        samples: int) -> DataCollection:
        """A data collection of signals every period_ms for samples samples, not yet started.

        A signal is a status item name ("DataCollectionClock"), or (item, index)
        with the item a number or a name and the index an axis name or a number.
        """
        return DataCollection(self._live(), resolve_signals(signals, self.axis_index),
                              period_ms, samples)

    def collect(self, signals: Signal | Iterable[Signal], period_ms: float, samples: int,
                timeout_ms: float | None = None) -> Samples:
        """Collects samples samples of signals every period_ms; float64 array (signals, samples).

        Raises TimeoutError when timeout_ms passes before every sample is taken.
        """
        with self.data_collection(signals, period_ms, samples) as collection:
            collection.start()
            try:
                if collection.wait(timeout_ms):
                    raise TimeoutError(f"the samples were not taken within {timeout_ms} ms")
            except BaseException:
                collection.stop()
                raise
            return collection.retrieve(samples)

    # ---- Callbacks --------------------------------------------------------

    def on_callback(self, number: int, function: CallbackFunction, task: int = 1) -> None:
        """Answers callback number raised by task's program with function.

        function is called on a thread of the package, with the callback's
        arguments as floats and strs; it returns the reply: None, a number or a
        str. An exception it raises is logged (logger "zelto.callbacks") and
        replied as an error, which stops the program with that error.
        """
        self._live()
        self._callbacks.add(task, number, function)

    def remove_callback(self, number: int, task: int = 1) -> None:
        """No longer answers callback number on task."""
        self._live()
        self._callbacks.remove(task, number)

    @property
    def callbacks_answered(self) -> int:
        """How many callbacks the package's thread has replied to."""
        return self._callbacks.answered

    @property
    def callback_thread_running(self) -> bool:
        """Whether the package's callback thread runs."""
        return self._callbacks.running
