"""The controller as a Python object: connect() and Controller.

Everything here goes through zelto.capi, so inputs are checked before they are
sent and a failure raises the ZeltoError subclass of its error; a refused
input is errors.InvalidLibraryArgument (also a ValueError; a wrong type also a
TypeError) with a message that names the parameter.

The axes' count and names are the controller's own, read when the connection
is made and again whenever a call names an axis they lack. Every wait takes
its time-out the same way: timeout_ms, a non-negative whole number of
milliseconds, or None for no limit; a wait that runs out raises
errors.ProgramTimeout (also a TimeoutError). Every wait is a loop of library
calls of at most 100 ms (home waits so for the command it runs on a thread),
so Ctrl-C (KeyboardInterrupt) returns within a fraction of a second and leaves
the connection usable; unless stop_on_interrupt=False it first stops what the
wait was waiting on (the axes' motion, the program, the collection).
"""

from __future__ import annotations

import contextlib
import os
import threading
import time
from collections.abc import Iterable, Iterator, Mapping, Sequence
from dataclasses import dataclass
from typing import Any

import numpy

from . import capi, errors
from ._convert import flag, make_error, real, refused, timed_out, timeout
from ._machine import STATUS_WORDS
from .callbacks import CallbackFunction, CallbackService
from .collection import DataCollection, Samples, Signal, resolve_signals
from .constants import parameter_identifier
from .enums import AxisStatus, BuildResultKind, DriveStatus, TaskState, TaskStatus0, WaitOption
from .items import ParameterType, StatusItem, status_item

#: Axes: an axis name ("X") or index, a blank-separated string of names
#: ("X Y"), or a sequence of names and indexes.
Axes = int | str | Sequence[int | str]

# The longest single library wait inside a Python wait loop.
WAIT_SLICE_MS = 100


def _word(value: float) -> int:
    """A status word read as a number, as its unsigned 32 bits."""
    return int(value) & 0xFFFFFFFF


@dataclass(frozen=True)
class BuildResult:
    """One message of the last program build."""

    file: str
    line: int
    kind: BuildResultKind | int
    message: str


def connect(controller: str | None = None) -> Controller:
    """Connects to the controller; use the result in a with block, or close() it.

    The controller's axes (their count and the names its compiler gives them)
    are read from it. controller names a controller process (zelto-simd) to
    use, "unix:PATH" or "127.0.0.1:PORT", as the variable ZELTO_SIM_CONTROLLER
    does; it takes effect only before the process's first call to the library.
    """
    if controller is not None:
        if not isinstance(controller, str):
            raise refused(f"controller: an address is a str, not {type(controller).__name__}",
                          errors.ArgumentTypeError)
        if not controller:
            raise refused("controller: an address such as unix:PATH or 127.0.0.1:PORT")
        os.environ["ZELTO_SIM_CONTROLLER"] = controller
    return Controller()



@contextlib.contextmanager
def _naming_variable(name: str) -> Iterator[None]:
    """Puts the variable's name before the controller's text of a failed
    variable call ("variable $count: ..."), which alone may speak only of the
    program or the task the variable was looked for in."""
    try:
        yield
    except errors.ZeltoError as error:
        if isinstance(error, errors.InvalidLibraryArgument):
            raise  # a refusal, which names its parameter already
        if error.message.startswith(f"variable {name}: "):
            raise
        raise type(error)(f"variable {name}: {error.message}", error.code, error.location,
                          error.name, error.location_name, error.identifier) from None

class Controller:
    """A connection to the controller.

    Axes are named as the controller names them (axis_names), by index, as a
    list, or as a blank-separated string ("X Y"); an unknown name is refused
    before anything is sent. Tasks are numbers (1 by default).
    A closed controller raises ValueError on use; closing twice is harmless.
    """

    def __init__(self) -> None:
        """Connects; zelto.connect() is the same."""
        self._handle: Any = None
        handle = capi.ZeltoConnect()
        try:
            names = self._read_axis_names(handle)
        except BaseException:
            capi.ZeltoDisconnect(handle)
            raise
        self._handle = handle
        self.axis_names: tuple[str, ...] = names
        self._index = {name: i for i, name in enumerate(names)}
        self._callbacks = CallbackService(handle)

    @staticmethod
    def _read_axis_names(handle: Any) -> tuple[str, ...]:
        count = capi.ZeltoInformationGetAxisCount(handle)
        return tuple(capi.ZeltoInformationGetAxisName(handle, axis) for axis in range(count))

    def refresh_axes(self) -> tuple[str, ...]:
        """Reads the axes' names from the controller again and returns them.

        A call that names an axis the names lack (by name, or by an index
        beyond them) reads them again by itself, so an axis renamed since the
        connection was made is found by its new name.
        """
        names = self._read_axis_names(self._live())
        if names != self.axis_names:
            self._index = {name: i for i, name in enumerate(names)}
            self.axis_names = names
        return names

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

    def axis_index(self, axis: int | str, name: str = "axis") -> int:
        """The index of one axis given by name or index; name is the parameter a refusal names."""
        if isinstance(axis, str):
            found = self._index.get(axis.strip())
            if found is None and self.refresh_axes():  # renamed since they were read?
                found = self._index.get(axis.strip())
            if found is None:
                raise refused(f"{name}: unknown axis {axis!r}; the axes are "
                              f"{' '.join(self.axis_names)}")
            return found
        if isinstance(axis, bool) or not isinstance(axis, (int, numpy.integer)):
            raise refused(f"{name}: an axis is a name or an index, not {type(axis).__name__}",
                          errors.ArgumentTypeError)
        if axis >= len(self.axis_names):
            self.refresh_axes()  # more axes since they were read?
        if not 0 <= axis < len(self.axis_names):
            raise refused(f"{name}: unknown axis index {axis}; the axes are 0 to "
                          f"{len(self.axis_names) - 1}")
        return int(axis)

    def axis_mask(self, axes: Axes, name: str = "axes") -> int:
        """The bit mask of axes given in any of the accepted forms."""
        if isinstance(axes, str):
            listed: Iterable[int | str] = axes.split()
        elif isinstance(axes, (int, numpy.integer)) and not isinstance(axes, bool):
            listed = [int(axes)]
        elif isinstance(axes, Iterable):
            listed = list(axes)
        else:
            raise refused(f"{name}: axes are names, indexes or a list of them, not "
                          f"{type(axes).__name__}", errors.ArgumentTypeError)
        mask = 0
        for axis in listed:
            mask |= 1 << self.axis_index(axis, name)
        if mask == 0:
            raise refused(f"{name}: no axis given")
        return mask

    def _names_of(self, mask: int) -> str:
        return " ".join(name for i, name in enumerate(self.axis_names) if mask >> i & 1)

    # ---- Commands and motion --------------------------------------------

    def execute(self, line: str, task: int = 1) -> float | None:
        """Runs a command line on a task: its value as a float, or None when it hands back none.

        Only a "$return = <expression>" line hands a value back; any other
        line is run without asking for one, so that no error is stored for a
        value it cannot give.
        """
        handle = self._handle
        if handle is None:
            handle = self._live()
        if not isinstance(line, str):
            raise refused(f"line: a command line is a str, not {type(line).__name__}",
                          errors.ArgumentTypeError)
        # A line without "$" cannot be "$return ...": it is not stripped and looked at.
        if "$" in line and line.lstrip().startswith("$return"):
            return capi.ZeltoCommandExecute(handle, task, line)
        return capi.ZeltoCommandExecute(handle, task, line, result=False)

    def enable(self, axes: Axes, task: int = 1) -> None:
        """Enables the axes."""
        capi.ZeltoMotionEnable(self._live(), task, self.axis_mask(axes))

    def disable(self, axes: Axes, task: int = 1) -> None:
        """Disables the axes; their motion stops where it is."""
        capi.ZeltoMotionDisable(self._live(), task, self.axis_mask(axes))

    def home(self, axes: Axes, task: int = 1, *, stop_on_interrupt: bool = True) -> None:
        """Homes the axes (to 0 at the home speed) and returns once they are homed.

        The controller holds its HOME command until then. A home ended short
        raises the error of what ended it: errors.CommandNotComplete for an
        abort, errors.AxisNotEnabled for a disable (or the servo loop turned
        off), errors.AxisFaultError for a fault on the way. The command runs
        on a thread of its own while this one waits in slices of at most
        100 ms, so Ctrl-C aborts the home, waits for it to stop and raises
        KeyboardInterrupt; with stop_on_interrupt=False the home goes on and
        its end is not reported.
        """
        handle = self._live()
        mask = self.axis_mask(axes)
        stop = flag(stop_on_interrupt, "stop_on_interrupt")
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
        except BaseException as interruption:
            # An abort ends the command's wait; its HOME may reach the
            # controller only after the first one, so abort until it ends.
            if command.ident is not None and (stop or
                                              not isinstance(interruption, KeyboardInterrupt)):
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

    def move_abs(self, axis: int | str, position: float, speed: float, task: int = 1, *,
                 wait: bool = False) -> None:
        """Moves one axis to position at speed (units/s); wait=True returns once it is done."""
        handle, index = self._handle, self._index.get(axis) if type(axis) is str else None
        if handle is None or index is None:  # closed, or an axis not named as read: the checks
            handle, index = self._live(), self.axis_index(axis)
        if wait is False:
            capi.ZeltoMotionMoveAbs(handle, task, index, position, speed)
            return
        waits = flag(wait, "wait")
        capi.ZeltoMotionMoveAbs(handle, task, index, position, speed)
        if waits:
            self._wait_after_move(1 << index)

    def move_inc(self, axis: int | str, distance: float, speed: float, task: int = 1, *,
                 wait: bool = False) -> None:
        """Moves one axis by distance at speed (units/s); wait=True returns once it is done."""
        handle, index = self._handle, self._index.get(axis) if type(axis) is str else None
        if handle is None or index is None:  # closed, or an axis not named as read: the checks
            handle, index = self._live(), self.axis_index(axis)
        if wait is False:
            capi.ZeltoMotionMoveInc(handle, task, index, distance, speed)
            return
        waits = flag(wait, "wait")
        capi.ZeltoMotionMoveInc(handle, task, index, distance, speed)
        if waits:
            self._wait_after_move(1 << index)

    def free_run(self, axis: int | str, speed: float, task: int = 1) -> None:
        """Runs one axis at speed (units/s, its sign the direction) until free_run_stop()
        or abort()."""
        capi.ZeltoMotionFreeRun(self._live(), task, self.axis_index(axis), speed)

    def free_run_stop(self, axis: int | str, task: int = 1) -> None:
        """Stops a free-running axis (it ramps down)."""
        capi.ZeltoMotionFreeRunStop(self._live(), task, self.axis_index(axis))

    def linear(self, targets: Mapping[int | str, float], feed: float | None = None,
               task: int = 1, *, wait: bool = False) -> None:
        """Moves in a straight line to targets ({axis: position}) at feed (units/s).

        Without feed the task's last feed rate (or its default) is used;
        wait=True returns once the move is done.
        """
        handle = self._live()
        mask, positions = self._targets(targets)
        waits = flag(wait, "wait")
        if feed is None:
            capi.ZeltoMotionLinear(handle, task, mask, positions)
        else:
            capi.ZeltoMotionLinearVelocity(handle, task, mask, positions,
                                           real(feed, "feed", "double"))
        if waits:
            self._wait_after_move(mask)

    def cw(self, targets: Mapping[int | str, float], feed: float, *,
           radius: float | None = None, center: Sequence[float] | None = None, task: int = 1,
           wait: bool = False) -> None:
        """Moves along a clockwise arc of two axes to targets ({first: end, second: end}).

        The arc is given by its radius, or by center, the centre's offsets
        (I, J) from the start along the first and the second axis, in the
        order targets names them; feed is the path speed (units/s).
        wait=True returns once the move is done.
        """
        self._arc(True, targets, feed, radius, center, task, wait)

    def ccw(self, targets: Mapping[int | str, float], feed: float, *,
            radius: float | None = None, center: Sequence[float] | None = None, task: int = 1,
            wait: bool = False) -> None:
        """Moves along a counterclockwise arc of two axes to targets, as cw() does."""
        self._arc(False, targets, feed, radius, center, task, wait)

    def _arc(self, clockwise: bool, targets: Mapping[int | str, float], feed: float,
             radius: float | None, center: Sequence[float] | None, task: int,
             wait: bool) -> None:
        handle = self._live()
        if not isinstance(targets, Mapping) or len(targets) != 2:
            raise refused("targets: an arc is a mapping of two axes to their ends",
                          errors.ArgumentTypeError if not isinstance(targets, Mapping) else
                          errors.InvalidLibraryArgument)
        (first, end1), (second, end2) = targets.items()
        axis1, axis2 = self.axis_index(first, "targets"), self.axis_index(second, "targets")
        if axis1 == axis2:
            raise refused(f"targets: axis {first!r} is given twice")
        end1 = real(end1, f"targets[{first!r}]", "double")
        end2 = real(end2, f"targets[{second!r}]", "double")
        waits = flag(wait, "wait")
        if (radius is None) == (center is None):
            raise refused("radius: an arc takes either radius or center")
        feed = real(feed, "feed", "double")
        if radius is not None:
            by_radius = capi.ZeltoMotionCWAxisRadius if clockwise else \
                capi.ZeltoMotionCCWAxisRadius
            by_radius(handle, task, axis1, end1, axis2, end2, radius, feed)
        else:
            offsets = self._center(center)
            by_center = capi.ZeltoMotionCWAxisCenter if clockwise else \
                capi.ZeltoMotionCCWAxisCenter
            by_center(handle, task, axis1, end1, axis2, end2, *offsets, feed)
        if waits:
            self._wait_after_move((1 << axis1) | (1 << axis2))

    @staticmethod
    def _center(center: Any) -> tuple[float, float]:
        if isinstance(center, (str, bytes)) or not isinstance(center, Sequence):
            raise refused(f"center: the centre's offsets (I, J) are a pair of numbers, not "
                          f"{type(center).__name__}", errors.ArgumentTypeError)
        if len(center) != 2:
            raise refused(f"center: the centre's offsets are two numbers, not {len(center)}")
        return real(center[0], "center[0]", "double"), real(center[1], "center[1]", "double")

    def _targets(self, targets: Mapping[int | str, float]) -> tuple[int, list[float]]:
        """The mask of a move's axes and their positions in the mask's order."""
        if not isinstance(targets, Mapping) or not targets:
            raise refused("targets: a non-empty mapping of axis to position is needed",
                          errors.ArgumentTypeError)
        by_index: dict[int, float] = {}
        for axis, position in targets.items():
            index = self.axis_index(axis, "targets")
            if index in by_index:
                raise refused(f"targets: axis {axis!r} is given twice")
            by_index[index] = real(position, f"targets[{axis!r}]", "double")
        mask = sum(1 << index for index in by_index)
        return mask, [by_index[index] for index in sorted(by_index)]

    def _wait_after_move(self, mask: int) -> None:
        self._wait_motion(self._live(), mask, WaitOption.MoveDone, None, True)

    def wait_motion_done(self, axes: Axes, timeout_ms: int | None = None,
                         in_position: bool = False, *, stop_on_interrupt: bool = True) -> None:
        """Waits until the axes' motion is done (in_position: until they are in position).

        timeout_ms counts the controller's milliseconds, as the library's wait
        does (on the simulated controller's virtual clock they pass faster
        than real time); a wait that runs out raises errors.ProgramTimeout
        (WaitMoveTimeout), also a TimeoutError. Ctrl-C aborts the axes' motion
        and waits for them to stop before KeyboardInterrupt goes on, unless
        stop_on_interrupt is False.
        """
        handle = self._live()
        mask = self.axis_mask(axes)
        budget = timeout(timeout_ms, "timeout_ms")
        option = WaitOption.InPosition if flag(in_position, "in_position") else \
            WaitOption.MoveDone
        self._wait_motion(handle, mask, option, budget,
                          flag(stop_on_interrupt, "stop_on_interrupt"))

    def _wait_motion(self, handle: Any, mask: int, option: WaitOption, budget: int | None,
                     stop_on_interrupt: bool) -> None:
        # The time-out is the controller's time, as the library's own wait counts
        # it: a slice that times out has used all of its milliseconds.
        left = budget
        try:
            while True:
                piece = WAIT_SLICE_MS if left is None else min(WAIT_SLICE_MS, left)
                if not capi.ZeltoMotionWaitForMotionDone(handle, mask, option, piece):
                    return
                if left is not None:
                    left -= piece
                    if left <= 0:
                        raise timed_out("WaitMoveTimeout", f"timeout_ms: the motion of "
                                        f"{self._names_of(mask)} was not done within "
                                        f"{budget} ms")
        except KeyboardInterrupt:
            if stop_on_interrupt:
                self._stop_motion(handle, mask)
            raise

    @staticmethod
    def _stop_motion(handle: Any, mask: int) -> None:
        """Aborts the axes' motion and waits until it has stopped."""
        capi.ZeltoMotionAbort(handle, mask)
        while capi.ZeltoMotionWaitForMotionDone(handle, mask, WaitOption.MoveDone,
                                                WAIT_SLICE_MS):
            pass

    def position(self, axis: int | str) -> float:
        """The axis's position feedback, units."""
        return self.status(StatusItem.PositionFeedback, self.axis_index(axis))

    # ---- Status, variables, parameters ---------------------------------

    def status(self, item: int | str, index: int | str = 0) -> float:
        """One status item, by number or StatusItem name; index is the axis (name or index)
        of an axis item or the task of a task item.

        A status word (AxisStatus, DriveStatus, AxisFault, TaskStatus0) comes
        back as its bits' IntFlag, any other item as a float.
        """
        handle = self._live()
        number = status_item(item)
        if isinstance(index, str):
            index = self.axis_index(index, "index")
        value = capi.ZeltoStatusGetItem(handle, index, number, 0)
        word = STATUS_WORDS.get(number)
        if word is not None:
            return word(_word(value))
        return value

    def axis_status(self, axis: int | str) -> AxisStatus:
        """The axis status word's bits."""
        return AxisStatus(_word(capi.ZeltoStatusGetItem(
            self._live(), self.axis_index(axis), StatusItem.AxisStatus, 0)))

    def drive_status(self, axis: int | str) -> DriveStatus:
        """The drive status word's bits."""
        return DriveStatus(_word(capi.ZeltoStatusGetItem(
            self._live(), self.axis_index(axis), StatusItem.DriveStatus, 0)))

    def task_status(self, task: int = 1) -> TaskStatus0:
        """The task status word's bits."""
        return TaskStatus0(_word(capi.ZeltoStatusGetItem(
            self._live(), task, StatusItem.TaskStatus0, 0)))

    def get_variable(self, name: str, task: int = 1) -> float | str:
        """The value of a variable by name ("$global[3]", "$strtask[0]", "$count", "count").

        A number variable reads as a float, a string variable as a str.
        """
        handle = self._live()
        if not isinstance(name, str):
            raise refused(f"name: a variable name is a str, not {type(name).__name__}",
                          errors.ArgumentTypeError)
        with _naming_variable(name):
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
        with _naming_variable(name):
            if isinstance(value, str):
                capi.ZeltoVariableSetValueStringByName(handle, task, name, value)
            else:
                capi.ZeltoVariableSetValueByName(handle, task, name, value)

    def get_globals(self, first: int, count: int) -> Samples:
        """count global number variables from first on.

        A count above the controller's global number variables is refused
        before anything is read.
        """
        return capi.ZeltoVariableGetGlobalDoubles(self._live(), first, count)

    def set_globals(self, first: int, values: Sequence[float] | Samples) -> None:
        """Writes the global number variables from first on."""
        capi.ZeltoVariableSetGlobalDoubles(self._live(), first, values, len(values))

    def get_task_values(self, first: int, count: int, task: int = 1) -> Samples:
        """count number variables of the task ($task[i]) from first on.

        A count above the task's number variables is refused before the array
        is made.
        """
        return capi.ZeltoVariableGetTaskDoubles(self._live(), task, first, count)

    def set_task_values(self, first: int, values: Sequence[float] | Samples,
                        task: int = 1) -> None:
        """Writes the task's number variables from first on."""
        capi.ZeltoVariableSetTaskDoubles(self._live(), task, first, values, len(values))

    @staticmethod
    def _parameter(kind: ParameterType | int, number: int) -> int:
        # The header's rule names the type "type"; here the parameter is kind.
        try:
            return parameter_identifier(kind, number)
        except errors.InvalidLibraryArgument as error:
            if not error.message.startswith("type:"):
                raise
            raise refused("kind:" + error.message[len("type:"):], type(error)) from None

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

    def wait_program(self, task: int = 1, timeout_ms: int | None = None, *,
                     stop_on_interrupt: bool = True) -> TaskState | int:
        """Waits while the task's program runs (or is feedheld); returns the state it reached.

        The wait lets the program's motion run on (on the simulated
        controller's virtual clock too) in slices of at most 100 ms;
        timeout_ms counts the computer's milliseconds, and a program still
        running after them raises errors.ProgramTimeout (WaitDoneTimeout),
        also a TimeoutError. Ctrl-C stops the program and aborts the axes'
        motion before KeyboardInterrupt goes on, unless stop_on_interrupt is
        False.
        """
        handle = self._live()
        limit = timeout(timeout_ms, "timeout_ms")
        stop = flag(stop_on_interrupt, "stop_on_interrupt")
        everything = (1 << len(self.axis_names)) - 1
        deadline = None if limit is None else time.monotonic() + limit / 1000
        try:
            while True:
                state = capi.ZeltoProgramGetTaskState(handle, task)
                if state not in (TaskState.ProgramRunning, TaskState.ProgramFeedheld):
                    return state
                if deadline is not None and time.monotonic() >= deadline:
                    raise timed_out("WaitDoneTimeout", f"timeout_ms: the program of task {task} "
                                    f"was still running after {limit} ms")
                timed_out_slice = capi.ZeltoMotionWaitForMotionDone(handle, everything,
                                                                     WaitOption.MoveDone, 20)
                if not timed_out_slice:
                    time.sleep(0.002)  # nothing moves: the program waits on something else
        except KeyboardInterrupt:
            if stop:
                capi.ZeltoProgramStop(handle, task)
                self._stop_motion(handle, everything)
            raise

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
                timeout_ms: int | None = None, *, stop_on_interrupt: bool = True) -> Samples:
        """Collects samples samples of signals every period_ms; float64 array (signals, samples).

        Raises errors.ProgramTimeout (WaitTimeout), also a TimeoutError, when
        timeout_ms (the computer's milliseconds) pass before every sample is
        taken; the collection is stopped then, and on Ctrl-C unless
        stop_on_interrupt is False.
        """
        limit = timeout(timeout_ms, "timeout_ms")
        stop = flag(stop_on_interrupt, "stop_on_interrupt")
        with self.data_collection(signals, period_ms, samples) as collection:
            collection.start()
            try:
                collection.wait(limit, stop_on_interrupt=False)
            except BaseException as failure:
                if stop or not isinstance(failure, KeyboardInterrupt):
                    collection.stop()
                raise
            return collection.retrieve(samples)

    # ---- Callbacks --------------------------------------------------------

    def on_callback(self, number: int, function: CallbackFunction, task: int = 1) -> None:
        """Answers callback number raised by task's program with function.

        function is called on a thread of the package, with the callback's
        arguments as floats and strs; it returns the reply: None, a number or a
        str. An exception it raises is logged (logger "zelto.callbacks") and
        replied as a failure carrying its text, which stops the program with
        an error whose message ends with that text.
        """
        self._live()
        self._callbacks.add(task, number, function)

    def remove_callback(self, number: int, task: int = 1) -> None:
        """No longer answers callback number on task."""
        self._live()
        self._callbacks.remove(task, number)

    def wait_callback(self, number: int, task: int = 1, count: int = 1,
                      timeout_ms: int | None = None) -> None:
        """Waits until callback number on task has been answered count times since
        on_callback() registered its function.

        A wait that runs out (timeout_ms, the computer's milliseconds) raises
        errors.ProgramTimeout (WaitTimeout), also a TimeoutError; Ctrl-C ends
        it at once.
        """
        self._live()
        limit = timeout(timeout_ms, "timeout_ms")
        if isinstance(count, bool) or not isinstance(count, int):
            raise refused(f"count: a whole number is needed, not {type(count).__name__}",
                          errors.ArgumentTypeError)
        if count < 1:
            raise refused(f"count: a wait for {count} answers waits for nothing")
        self._callbacks.wait_replies(task, number, count, limit)

    @property
    def callbacks_answered(self) -> int:
        """How many callbacks the package's thread has replied to."""
        return self._callbacks.answered

    @property
    def callback_thread_running(self) -> bool:
        """Whether the package's callback thread runs."""
        return self._callbacks.running
