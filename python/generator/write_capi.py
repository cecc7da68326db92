"""capi.py and its stub capi.pyi: one wrapper per export of ZeltoC.h and ErrorTags.h under its
C name, and the records as read-only classes.

A wrapper whose inputs are numbers, handles, enumerations and texts hands them
to the compiled call as they came: cffi's C code converts each and refuses a
wrong type or a number its C type cannot hold (TypeError, OverflowError)
before the C function runs. Only what cffi does not check is looked at first,
as cheaply as Python can: a whole number given as an exact int (cffi would
take a numpy float through __int__), a double that is finite (x - x is 0), a
float within float's range, an enumeration as an int or its own class, a text
without NUL (encoded as the call's argument: anything but a str fails there).
Whenever one of these or cffi's conversion fails, the checked form of the
wrapper (_checked_<name>) runs instead: it checks and converts every input
(zelto/_convert.py, each check naming the parameter) and raises the refusal,
or makes the call with the converted values. Every other wrapper is the
checked form alone: it calls its export's function in zelto/_bounds.py where
there is one, makes its outputs, calls the library and turns a 0 into the
error of the thread's last error. A kind the wrappers have no conversion for
stops the generator.
"""

from __future__ import annotations

import pathlib
import re
import textwrap

from .files import HEADER, write
from .model import FLOATING, Export, Header, Parameter, Record, fail

# The numpy array types of the wrappers' annotations.
NUMBER_ARRAY = "numpy.typing.NDArray[numpy.floating[Any] | numpy.integer[Any]]"
INTEGER_ARRAY = "numpy.typing.NDArray[numpy.integer[Any]]"
SAMPLE_ARRAY = "numpy.typing.NDArray[numpy.float64]"


def python_type(p: Parameter, header: Header) -> str:
    base = header.base(p.base)
    if p.role == "handle":
        return "Any" + (" | None" if p.nullable else "")
    if p.role == "enum":
        return f"_e.{p.base} | int"
    if p.role == "record":
        return f"{p.base} | Mapping[str, Any]"
    if p.role == "record_pointer":
        return "Any" + (" | None" if p.nullable else "")
    if p.role == "text":
        return "str" + (" | None" if p.nullable else "")
    if p.role == "array":
        # The numbers are converted to the element type: a number array takes
        # integer arrays as well, an integer array integers of any width.
        return "Sequence[float] | " + NUMBER_ARRAY if base in FLOATING else \
            "Sequence[int] | " + INTEGER_ARRAY
    return "float" if base in FLOATING else "int"


def output_type(p: Parameter, header: Header) -> str:
    base = header.base(p.base)
    if p.role == "out_array" and base != "double":
        fail(f"{p.name}: no array type for an output of {base}")
    kind = {
        "out_text": "str",
        "out_enum": f"_e.{p.base} | int",
        "out_record": p.base,
        "out_handle": "Any",
        "out_array": SAMPLE_ARRAY,
        "out_record_array": f"tuple[{p.base}, ...]",
    }.get(p.role, "float" if base in FLOATING else "int")
    return kind + (" | None" if p.nullable else "")


def inputs(export: Export) -> list[Parameter]:
    return [p for p in export.parameters if not p.role.startswith("out")
            and p.role not in ("text_size", "record_size")]


def outputs(export: Export) -> list[Parameter]:
    return [p for p in export.parameters if p.role.startswith("out")]


def signature(export: Export, header: Header) -> tuple[str, str]:
    """The wrapper's parameter list and return annotation."""
    parts = [f"{p.name}: {python_type(p, header)}" for p in inputs(export)]
    nullable_outputs = [p for p in outputs(export) if p.nullable]
    if nullable_outputs:
        parts.append("*")
        parts += [f"{p.name}: bool = True" for p in nullable_outputs]
    results = [output_type(p, header) for p in outputs(export)]
    if export.result == "ErrorValue":
        results.insert(0, "int")
    if not results:
        annotation = "None"
    elif len(results) == 1:
        annotation = results[0]
    else:
        annotation = f"tuple[{', '.join(results)}]"
    return ", ".join(parts), annotation


def summary_of(export: Export, header: Header) -> str:
    summary = re.sub(r" ?\[[^\[\]]*(?::|may be NULL)[^\[\]]*\]", "", export.comment).strip()
    if export.name in header.bounds:
        summary += " " + header.bounds[export.name][1]
    return summary


def library_of(export: Export) -> str:
    """The wrappers' name of the export's library: the host library is bound once, on import."""
    return "_zelto" if export.library == "zelto" else "_errortags_lib()"


# The inputs a fast wrapper hands to cffi as they came (texts encoded), and the outputs it
# makes as the checked form does; an export with any other kind is the checked form alone.
FAST_INPUTS = {"value", "handle", "enum", "text"}
FAST_OUTPUTS = {"out", "out_text", "out_enum", "out_record", "out_handle", "text_size",
                "record_size"}


def is_fast(export: Export, header: Header) -> bool:
    return export.name not in header.bounds and all(
        p.role in FAST_INPUTS | FAST_OUTPUTS and not (p.role == "handle" and p.nullable)
        for p in export.parameters)


def wrapper(export: Export, header: Header) -> str:
    if is_fast(export, header):
        return fast_wrapper(export, header) + "\n\n" + checked_wrapper(
            export, header, f"_checked_{export.name}", [])
    return checked_wrapper(export, header, export.name, docstring(summary_of(export, header)))


def fast_wrapper(export: Export, header: Header) -> str:
    """The wrapper that lets cffi check what it checks anyway; _checked_<name> on any doubt."""
    parameters, annotation = signature(export, header)
    lines = [f"def {export.name}({parameters}) -> {annotation}:"]
    lines += docstring(summary_of(export, header))
    guards: list[str] = []
    finite: list[str] = []
    for p in inputs(export):
        base = header.base(p.base)
        if p.role == "text":
            guards.append(f"'\\0' not in {p.name}")
        elif p.role == "enum":
            guards.append(f"(type({p.name}) is int or type({p.name}) is _e.{p.base})")
        elif p.role == "value" and base == "double":
            finite += [f"{p.name} - {p.name}"]
        elif p.role == "value" and base == "float":
            guards.append(f"-_FLOAT_MAX <= {p.name} <= _FLOAT_MAX")
        elif p.role == "value":
            guards.append(f"type({p.name}) is int")
    if finite:
        guards.append(f"not ({' or '.join(finite)})")
    body = outputs_made(export, header, "            ")
    function = f"_call_{export.name}" if export.library == "zelto" else \
        f"{library_of(export)}.{export.name}"
    call = f"{function}({', '.join(call_arguments(export, raw=True))})"
    if export.result == "int32_t":
        body.append(f"            outcome_ = {call}")
    else:
        body += [f"            _result = {call}" if export.result == "ErrorValue" else
                 f"            {call}", "            outcome_ = 1"]
    lines.append("    try:")
    if guards:
        lines.append(f"        if {' and '.join(guards)}:")
        lines += body
        lines += ["        else:", "            outcome_ = None"]
    else:
        lines += [line[4:] for line in body]
    lines += ["    except _c.REFUSABLE:", "        outcome_ = None"]
    # Success first: the common case takes one test.
    results = results_returned(export, header)
    lines.append("    if outcome_:")
    lines += ["    " + line for line in results] or ["        return None"]
    forwarded = [p.name for p in inputs(export)] + [
        f"{p.name}={p.name}" for p in outputs(export) if p.nullable]
    lines.append("    if outcome_ is None:")
    lines.append(f"        return _checked_{export.name}({', '.join(forwarded)})")
    lines.append("    raise _c.last_error()")
    return "\n".join(lines) + "\n"


def outputs_made(export: Export, header: Header, indent: str) -> list[str]:
    """The lines that make an export's outputs, after its inputs are checked."""
    lines: list[str] = []
    for p in export.parameters:
        arg = f"_{p.name}"
        if p.role == "out_text":
            size = p.size_expression if p.size_expression.startswith("_c.") else \
                str(header.defines[p.size_expression])
            allocation = f"_new('char[]', {size})"
        elif p.role in ("out_array", "out_record_array"):
            allocation = f"_new('{p.base}[]', max(1, {count_expression(p.count)}))"
        elif p.role.startswith("out"):
            allocation = f"_new('{p.base}*')"
        else:
            continue
        if p.nullable:
            lines.append(f"{indent}{arg} = {allocation} if {p.name} else _NULL")
        else:
            lines.append(f"{indent}{arg} = {allocation}")
    return lines


def call_arguments(export: Export, raw: bool) -> list[str]:
    """The arguments of the library call: the checked inputs' converted values, or (raw)
    the numbers and handles as the caller gave them, the texts encoded."""
    arguments: list[str] = []
    for p in export.parameters:
        if p.role == "text_size":
            text = next(q for q in export.parameters if q.role == "out_text")
            arguments.append(f"len(_{text.name})")
        elif p.role == "record_size":
            record = export.parameters[export.parameters.index(p) - 1]
            arguments.append(f"_c.ffi.sizeof('{record.base}')")
        elif p.role == "record":
            arguments.append(f"_{p.name}_box[0]")
        elif raw and p.role in ("value", "handle", "enum"):
            arguments.append(p.name)
        elif raw and p.role == "text":
            arguments.append(f"{p.name}.encode()")
        else:
            arguments.append(f"_{p.name}")
    return arguments


def results_returned(export: Export, header: Header) -> list[str]:
    results: list[str] = ["_result"] if export.result == "ErrorValue" else []
    for p in outputs(export):
        arg = f"_{p.name}"
        base = header.base(p.base)
        if p.role == "out_text":
            value = f"_c.text_out({arg})"
        elif p.role == "out_enum":
            value = f"_c.enum_out(_e.{p.base}, {arg}[0])"
        elif p.role == "out_record":
            value = f"{p.base}._from_c({arg}[0])"
        elif p.role == "out_array":
            value = f"_c.array_out({arg}, {base!r}, {count_expression(p.count)})"
        elif p.role == "out_record_array":
            value = (f"tuple({p.base}._from_c({arg}[i]) for i in "
                     f"range({count_expression(p.count)}))")
        else:
            value = f"{arg}[0]"
        if p.nullable:
            value = f"({value} if {p.name} else None)"
        results.append(value)
    if len(results) == 1:
        return [f"    return {results[0]}"]
    if results:
        return [f"    return ({', '.join(results)})"]
    return []


def checked_wrapper(export: Export, header: Header, name: str, doc: list[str]) -> str:
    """The wrapper that checks and converts every input before the call."""
    parameters, annotation = signature(export, header)
    lines = [f"def {name}({parameters}) -> {annotation}:"]
    lines += doc
    lib = library_of(export)
    keep: list[str] = []
    # Arrays last: their lengths may come from inputs after them.
    ordered = [p for p in export.parameters if p.role != "array"] + [
        p for p in export.parameters if p.role == "array"]
    for p in ordered:
        base = header.base(p.base)
        name = p.name
        arg = f"_{name}"
        if p.role == "value":
            if base in FLOATING:
                lines.append(f"    {arg} = _c.real({name}, {name!r}, {base!r})")
            else:
                lines.append(f"    {arg} = _c.integer({name}, {name!r}, {base!r})")
        elif p.role == "handle":
            lines.append(f"    {arg} = _c.handle({name}, {name!r}, {p.base!r}, {p.nullable})")
        elif p.role == "enum":
            enum = next(e for e in header.enums if e.name == p.base)
            lines.append(f"    {arg} = _c.enumeration({name}, {name!r}, _e.{p.base}, "
                         f"{enum.underlying!r})")
        elif p.role == "record":
            lines.append(f"    {arg}_box = _c.record_in({name}, {name!r}, {p.base!r})")
            keep.append(f"{arg}_box")
        elif p.role == "record_pointer":
            lines.append(f"    {arg} = _c.record_pointer({name}, {name!r}, {p.base!r}, "
                         f"{p.nullable})")
        elif p.role == "text":
            lines.append(f"    {arg} = _c.text({name}, {name!r}, {p.nullable})")
        elif p.role == "array":
            lines.append(f"    {arg}_array, {arg} = _c.array_in({name}, {name!r}, {base!r}, "
                         f"{count_expression(p.count)})")
            keep.append(f"{arg}_array")
        elif p.role in ("text_size", "record_size"):
            continue
        elif p.role.startswith("out"):
            continue
        else:
            fail(f"{export.name}: no conversion for role {p.role}")
    # A count the controller must have as many elements for (zelto/_bounds.py),
    # held against them after the inputs are checked and before the outputs are made.
    if export.name in header.bounds:
        lines.append(bound_call(export, header.bounds[export.name][0]))
    # Outputs and sizes, after every input is checked: nothing is allocated for a refused call.
    lines += outputs_made(export, header, "    ")
    call = f"{lib}.{export.name}({', '.join(call_arguments(export, raw=False))})"
    if export.result == "int32_t":
        lines.append(f"    if not {call}:")
        lines.append("        raise _c.last_error()")
    elif export.result == "ErrorValue":
        lines.append(f"    _result = {call}")
    else:
        lines.append(f"    {call}")
    if keep:
        lines.append(f"    del {', '.join(keep)}")
    lines += results_returned(export, header)
    return "\n".join(lines) + "\n"


def bound_call(export: Export, parameters: list[str]) -> str:
    """The call of an export's function in zelto/_bounds.py: a count held against the
    controller's elements, which gives the array's count when that is one input."""
    names = [p.name for p in inputs(export)]
    if parameters != names:
        fail(f"{export.name}: its function in _bounds.py takes ({', '.join(parameters)}), "
             f"the export's inputs are ({', '.join(names)})")
    arrays = [p for p in export.parameters if p.role in ("out_array", "out_record_array")]
    if len(arrays) != 1:
        fail(f"{export.name}: a function in _bounds.py needs an export with one output array")
    call = f"_b.{export.name}({', '.join('_' + name for name in names)})"
    if arrays[0].count in names:
        return f"    _{arrays[0].count} = {call}"
    return f"    {call}"


def docstring(summary: str) -> list[str]:
    """The comment of an export as its wrapper's docstring, wrapped at 96 columns."""
    if '"""' in summary or "\\" in summary or summary.endswith('"'):
        return [f"    {summary!r}"]
    wrapped = textwrap.wrap(summary, 92)
    if len(wrapped) == 1:
        return [f'    """{wrapped[0]}"""']
    return ['    """' + wrapped[0]] + [f"    {line}" for line in wrapped[1:]] + ['    """']


def count_expression(count: str) -> str:
    """A length marker's expression in terms of the wrapper's checked inputs."""
    return re.sub(r"(?<![.\w])([a-z][A-Za-z0-9_]*)(?!\w|\()", r"_\1", count)


def record_class(record: Record, header: Header) -> str:
    lines = [f"class {record.name}(NamedTuple):",
             f"    \"\"\"The C record {record.name}, read-only.\"\"\"", ""]
    for f in record.fields:
        base = header.base(f.ctype)
        if f.ctype == "char" and f.length:
            kind = "str"
        elif f.ctype == "uint8_t" and f.length:
            kind = "bytes"
        elif f.length:
            kind = "tuple[int, ...]" if base in header.integers else "tuple[float, ...]"
        elif base in header.integers:
            kind = "int"
        elif base in FLOATING:
            kind = "float"
        elif f.ctype == "const char*":
            kind = "str | None"
        else:
            kind = "Any"  # pointers and function pointers stay cffi values
        lines.append(f"    {f.name}: {kind}")
    lines += ["", "    @classmethod",
              f"    def _from_c(cls, value: Any) -> \"{record.name}\":",
              "        return cls(*(_c.field_out(value, name) for name in cls._fields))", ""]
    return "\n".join(lines) + "\n"


def write_capi(header: Header, out: pathlib.Path) -> None:
    body = [HEADER, "from __future__ import annotations", "",
            "from collections.abc import Mapping, Sequence", "from typing import Any, NamedTuple",
            "", "import numpy", "import numpy.typing", "", "from . import _bounds as _b",
            "from . import _convert as _c", "from . import enums as _e",
            "from ._loader import errortags_library as _errortags_lib",
            "from ._loader import library as _lib", "",
            "# Bound once: the host library (loaded on import) and what every call uses.",
            "_zelto = _lib()", "_new = _c.ffi.new", "_NULL = _c.ffi.NULL",
            "_FLOAT_MAX = _c.FLOAT_MAX", ""]
    exports = [e.name for e in header.exports]
    body.append("EXPORTS = (" + "".join(f"\n    {n!r}," for n in exports) + "\n)\n")
    body.append("RECORDS = (" + "".join(f"\n    {r.name!r}," for r in header.records) + "\n)\n")
    body.append("__all__ = [*EXPORTS, *RECORDS]\n")
    for record in header.records:
        body += ["", record_class(record, header)]
    # Each export's function of the compiled module bound once: a call looks up no attribute.
    body += [f"_call_{e.name} = _zelto.{e.name}" for e in header.exports
             if e.library == "zelto" and is_fast(e, header)]
    for export in header.exports:
        body += ["", wrapper(export, header)]
    write(out / "capi.py", "\n".join(body))

    stub = [HEADER, "from collections.abc import Mapping, Sequence",
            "from typing import Any, NamedTuple", "", "import numpy", "import numpy.typing", "",
            "from . import enums as _e",
            "", "EXPORTS: tuple[str, ...]", "RECORDS: tuple[str, ...]", ""]
    for record in header.records:
        text = record_class(record, header).split("\n\n    @classmethod")[0]
        stub += [text, ""]
    for export in header.exports:
        parameters, annotation = signature(export, header)
        stub.append(f"def {export.name}({parameters}) -> {annotation}: ...")
    write(out / "capi.pyi", "\n".join(stub) + "\n")
