"""The reference pages of the manual, written from what exists:

- C: every export of ZeltoC.h by the section the model of the headers gives it,
  ErrorTags.h, and the shared types, each rendered by breathe from Doxygen's
  XML of the headers (the reference's own, with its filter);
- C++: every class and function of <zelto.hpp> from Doxygen's XML of it;
- Python: autodoc of the package as it was built, the generated capi included;
- MATLAB/Octave: the toolbox's classes and methods with their help text, and
  every gateway's help file;
- the error list: every error and location of the model, with its value and the
  identifier the ErrorTags library gives it;
- the simulated controller's status items, parameters and machine
  (QelSimMachine.h) and its test controls (QelSim.h).

write_pages() returns the facts the manual's check holds the built manual
against: what exists, by kind. A name in leave_out is left off the pages (and
kept in the facts), for the check's own test.
"""

from __future__ import annotations

import importlib
import inspect
import pathlib
import re
import xml.etree.ElementTree as ET
from typing import Any

IDENTIFIER_PREFIX = "Morvanel:Zelto:"


def slug(title: str) -> str:
    return re.sub(r"[^a-z0-9]+", "-", title.lower()).strip("-")


def heading(title: str, mark: str = "=") -> str:
    return f"{title}\n{mark * len(title)}\n\n"


def literal(text: str, indent: str = "   ") -> str:
    lines = text.rstrip().splitlines() or [""]
    return f"{indent}::\n\n" + "".join(f"{indent}   {line}\n" if line.strip() else "\n"
                                       for line in lines) + "\n"


def write(path: pathlib.Path, text: str) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


# ---- C ---------------------------------------------------------------------

def group_briefs(xml_c: pathlib.Path) -> dict[str, str]:
    """The summary of each section of the headers, by its title."""
    briefs: dict[str, str] = {}
    for path in xml_c.glob("group__*.xml"):
        compound = ET.parse(path).getroot().find("compounddef")
        if compound is None:
            continue
        title = compound.findtext("title") or ""
        brief = compound.find("briefdescription")
        briefs[title] = " ".join("".join(brief.itertext()).split()) if brief is not None else ""
    return briefs


def group_names(xml_c: pathlib.Path) -> dict[str, str]:
    names: dict[str, str] = {}
    for path in xml_c.glob("group__*.xml"):
        compound = ET.parse(path).getroot().find("compounddef")
        if compound is not None:
            names[compound.findtext("title") or ""] = compound.findtext("compoundname") or ""
    return names


def c_pages(model: dict[str, Any], out: pathlib.Path, xml_c: pathlib.Path,
            leave_out: str) -> dict[str, Any]:
    briefs = group_briefs(xml_c)
    groups = group_names(xml_c)
    sections: dict[str, list[dict[str, Any]]] = {}
    for export in model["exports"]:
        if export["header"] == "ZeltoC.h":
            sections.setdefault(export["section"], []).append(export)
    errortags = [e for e in model["exports"] if e["header"] == "ErrorTags.h"]
    pages = []
    for title, exports in sections.items():
        name = slug(title)
        pages.append(name)
        text = heading(title)
        if briefs.get(title):
            text += briefs[title] + "\n\n"
        text += (f"The {len(exports)} functions of this section of ``ZeltoC.h``, in the "
                 "header's order. Each returns 1 on success and 0 on failure, leaving the "
                 "detail as the calling thread's last error (:doc:`/concepts`).\n\n")
        for export in exports:
            if export["name"] != leave_out:
                text += f".. doxygenfunction:: {export['name']}\n   :project: c\n\n"
        write(out / "c" / f"{name}.rst", text)
    text = heading("ErrorTags")
    text += ("``ErrorTags.h``, the library of MATLAB error identifiers (``ErrorTags64``; "
             "i386: ``ErrorTags``), which links nothing of the host library.\n\n")
    for export in errortags:
        if export["name"] != leave_out:
            text += f".. doxygenfunction:: {export['name']}\n   :project: c\n\n"
    write(out / "c" / "errortags.rst", text)
    # The shared types, each by its kind: the status words are plain enums of
    # bits in the headers, which Doxygen leaves nameless, so they come from the model.
    text = heading("Types and constants")
    text += ("The handles, integer types, enumerations, status words, records, function "
             "types and constants of ``ZeltoC.h`` and ``ErrorTags.h``.\n\n")
    headers = ("ZeltoC.h", "ErrorTags.h")
    text += heading("Handles and integer types", "-")
    for name, handle in model["handles"].items():
        if handle["header"] in headers:
            text += f".. doxygentypedef:: {name}\n   :project: c\n\n"
    for name, alias in model["aliases"].items():
        if alias["header"] in headers:
            text += f".. doxygentypedef:: {name}\n   :project: c\n\n"
    text += heading("Enumerations", "-")
    for enum in model["enums"]:
        if enum["header"] in headers and enum["typed"]:
            text += f".. doxygenenum:: {enum['name']}\n   :project: c\n\n"
    text += heading("Status words", "-")
    for enum in model["enums"]:
        if enum["header"] in headers and enum["flag"]:
            text += f".. c:enum:: {enum['name']}\n\n   {escape_rst(enum['comment'])}\n\n"
            for member in enum["members"]:
                value = member["value"] & 0xFFFFFFFF
                text += f"   .. c:enumerator:: {member['name']} = 0x{value:08X}\n\n"
    text += heading("Records", "-")
    for record in model["records"]:
        if record.get("header") in headers:
            text += (f".. doxygenstruct:: {record['name']}\n   :project: c\n   :members:\n"
                     "   :undoc-members:\n\n")
    text += heading("Function types", "-")
    for name, callback in model["callbacks"].items():
        if callback.get("header", "ZeltoC.h") in headers:
            text += f".. doxygentypedef:: {name}\n   :project: c\n\n"
    text += heading("Constants", "-")
    for define in model["defines"]:
        if define["header"] in headers:
            text += f".. doxygendefine:: {define['name']}\n   :project: c\n\n"
    write(out / "c" / "types.rst", text)
    index = heading("C")
    index += ("``ZeltoC.h`` declares every function of the host library, grouped by section; "
              "``ZeltoErrors.h`` names its errors (:doc:`/reference/errors`). Include "
              "``ZeltoC.h`` and link ``libZeltoC64.so`` (``pkg-config zelto``, CMake "
              "``Zelto::Zelto``).\n\n")
    index += ".. toctree::\n   :maxdepth: 1\n\n" + "".join(f"   {p}\n" for p in pages)
    index += "   errortags\n   types\n"
    write(out / "c" / "index.rst", index)
    return {
        "c_functions": [e["name"] for e in model["exports"] if e["header"] in headers],
        "c_types": sorted(
            [e["name"] for e in model["enums"] if e["header"] in headers and e["typed"]]
            + [r["name"] for r in model["records"] if r.get("header") in headers]
            + [d["name"] for d in model["defines"] if d["header"] in headers]
            + [n for n, h in model["handles"].items() if h["header"] in headers]
            + [n for n, a in model["aliases"].items() if a["header"] in headers]
            + [e["name"] for e in model["enums"] if e["header"] in headers and e["flag"]]),
        "c_enumerators": sorted(m["name"] for e in model["enums"] if e["header"] in headers
                                for m in e["members"]),
    }


def machine_pages(model: dict[str, Any], out: pathlib.Path, leave_out: str) -> dict[str, Any]:
    enums = [e for e in model["enums"] if e["header"] == "QelSimMachine.h"]
    defines = [d for d in model["defines"] if d["header"] == "QelSimMachine.h"]
    text = heading("Status items and parameters")
    text += ("The numbers the simulated controller understands, from "
             "``simulator/include/QelSimMachine.h`` (installed with the simulated controller): "
             "its status items, read with :c:func:`ZeltoStatusGetItem` and collected as data "
             "collection signals; its parameters, read and written with the parameter "
             "functions; and the fixed facts of its machine. :doc:`/simulator/machine` says "
             "what they mean in use.\n\n")
    for enum in enums:
        text += f".. doxygenenum:: {enum['name']}\n   :project: c\n\n"
    text += heading("The machine", "-")
    for define in defines:
        if define["name"] != leave_out:
            text += f".. doxygendefine:: {define['name']}\n   :project: c\n\n"
    write(out / "machine.rst", text)
    return {
        "machine_enumerators": sorted(m["name"] for e in enums for m in e["members"]
                                      if m["name"] != leave_out),
        "machine_types": sorted([e["name"] for e in enums] + [d["name"] for d in defines]),
    }


def test_control_page(model: dict[str, Any], out: pathlib.Path, leave_out: str) -> dict[str, Any]:
    exports = [e for e in model["exports"] if e["header"] == "QelSim.h"]
    text = heading("Test controls")
    text += ("The simulated controller's test controls, declared in "
             "``simulator/include/QelSim.h`` and exported by its libraries only; tests and "
             "examples call them, the host library never does. A program that calls them "
             "links the simulated controller's system library (``pkg-config zelto-sim``, "
             "CMake ``Zelto::SimSys``).\n\n")
    text += heading("Types", "-")
    platform = ("QelSim.h", "QelPlatform.h")
    for name, alias in model["aliases"].items():
        if alias["header"] in platform:
            text += f".. c:type:: {name}\n\n   ``{alias['type']}``, of ``{alias['header']}``.\n\n"
    for name, handle in model["handles"].items():
        if handle["header"] in platform:
            text += (f".. c:type:: {name}\n\n   A handle (``struct {handle['tag']}*``), of "
                     f"``{handle['header']}``.\n\n")
    for record in model["records"]:
        if record.get("header") in platform:
            text += f".. c:struct:: {record['name']}\n\n"
            text += "".join(f"   {line}\n" for line in
                            escape_rst(record.get("comment", "")).splitlines()) + "\n"
    section = None
    for export in exports:
        if export["section"] != section:
            section = export["section"]
            text += heading(section, "-")
        if export["name"] == leave_out:
            continue
        text += f".. c:function:: {export['declaration']}\n\n"
        text += "".join(f"   {line}\n" for line in escape_rst(export["comment"]).splitlines())
        text += "\n"
    write(out / "test-controls.rst", text)
    return {"test_controls": [e["name"] for e in exports]}


def escape_rst(text: str) -> str:
    return re.sub(r"([*`|_\\])", r"\\\1", text) or "(no comment)"


# ---- Errors ----------------------------------------------------------------

def error_page(model: dict[str, Any], out: pathlib.Path, leave_out: str) -> dict[str, Any]:
    from zelto import capi  # the identifiers as the ErrorTags library gives them

    text = heading("Error list")
    text += ("Every error the library, the controller and its libraries can report, from "
             "``ZELTO_ERROR_LIST`` of ``include/ZeltoErrors.h``. An error value is 64 bits: "
             "the code in bits 0 to 31, the location in bits 32 to 63 "
             "(``ZELTO_ERROR(Name, Location)``); C names them "
             "``ZeltoErrorCode_<Name>`` and ``ZeltoErrorLocation_<Name>_<Location>``, Python "
             "``zelto.errors.<Name>``, C++ ``zelto::Error::name()``, MATLAB and Octave by the "
             "identifier in the last column, which :c:func:`GetErrorIdentifier` gives. "
             ":doc:`/troubleshooting` says what to do about the common ones.\n\n")
    for macro in ("ZELTO_ERROR", "ZELTO_ERROR_CODE", "ZELTO_ERROR_LIST"):
        text += f".. doxygendefine:: {macro}\n   :project: c\n\n"
    text += heading("Errors and their locations", "-")
    names = []
    for error in model["errors"]:
        if error["code"] == 0 or error["name"] == leave_out:
            continue
        names.append(error["name"])
        text += f".. zerror:: {error['name']}\n\n"
        text += f"   Code {error['code']}.\n\n"
        text += ("   .. list-table::\n      :header-rows: 1\n      :widths: 10 30 20 40\n\n"
                 "      * - Location\n        - Name\n        - Value\n        - Identifier\n")
        # A code the list names no location of has location 0 all the same.
        locations = error["locations"] or [{"location": 0, "name": "(none named)"}]
        for location in locations:
            value = (location["location"] << 32) | error["code"]
            identifier = capi.GetErrorIdentifier(error["code"], location["location"])
            shown = location["name"] + (" (reserved)" if location.get("reserved") else "")
            shown = shown if location["name"].startswith("(") else f"``{shown}``"
            text += (f"      * - {location['location']}\n        - {shown}\n"
                     f"        - ``0x{value:016X}``\n        - ``{identifier}``\n")
        text += "\n"
    write(out / "errors.rst", text)
    return {"errors": [e["name"] for e in model["errors"] if e["code"] != 0]}


# ---- C++ -------------------------------------------------------------------

def cpp_members(xml_cpp: pathlib.Path) -> dict[str, Any]:
    """The public classes of namespace zelto (its detail left out) and the
    public functions of each, and the free functions of zelto and zelto::capi."""
    classes: dict[str, list[str]] = {}
    kinds: dict[str, str] = {}
    functions: dict[str, list[str]] = {}
    capi: list[ET.Element] = []
    partial: dict[str, list[str]] = {}
    others: dict[str, list[tuple[str, str]]] = {}
    index = ET.parse(xml_cpp / "index.xml").getroot()
    for compound in index.findall("compound"):
        name = compound.findtext("name") or ""
        kind = compound.get("kind")
        if not name.startswith("zelto::") or "::detail" in name:
            continue
        definition = ET.parse(xml_cpp / f"{compound.get('refid')}.xml").getroot()
        compounddef = definition.find("compounddef")
        if compounddef is None or compounddef.get("prot", "public") != "public":
            continue
        members = []
        unreadable = set()
        for member in compounddef.iter("memberdef"):
            if member.get("kind") == "function" and member.get("prot") == "public":
                members.append(member.findtext("name") or "")
                # A template whose parameters select overloads (enable_if) is
                # beyond what Sphinx's C++ parser reads: its name is left out.
                if "enable_if" in xml_text(member.find("templateparamlist")):
                    unreadable.add(members[-1])
        if kind in ("class", "struct"):
            classes[name] = sorted(set(members) - unreadable)
            kinds[name] = kind
            if unreadable:
                partial[name] = sorted(set(members) - unreadable)
    for compound in index.findall("compound"):
        name = compound.findtext("name") or ""
        if compound.get("kind") == "namespace" and name in ("zelto", "zelto::capi"):
            definition = ET.parse(xml_cpp / f"{compound.get('refid')}.xml").getroot()
            members = [m for m in definition.iter("memberdef") if m.get("kind") == "function"]
            functions[name] = sorted({m.findtext("name") or "" for m in members})
            if name == "zelto::capi":
                capi = members
            others[name] = [(m.get("kind") or "", m.findtext("name") or "")
                            for m in definition.iter("memberdef")
                            if m.get("kind") in ("enum", "variable", "typedef")]
    return {"classes": classes, "kinds": kinds, "functions": functions, "capi": capi,
            "partial": partial, "others": others}


def xml_text(element: ET.Element | None) -> str:
    return " ".join("".join(element.itertext()).split()) if element is not None else ""


def cpp_page(out: pathlib.Path, xml_cpp: pathlib.Path, leave_out: str) -> dict[str, Any]:
    found = cpp_members(xml_cpp)
    text = heading("C++")
    text += ("``<zelto.hpp>``, the header-only C++17 layer over the C interface (CMake "
             "``Zelto::Cpp``): :cpp:class:`zelto::Controller` and the handles it owns, "
             ":cpp:class:`zelto::Error`, the callback services and ``zelto::capi``, every "
             "export under its C name. :doc:`/getting-started` shows a session.\n\n")
    text += heading("Classes", "-")

    def render_class(name: str) -> str:
        directive = "doxygenstruct" if found["kinds"][name] == "struct" else "doxygenclass"
        members = ":members:"
        if name in found["partial"]:
            members += " " + ", ".join(found["partial"][name])
        return f".. {directive}:: {name}\n   :project: cpp\n   {members}\n   :undoc-members:\n\n"

    # The controller and the error first, as a reader looks for them.
    first = ("zelto::Controller", "zelto::Error")
    for name in sorted(found["classes"], key=lambda n: (n not in first, first.index(n)
                                                         if n in first else 0, n)):
        if not name.startswith("zelto::capi::") and name != leave_out:
            text += render_class(name)
    text += heading("Types and constants of namespace zelto", "-")
    directives = {"enum": "doxygenenum", "variable": "doxygenvariable", "typedef": "doxygentypedef"}
    for kind, name in found["others"].get("zelto", []):
        text += f".. {directives[kind]}:: zelto::{name}\n   :project: cpp\n\n"
    text += heading("Functions of namespace zelto", "-")
    for name in found["functions"].get("zelto", []):
        if f"zelto::{name}" != leave_out:
            text += f".. doxygenfunction:: zelto::{name}\n   :project: cpp\n\n"
    text += heading("zelto::capi", "-")
    text += ("Every export of ``ZeltoC.h`` and ``ErrorTags.h`` under its C name, generated "
             "from the model of the headers: outputs returned (several as a ``<Name>Result`` "
             "struct), a :cpp:class:`zelto::Error` thrown on failure, and a ``noexcept`` "
             "form taking a ``std::error_code&`` last. Its types:\n\n")
    for name in sorted(found["classes"]):
        if name.startswith("zelto::capi::") and name != leave_out:
            text += render_class(name)
    text += "Its functions, in the order of the headers, each with its no-throw form:\n\n"
    text += ".. cpp:namespace-push:: zelto::capi\n\n"
    for member in found["capi"]:
        name = member.findtext("name") or ""
        if f"zelto::capi::{name}" == leave_out:
            continue
        result = xml_text(member.find("type"))
        arguments = member.findtext("argsstring") or "()"
        text += f".. cpp:function:: {result} {name}{arguments}\n\n"
        brief = xml_text(member.find("briefdescription")) or xml_text(
            member.find("detaileddescription"))
        if brief:
            text += f"   {escape_rst(brief)}\n\n"
    text += ".. cpp:namespace-pop::\n\n"
    write(out / "cpp.rst", text)
    return {"cpp": found}


# ---- Python ----------------------------------------------------------------

def python_names() -> dict[str, list[str]]:
    """What the package offers: its public names and the public methods of its
    classes, by module."""
    zelto = importlib.import_module("zelto")
    capi = importlib.import_module("zelto.capi")
    errors = importlib.import_module("zelto.errors")
    enums = importlib.import_module("zelto.enums")
    names: dict[str, list[str]] = {}
    # The submodules the package names get a section each (those that hold
    # names of their own) or none (those whose names the package repeats).
    top = [n for n in zelto.__all__
           if n != "ffi" and not inspect.ismodule(getattr(zelto, n))]
    constants = importlib.import_module("zelto.constants")
    # connect and Controller first, then the package's own order.
    names["zelto"] = sorted(top, key=lambda n: n not in ("connect", "Controller"))
    names["zelto.capi"] = sorted(list(capi.EXPORTS) + list(capi.RECORDS))
    names["zelto.errors"] = sorted(n for n, v in vars(errors).items()
                                   if inspect.isclass(v) and v.__module__ == errors.__name__)
    names["zelto.enums"] = sorted(n for n, v in vars(enums).items()
                                  if inspect.isclass(v) and v.__module__ == enums.__name__)
    names["zelto.constants"] = sorted(constants.__all__)
    methods = []
    for name in top:
        value = getattr(zelto, name)
        if inspect.isclass(value) and value.__module__.startswith("zelto"):
            for attribute, member in vars(value).items():
                if not attribute.startswith("_") and (callable(member) or
                                                      isinstance(member, property)):
                    methods.append(f"{name}.{attribute}")
    names["methods"] = sorted(methods)
    return names


def python_page(out: pathlib.Path, leave_out: str) -> dict[str, Any]:
    names = python_names()
    text = heading("Python")
    text += ("The package ``zelto`` as it was built: :py:func:`zelto.connect` and "
             ":py:class:`zelto.Controller` on top, ``zelto.capi`` with one function per "
             "export under its C name, ``zelto.errors`` with one exception class per error "
             "name, and the enumerations.\n\n")
    text += heading("zelto", "-")
    text += ".. automodule:: zelto\n   :no-members:\n\n"
    for name in names["zelto"]:
        if name != leave_out:
            text += (f".. autoclass:: zelto.{name}\n   :members:\n   :undoc-members:\n\n"
                     if inspect.isclass(getattr(importlib.import_module("zelto"), name))
                     else f".. autofunction:: zelto.{name}\n\n"
                     if inspect.isfunction(getattr(importlib.import_module("zelto"), name))
                     else f".. autodata:: zelto.{name}\n   :annotation:\n\n")
    for module in ("zelto.constants", "zelto.enums", "zelto.errors", "zelto.capi"):
        text += heading(module, "-")
        text += f".. automodule:: {module}\n   :no-members:\n\n"
        for name in names[module]:
            if f"{module}.{name}" == leave_out:
                continue
            value = getattr(importlib.import_module(module), name)
            if inspect.isclass(value):
                members = "   :members:\n   :undoc-members:\n" if module != "zelto.errors" else ""
                text += f".. autoclass:: {module}.{name}\n{members}\n"
            elif callable(value):
                text += f".. autofunction:: {module}.{name}\n\n"
            else:
                text += f".. autodata:: {module}.{name}\n   :annotation: = {value!r}\n\n"
    write(out / "python.rst", text)
    return {"python": names}


# ---- MATLAB and Octave -----------------------------------------------------

def help_block(lines: list[str], start: int) -> str:
    """The comment block from line start on, without its percent signs."""
    block = []
    for line in lines[start:]:
        stripped = line.strip()
        if not stripped.startswith("%"):
            break
        block.append(re.sub(r"^\s*%\s?", "", line))
    return "\n".join(block).strip("\n")


def toolbox_methods(path: pathlib.Path) -> list[tuple[str, str]]:
    """The public methods of a class file, each with its help text."""
    lines = path.read_text(encoding="utf-8").splitlines()
    found = []
    public = False
    for number, line in enumerate(lines):
        if match := re.match(r"^\s*methods\b(.*)$", line):
            attributes = match.group(1)
            public = not re.search(r"Access\s*=\s*(private|protected)|Hidden", attributes)
            continue
        if public and (match := re.match(
                r"^\s*function\s+(?:\[?[\w, ]*\]?\s*=\s*)?([\w.]+)\s*\(", line)):
            name = match.group(1)
            if name.startswith(("set.", "get.")) or name in ("delete", "disp"):
                continue
            found.append((name, help_block(lines, number + 1)))
    return found


def matlab_page(model: dict[str, Any], source: pathlib.Path, toolbox: pathlib.Path,
                out: pathlib.Path, leave_out: str) -> dict[str, Any]:
    text = heading("MATLAB and Octave")
    text += ("The toolbox, package ``zelto`` (plain M code beside the gateway modules), and "
             "the gateways below it, one module per function, each with a help file. "
             "In Octave or MATLAB, ``help`` shows the same text.\n\n")
    documented = []
    text += heading("The toolbox", "-")
    for path in sorted(toolbox.glob("*.m")):
        if path.stem == "Contents":
            continue
        lines = path.read_text(encoding="utf-8").splitlines()
        start = next(i for i, line in enumerate(lines) if line.startswith("classdef")) + 1
        name = f"zelto.{path.stem}"
        documented.append(name)
        text += f".. matlab:: {name}\n\n{literal(help_block(lines, start))}"
        for method, help_text in toolbox_methods(path):
            if method == path.stem:
                continue  # the constructor: the class's own help
            full = f"{name}.{method}"
            documented.append(full)
            if full != leave_out:
                text += f".. matlab:: {full}\n\n{literal(help_text or '(no help text)')}"
    sections = {e["name"]: e["section"] for e in model["exports"] if e["header"] == "ZeltoC.h"}
    by_section: dict[str, list[pathlib.Path]] = {}
    for path in sorted((source / "matlab/help").glob("*_internal.m")):
        export = path.stem.removesuffix("_internal")
        by_section.setdefault(sections.get(export, "Companions"), []).append(path)
    text += heading("The gateways", "-")
    text += ("Each gateway takes its export's inputs in C order, without its outputs, and "
             "returns the outputs. The companions add what a session needs beyond the listed "
             "gateways.\n\n")
    order = list(dict.fromkeys(sections.values())) + ["Companions"]
    for section in order:
        if section not in by_section:
            continue
        text += heading(section, "~")
        for path in by_section[section]:
            documented.append(path.stem)
            if path.stem == leave_out:
                continue
            lines = path.read_text(encoding="utf-8").splitlines()
            text += f".. matlab:: {path.stem}\n\n{literal(help_block(lines, 0))}"
    write(out / "matlab.rst", text)
    return {"matlab": sorted(documented)}


# ---- Everything ------------------------------------------------------------

def write_pages(source: pathlib.Path, out: pathlib.Path, model: dict[str, Any],
                keywords: list[dict[str, str]], toolbox: pathlib.Path, xml_c: pathlib.Path,
                xml_cpp: pathlib.Path, leave_out: str = "") -> dict[str, Any]:
    facts: dict[str, Any] = {"keywords": keywords}
    facts.update(c_pages(model, out, xml_c, leave_out))
    facts.update(machine_pages(model, out, leave_out))
    facts.update(test_control_page(model, out, leave_out))
    facts.update(error_page(model, out, leave_out))
    cpp = cpp_page(out, xml_cpp, leave_out)
    for key in ("capi", "partial", "others"):
        cpp["cpp"].pop(key)
    facts.update(cpp)
    facts.update(python_page(out, leave_out))
    facts.update(matlab_page(model, source, toolbox, out, leave_out))
    facts["c_type_names"] = sorted(set(model["handles"]) | set(model["aliases"])
                                   | set(model["callbacks"]) | {r["name"] for r in model["records"]}
                                   | {e["name"] for e in model["enums"]})
    facts["values"] = {d["name"]: d["value"] for d in model["defines"]}
    facts["handle_tags"] = sorted(h["tag"] for h in model["handles"].values())
    facts["gateways"] = sorted(p.stem for p in (source / "matlab/help").glob("*_internal.m"))
    facts["names"] = sorted(
        {e["name"] for e in model["exports"]}
        | {e["name"] for e in model["enums"]}
        | {m["name"] for e in model["enums"] for m in e["members"]}
        | {r["name"] for r in model["records"]}
        | set(model["handles"]) | set(model["aliases"]) | set(model["callbacks"])
        | {d["name"] for d in model["defines"]})
    index = heading("Reference")
    index += ("Generated from the headers, the packages and the help files as they were "
              "built: a function, class, method or error that exists has its entry here.\n\n")
    index += (".. toctree::\n   :maxdepth: 2\n\n   c/index\n   cpp\n   python\n   matlab\n"
              "   errors\n   machine\n   test-controls\n")
    write(out / "index.rst", index)
    return facts
