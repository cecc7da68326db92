"""Answering the numbered callbacks of controller programs with Python functions.

One thread per controller, owned by this module, waits for the registered
callbacks in slices of at most 100 ms, reads each callback's arguments, calls
the Python function registered for its task and number and replies with what
the function returned. Every callback it takes is replied to, so a program is
never left waiting: an exception in the function, or a value that is neither
None, a number nor a str, is logged and replied as a failure that carries the
exception's text, so that the error the program stops with says what went
wrong. The one exception is a function that closes the connection itself: the
thread ends once the function returns, and that callback gets no reply.
"""

from __future__ import annotations

import logging
import threading
import time
from collections.abc import Callable
from typing import Any

from . import capi, errors
from ._convert import refused, timed_out
from .enums import CallbackArgumentType

log = logging.getLogger("zelto.callbacks")

#: What a callback function receives (its arguments) and may return.
CallbackArgument = float | str
CallbackFunction = Callable[..., "float | int | str | None"]

# The longest a single library wait lasts, so that a stop is seen soon.
WAIT_SLICE_MS = 100
# The error value a failed handler replies with, as the library's message
# service replies for a handler that failed: CallbackException, location
# CallbackException2, its text in the reply.
HANDLER_FAILED = next((location << 32) | code for (code, location), name
                      in errors.LOCATION_NAMES.items()
                      if code == errors.ErrorCode.CallbackException and name == "CallbackException2")
# The longest text of a failure the reply carries: the controller keeps a short
# detail with the error it stops the program with.
FAILURE_TEXT = 160


class CallbackService:
    """The callbacks of one connection and the thread that answers them."""

    def __init__(self, handle: Any) -> None:
        self._handle = handle
        self._functions: dict[tuple[int, int], CallbackFunction] = {}
        # The replies of each callback since its function was registered.
        self._replies: dict[tuple[int, int], int] = {}
        self._lock = threading.Lock()
        self._replied = threading.Condition(self._lock)
        self._stop = threading.Event()
        self._thread: threading.Thread | None = None
        # Set when a callback function stops the service from its own thread.
        self._stopped_by_function = False
        self.answered = 0

    def add(self, task: int, number: int, function: CallbackFunction) -> None:
        """Registers number on task (once) and answers it with function from now on."""
        if not callable(function):
            raise refused(f"function: the callback function must be callable, not "
                          f"{type(function).__name__}", errors.ArgumentTypeError)
        key = (task, number)
        with self._lock:
            if key not in self._functions:
                capi.ZeltoCallbackRegistrationAdd(self._handle, task, number)
            self._functions[key] = function
            self._replies[key] = 0
            if self._thread is None:
                self._thread = threading.Thread(target=self._serve, name="zelto-callbacks",
                                                daemon=True)
                self._thread.start()

    def remove(self, task: int, number: int) -> None:
        """Withdraws the registration of number on task."""
        with self._lock:
            if self._functions.pop((task, number), None) is not None:
                self._replies.pop((task, number), None)
                capi.ZeltoCallbackRegistrationRemove(self._handle, task, number)

    def wait_replies(self, task: int, number: int, count: int, timeout_ms: int | None) -> None:
        """Waits until callback number on task has been replied to count times since its
        function was registered; ProgramTimeout (WaitTimeout) when timeout_ms pass first.

        The wait is a condition's, in slices of at most 100 ms, so Ctrl-C ends it.
        """
        deadline = None if timeout_ms is None else time.monotonic() + timeout_ms / 1000
        key = (task, number)
        with self._replied:
            while True:
                if key not in self._replies:
                    raise refused(f"number: no function answers callback {number} on task "
                                  f"{task}")
                if self._replies[key] >= count:
                    return
                left = WAIT_SLICE_MS / 1000
                if deadline is not None:
                    left = min(left, deadline - time.monotonic())
                    if left <= 0:
                        raise timed_out("WaitTimeout", f"timeout_ms: callback {number} on task "
                                        f"{task} was not answered {count} times within "
                                        f"{timeout_ms} ms")
                self._replied.wait(left)

    @property
    def running(self) -> bool:
        """Whether the answering thread runs."""
        return self._thread is not None and self._thread.is_alive()

    def stop(self) -> None:
        """Ends the thread: cancels its wait and joins it.

        Called by a callback function, on the thread itself, it only asks the
        thread to end, which it does once the function returns; the callback
        being answered then gets no reply (the connection is on its way out).
        """
        with self._lock:
            thread, self._thread = self._thread, None
        if thread is None:
            return
        self._stop.set()
        if thread is threading.current_thread():
            self._stopped_by_function = True
            return
        try:
            capi.ZeltoCallbackWaitCancel(self._handle)
        except errors.ZeltoError as error:
            log.warning("cancelling the callback wait failed: %s", error)
        thread.join()

    def _serve(self) -> None:
        while not self._stop.is_set():
            try:
                task, number = capi.ZeltoCallbackWait(self._handle, WAIT_SLICE_MS)
            except errors.LibraryCallbackError as error:
                if error.location_name in ("CallbackNotFound", "CallbackWaitCancel"):
                    continue  # the slice passed, or the wait was cancelled: look at the flag
                log.error("waiting for a callback failed: %s", error)
                self._stop.wait(WAIT_SLICE_MS / 1000)
                continue
            except errors.ZeltoError as error:
                log.error("waiting for a callback failed: %s", error)
                self._stop.wait(WAIT_SLICE_MS / 1000)
                continue
            self._answer(task, number)

    def _answer(self, task: int, number: int) -> None:
        with self._lock:
            function = self._functions.get((task, number))
        try:
            if function is None:
                raise LookupError(f"no function answers callback {number} on task {task}")
            result = function(*self._arguments(task))
            if self._stopped_by_function:
                return
            if result is None:
                capi.ZeltoCallbackReturnVoid(self._handle, task, 0, 0.0, 0)
            elif isinstance(result, str):
                capi.ZeltoCallbackReturnString(self._handle, task, result, 0, 0.0, 0)
            elif isinstance(result, (int, float)) and not isinstance(result, bool):
                capi.ZeltoCallbackReturnDouble(self._handle, task, float(result), 0, 0.0, 0)
            else:
                raise TypeError(f"a callback function returns None, a number or a str, not "
                                f"{type(result).__name__}")
        except Exception as failure:
            if self._stopped_by_function:
                log.exception("callback %d on task %d failed after stopping the service", number,
                              task)
                return
            log.exception("callback %d on task %d failed; replied with an error", number, task)
            try:
                capi.ZeltoCallbackReturnString(self._handle, task, failure_text(failure),
                                               HANDLER_FAILED, 0.0, 0)
            except errors.ZeltoError as error:
                log.error("replying to callback %d on task %d failed: %s", number, task, error)
        self.answered += 1
        with self._replied:
            if (task, number) in self._replies:
                self._replies[(task, number)] += 1
            self._replied.notify_all()

    def _arguments(self, task: int) -> list[CallbackArgument]:
        arguments: list[CallbackArgument] = []
        for index in range(capi.ZeltoCallbackArgsGetCount(self._handle, task)):
            kind = capi.ZeltoCallbackArgsGetType(self._handle, task, index)
            if kind == CallbackArgumentType.String:
                arguments.append(capi.ZeltoCallbackArgsGetString(self._handle, task, index))
            else:
                arguments.append(capi.ZeltoCallbackArgsGetDouble(self._handle, task, index))
        return arguments


def failure_text(failure: BaseException) -> str:
    """The text a failed function's reply carries: the exception's class and the first line
    of its message, cut to what the controller keeps."""
    lines = str(failure).strip().splitlines()
    text = f"{type(failure).__name__}: {lines[0]}" if lines else type(failure).__name__
    text = text.replace("\0", " ")
    return text if len(text) <= FAILURE_TEXT else text[:FAILURE_TEXT - 3] + "..."
