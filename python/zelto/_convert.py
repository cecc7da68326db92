"""The conversions every generated wrapper shares.

Inputs are checked and converted before the library is called, so that a value
the C type cannot hold never reaches it: each check names the parameter. A
refusal is the library's own error for a refused argument,
errors.InvalidLibraryArgument (92/5, also a ValueError), as
errors.ArgumentTypeError (also a TypeError) for a wrong type and
errors.ArgumentRangeError (also an OverflowError) for a number the C type
cannot hold; a number that is not finite (NaN, an infinity) is refused too.
The outputs are turned into Python values right after the call, and a failure
into the ZeltoError subclass of the calling thread's last error.

The generated wrappers call these checks only when a quicker look at the
inputs, or cffi's own conversion in the compiled call (REFUSABLE), found
something wrong: then they find the parameter and raise its refusal.
"""

from __future__ import annotations

import enum
import math
import operator
from collections.abc import Mapping
from typing import Any, TypeVar

import numpy
import numpy.typing

from . import errors
from ._integers import INTEGER_RANGES
from ._loader import errortags_library, ffi, library

# Bytes of the buffer a text output gets: more than the longest text the
# library writes (a command line is 4096 bytes with its terminator).
TEXT_CAPACITY = 65536

# The C integer types' ranges from the model; the pointer-sized ones as wide as
# the loaded ABI's pointers (an i386 package holds 32 bits there).
_POINTER_BITS = 8 * ffi.sizeof("void*")
_RANGES: dict[str, tuple[int, int]] = {
    **INTEGER_RANGES,
    "uintptr_t": (0, 2**_POINTER_BITS - 1),
    "size_t": (0, 2**_POINTER_BITS - 1),
}
_DTYPES: dict[str, type[numpy.generic]] = {
    "double": numpy.float64,
    "float": numpy.float32,
    "int32_t": numpy.int32,
    "uint16_t": numpy.uint16,
    "uint32_t": numpy.uint32,
}
FLOAT_MAX = float(numpy.finfo(numpy.float32).max)
# What a wrapper's quick look and cffi's conversion of an argument raise: the
# wrapper then runs its checked form, which names the parameter.
REFUSABLE = (TypeError, ValueError, OverflowError, AttributeError)

_Error = TypeVar("_Error", bound=errors.ZeltoError)


def bit_count(mask: int) -> int:
    """The number of set bits: the elements of a one-per-axis array."""
    return bin(mask).count("1")


def integer(value: Any, name: str, ctype: str) -> int:
    """value as an integer of ctype, or a refusal naming the parameter."""
    try:
        number = operator.index(value)
    except TypeError:
        raise refused(f"{name}: an integer is needed, not {type(value).__name__}",
                      errors.ArgumentTypeError) from None
    low, high = _RANGES[ctype]
    if not low <= number <= high:
        raise refused(f"{name}: {number} does not fit {ctype} ({low} to {high})",
                      errors.ArgumentRangeError)
    return number


def bits(value: Any, name: str, mask: int) -> int:
    """value as an unsigned integer of the bits of mask (a field of a packed identifier)."""
    try:
        number = operator.index(value)
    except TypeError:
        raise refused(f"{name}: an integer is needed, not {type(value).__name__}",
                      errors.ArgumentTypeError) from None
    if not 0 <= number <= mask:
        raise refused(f"{name}: {number} does not fit {mask.bit_length()} bits (0 to {mask})",
                      errors.ArgumentRangeError)
    return number


def real(value: Any, name: str, ctype: str) -> float:
    """value as a finite double or float, or a refusal naming the parameter."""
    if isinstance(value, (str, bytes)) or not hasattr(value, "__float__"):
        raise refused(f"{name}: a number is needed, not {type(value).__name__}",
                      errors.ArgumentTypeError)
    try:
        number = float(value)
    except OverflowError:
        raise refused(f"{name}: {value} does not fit {ctype}", errors.ArgumentRangeError) from None
    except (TypeError, ValueError):  # such as a numpy array of several elements
        raise refused(f"{name}: one number is needed, not {type(value).__name__}",
                      errors.ArgumentTypeError) from None
    if not math.isfinite(number):
        raise refused(f"{name}: a finite number is needed, not {number}")
    if ctype == "float" and abs(number) > FLOAT_MAX:
        raise refused(f"{name}: {number} does not fit float", errors.ArgumentRangeError)
    return number


def flag(value: Any, name: str) -> bool:
    """A bool the caller gives, as True or False; anything else is refused."""
    if not isinstance(value, (bool, numpy.bool_)):
        raise refused(f"{name}: True or False is needed, not {type(value).__name__}",
                      errors.ArgumentTypeError)
    return bool(value)


def timeout(value: Any, name: str) -> int | None:
    """A wait's time-out: a non-negative whole number of milliseconds, or None for no limit."""
    if value is None:
        return None
    if isinstance(value, (bool, numpy.bool_)) or not isinstance(value, (int, numpy.integer)):
        raise refused(f"{name}: a whole number of milliseconds or None is needed, not "
                      f"{type(value).__name__}", errors.ArgumentTypeError)
    if value < 0:
        raise refused(f"{name}: a time-out is 0 ms or more, not {value}")
    return int(value)


def handle(value: Any, name: str, ctype: str, nullable: bool) -> Any:
    """A handle as a function handed it out (None for NULL where the call allows it)."""
    if value is None:
        if nullable:
            return ffi.NULL
        raise refused(f"{name}: a {ctype} is needed, not None", errors.ArgumentTypeError)
    if not isinstance(value, ffi.CData) or ffi.typeof(value) is not ffi.typeof(ctype):
        raise refused(f"{name}: a {ctype} is needed, not {_describe(value)}",
                      errors.ArgumentTypeError)
    return value


def enumeration(value: Any, name: str, kind: type[enum.Enum], ctype: str) -> int:
    """A member of the enumeration or a plain integer; a member of another one is refused."""
    if isinstance(value, enum.Enum) and not isinstance(value, kind):
        raise refused(f"{name}: a {kind.__name__} is needed, not {value!r}",
                      errors.ArgumentTypeError)
    return integer(value, name, ctype)


def text(value: Any, name: str, nullable: bool) -> Any:
    """A str as NUL-terminated UTF-8 (None for NULL where the call allows it)."""
    if value is None:
        if nullable:
            return ffi.NULL
        raise refused(f"{name}: a str is needed, not None", errors.ArgumentTypeError)
    if not isinstance(value, str):
        raise refused(f"{name}: a str is needed, not {type(value).__name__}",
                      errors.ArgumentTypeError)
    if "\0" in value:
        raise refused(f"{name}: the text holds a NUL character")
    return ffi.new("char[]", value.encode("utf-8"))


def array_in(value: Any, name: str, ctype: str, count: int) -> tuple[Any, Any]:
    """A sequence of numbers or a numpy array as count elements of ctype, converted once.

    Returns the converted array (kept alive by the caller during the call) and
    the pointer to its elements.
    """
    dtype = _DTYPES[ctype]
    try:
        source = numpy.asarray(value)
    except (TypeError, ValueError):
        raise refused(f"{name}: a sequence of numbers is needed", errors.ArgumentTypeError) from None
    if source.ndim != 1:
        raise refused(f"{name}: a one-dimensional array is needed, not {source.ndim} dimensions")
    if len(source) != count:
        raise refused(f"{name}: {count} elements are needed, not {len(source)}")
    if ctype in _RANGES:
        if source.size and source.dtype.kind not in "iub":
            raise refused(f"{name}: integers are needed, not {source.dtype}",
                          errors.ArgumentTypeError)
        low, high = _RANGES[ctype]
        if source.size and (int(source.min()) < low or int(source.max()) > high):
            raise refused(f"{name}: an element does not fit {ctype} ({low} to {high})",
                          errors.ArgumentRangeError)
    elif source.size and source.dtype.kind not in "iubf":
        raise refused(f"{name}: numbers are needed, not {source.dtype}", errors.ArgumentTypeError)
    elif source.size and source.dtype.kind == "f":
        finite = numpy.isfinite(source)
        if not finite.all():
            at = int(numpy.argmin(finite))
            raise refused(f"{name}: a finite number is needed, not {source[at]} at [{at}]")
        if ctype == "float" and float(numpy.abs(source).max()) > FLOAT_MAX:
            raise refused(f"{name}: an element does not fit float", errors.ArgumentRangeError)
    converted = numpy.ascontiguousarray(source, dtype=dtype)
    if converted.size == 0:
        converted = numpy.zeros(1, dtype=dtype)  # a valid pointer to no elements
    return converted, ffi.from_buffer(f"{ctype}[]", converted)


def record_in(value: Any, name: str, ctype: str) -> Any:
    """A record from its read-only object, a mapping of field names, or a cffi value."""
    box = ffi.new(f"{ctype}*")
    if isinstance(value, ffi.CData):
        if ffi.typeof(value) is not ffi.typeof(ctype):
            raise refused(f"{name}: a {ctype} is needed, not {_describe(value)}",
                          errors.ArgumentTypeError)
        box[0] = value
        return box
    if hasattr(value, "_asdict"):
        value = value._asdict()
    if not isinstance(value, Mapping):
        raise refused(f"{name}: a {ctype} or a mapping of its fields is needed",
                      errors.ArgumentTypeError)
    fields = dict(ffi.typeof(ctype).fields)
    for key, item in value.items():
        if key not in fields:
            raise refused(f"{name}: {ctype} has no field {key!r}", errors.ArgumentTypeError)
        _set_field(box, key, fields[key].type, item, f"{name}.{key}")
    return box


def _set_field(box: Any, key: str, kind: Any, item: Any, where: str) -> None:
    if kind.kind == "array" and kind.item.cname == "char":
        data = text(item, where, False)
        if len(data) > kind.length:
            raise refused(f"{where}: at most {kind.length - 1} bytes of text fit")
        setattr(box, key, bytes(ffi.buffer(data)))
    elif kind.kind == "array" and kind.item.cname == "uint8_t":
        data = bytes(item)
        if len(data) > kind.length:
            raise refused(f"{where}: at most {kind.length} bytes fit")
        setattr(box, key, data)
    elif kind.kind == "array":
        items = list(item)
        if len(items) > kind.length:
            raise refused(f"{where}: at most {kind.length} elements fit")
        setattr(box, key, [_scalar(i, where, kind.item.cname) for i in items])
    elif kind.kind == "primitive":
        setattr(box, key, _scalar(item, where, kind.cname))
    else:
        setattr(box, key, item)  # pointers: cffi checks their type


def _scalar(item: Any, where: str, cname: str) -> Any:
    if cname in ("double", "float"):
        return real(item, where, cname)
    return integer(item, where, cname)


def record_pointer(value: Any, name: str, ctype: str, nullable: bool) -> Any:
    """A pointer to a record as cffi made it (ffi.new), None for NULL where allowed."""
    if value is None:
        if nullable:
            return ffi.NULL
        raise refused(f"{name}: a {ctype}* is needed, not None", errors.ArgumentTypeError)
    if not isinstance(value, ffi.CData) or ffi.typeof(value) is not ffi.typeof(f"{ctype}*"):
        raise refused(f"{name}: a {ctype}* is needed, not {_describe(value)}",
                      errors.ArgumentTypeError)
    return value


def _describe(value: Any) -> str:
    if isinstance(value, ffi.CData):
        cname: str = ffi.typeof(value).cname
        return cname
    return type(value).__name__


def text_out(buffer: Any) -> str:
    data: bytes = ffi.string(buffer)
    return data.decode("utf-8", errors="replace")


def enum_out(kind: type[enum.IntEnum], value: int) -> enum.IntEnum | int:
    """The member of the value, or the plain integer where the enumeration has none."""
    try:
        return kind(value)
    except ValueError:
        return int(value)


def array_out(buffer: Any, ctype: str, count: int) -> numpy.typing.NDArray[Any]:
    dtype = numpy.dtype(_DTYPES[ctype])
    return numpy.frombuffer(ffi.buffer(buffer, count * dtype.itemsize), dtype=dtype).copy()


def field_out(record: Any, name: str) -> Any:
    """One field of a record as a Python value: text as str, bytes as bytes, arrays as tuples."""
    value = getattr(record, name)
    if not isinstance(value, ffi.CData):
        return value
    kind = ffi.typeof(value)
    if kind.kind == "array" and kind.item.cname == "char":
        return text_out(value)
    if kind.kind == "array" and kind.item.cname == "uint8_t":
        return bytes(ffi.buffer(value))
    if kind.kind == "array":
        return tuple(value)
    if kind.cname == "char *":
        return None if value == ffi.NULL else text_out(value)
    return value


def last_error() -> errors.ZeltoError:
    """The calling thread's last error as its ZeltoError subclass; read right after the call."""
    zelto = library()
    value = int(zelto.ZeltoGetLastError())
    buffer = ffi.new("char[]", TEXT_CAPACITY)
    zelto.ZeltoGetLastErrorString(buffer, len(buffer))
    return make_error(value, text_out(buffer))


def make_error(value: int, message: str) -> errors.ZeltoError:
    code = value & 0xFFFFFFFF
    location = value >> 32
    kind = errors.CLASSES.get(code, errors.ZeltoError)
    return _error(kind, code, location, message)


def _error(kind: type[_Error], code: int, location: int, message: str) -> _Error:
    try:
        name: str | None = errors.ErrorCode(code).name
    except ValueError:
        name = None
    try:
        errortags = errortags_library()
        identifier_buffer = ffi.new("char[]", errortags.ERRORTAGS_IDENTIFIER_SIZE)
        errortags.GetErrorIdentifier(code, location, identifier_buffer)
        identifier: str | None = text_out(identifier_buffer)
    except OSError:
        identifier = None  # without ErrorTags the error itself is still reported
    return kind(message, code, location, name, errors.LOCATION_NAMES.get((code, location)),
                identifier)


def _value(kind: type[errors.ZeltoError], location_name: str) -> tuple[int, int]:
    """The code and location of an error class and one of its location names."""
    code = int(errors.ErrorCode[kind.__name__])
    location = next(location for (of, location), name in errors.LOCATION_NAMES.items()
                    if of == code and name == location_name)
    return code, location


_REFUSED = _value(errors.InvalidLibraryArgument, "InvalidLibArgument")


def refused(message: str, kind: type[errors.InvalidLibraryArgument] = errors.InvalidLibraryArgument
            ) -> errors.InvalidLibraryArgument:
    """A refused argument: the library's own error for one, 92/5, with message (which
    names the parameter first); kind is errors.ArgumentTypeError for a wrong type,
    errors.ArgumentRangeError for a number the C type cannot hold."""
    return _error(kind, *_REFUSED, message)


def timed_out(location_name: str, message: str) -> errors.ProgramTimeout:
    """A wait that ran out: ProgramTimeout with the location that names the wait
    (WaitMoveTimeout for motion, WaitDoneTimeout for a program, WaitTimeout for
    the others); also a TimeoutError."""
    return _error(errors.ProgramTimeout, *_value(errors.ProgramTimeout, location_name), message)
