"""The manual's own Sphinx extension.

Entries of their own kinds: ``matlab`` (a toolbox class or method, a gateway),
``cmd`` (a keyword of the command language) and ``zerror`` (an error name), each
with its role of the same name.

And the checks that hold the manual to what exists, from the facts docs/build.py
gathered (ZELTO_DOCS_FACTS), each failing the build with a warning:

- every export, type and enumerator of the C headers, every status item and
  parameter, every test control, every public class and function of the C++
  layer, every public name and method of the Python package, every toolbox
  class and method and gateway, every keyword of the command language and every
  error name has its entry; and no entry of those kinds names anything else;
- a hand-written page names no function, type or constant of the library that
  does not exist (a word such as ``ZeltoMotionMoveAbs`` or
  ``QelSimItem_PositionFeedback``);
- every C, C++, Python or MATLAB code block of a hand-written page is taken in
  from a file of docs/examples, which the tests run.
"""

from __future__ import annotations

import json
import os
import re
from typing import Any

from docutils import nodes
from sphinx.application import Sphinx
from sphinx.environment import BuildEnvironment
from sphinx.util import logging

logger = logging.getLogger(__name__)

NAME = re.compile(r"\b(Zelto[A-Z]\w*|Qel[A-Z]\w*|QEL_SIM_[A-Z_]+|ERRORTAGS_[A-Z_]+)\b")
# Library, header and module names written like the functions.
FILE_NAMES = {"ZeltoC", "ZeltoC64", "ZeltoSys", "ZeltoSys64", "ZeltoCmplr", "ZeltoCmplr64",
              "ZeltoMex", "ZeltoMex64", "ZeltoErrors", "ZeltoConfig", "QelUtilities",
              "QelUtilities64", "QelPlatform", "QelSim", "QelSimMachine"}
RUN_LANGUAGES = {"c", "cpp", "c++", "python", "py", "matlab", "octave", "pycon"}


def facts() -> dict[str, Any]:
    with open(os.environ["ZELTO_DOCS_FACTS"], encoding="utf-8") as f:
        return json.load(f)


def compare(what: str, expected: set[str], documented: set[str], exact: bool = True) -> None:
    missing = sorted(expected - documented)
    if missing:
        logger.warning("%s without an entry in the manual: %s", what, ", ".join(missing))
    extra = sorted(documented - expected) if exact else []
    if extra:
        logger.warning("entries of the manual that name no %s: %s", what, ", ".join(extra))


def objects(env: BuildEnvironment, domain: str) -> dict[str, set[str]]:
    found: dict[str, set[str]] = {}
    for name, _shown, kind, _doc, _anchor, _priority in env.get_domain(domain).get_objects():
        found.setdefault(kind, set()).add(name)
    return found


def check_entries(app: Sphinx, env: BuildEnvironment) -> None:
    known = facts()
    c = objects(env, "c")
    c_all = set().union(*c.values()) if c else set()
    compare("export of ZeltoC.h or ErrorTags.h or test control",
            set(known["c_functions"]) | set(known["test_controls"]), c.get("function", set()))
    compare("type or constant of ZeltoC.h", set(known["c_types"]), c_all, exact=False)
    enumerators_documented = {n.split(".")[-1] for n in c.get("enumerator", set())}
    compare("enumeration value of ZeltoC.h", set(known["c_enumerators"]),
            enumerators_documented, exact=False)
    c_all |= enumerators_documented
    compare("status item, parameter or machine fact of QelSimMachine.h",
            set(known["machine_enumerators"]) | set(known["machine_types"]), c_all, exact=False)
    enumerators = set(known["c_enumerators"]) | set(known["machine_enumerators"])
    compare("enumeration value", enumerators, enumerators_documented)

    cpp = objects(env, "cpp")
    cpp_all = set().union(*cpp.values()) if cpp else set()
    expected_cpp = set(known["cpp"]["classes"])
    for cls, methods in known["cpp"]["classes"].items():
        expected_cpp |= {f"{cls}::{m}" for m in methods if not m.startswith("operator")}
    for namespace, functions in known["cpp"]["functions"].items():
        expected_cpp |= {f"{namespace}::{f}" for f in functions}
    compare("class or function of <zelto.hpp>", expected_cpp, cpp_all, exact=False)

    py = objects(env, "py")
    py_all = set().union(*py.values()) if py else set()
    names = known["python"]
    expected_py = {f"zelto.{n}" for n in names["zelto"]} | {f"zelto.{m}" for m in names["methods"]}
    for module in ("zelto.capi", "zelto.errors", "zelto.enums", "zelto.constants"):
        expected_py |= {f"{module}.{n}" for n in names[module]}
    compare("name of the Python package", expected_py, py_all, exact=False)
    documented_py = {n for n in py_all if n.count(".") <= 2 and not n.endswith(".__init__")}
    importable = expected_py | {n for n in documented_py if resolves(n)}
    compare("name of the Python package", importable, documented_py)

    std = objects(env, "std")
    compare("toolbox class or method or gateway", set(known["matlab"]), std.get("matlab", set()))
    compare("public toolbox method (as Octave's metaclass lists it)",
            set(known["toolbox_methods"]), std.get("matlab", set()), exact=False)
    compare("keyword of the command language", {k["word"] for k in known["keywords"]},
            std.get("cmd", set()))
    compare("error name of ZeltoErrors.h", set(known["errors"]), std.get("zerror", set()))

    # Every keyword starts a line of an example the tests run: a console
    # script or a program file.
    started = set()
    for example in sorted(os.listdir(known["examples"])):
        if example.endswith((".console", ".pgm")):
            with open(os.path.join(known["examples"], example), encoding="utf-8") as f:
                started |= {line.split()[0] for line in f if line.strip()}
    # Every example file, and every output beside one, is shown by a page.
    shown = ""
    for folder, _dirs, files in os.walk(app.srcdir):
        if os.path.basename(folder) != "examples":
            shown += "".join(open(os.path.join(folder, f), encoding="utf-8").read()
                             for f in files if f.endswith((".md", ".rst")))
    compare("example file of docs/examples (a page must literalinclude it)",
            set(os.listdir(known["examples"])),
            {f for f in os.listdir(known["examples"]) if f"examples/{f}" in shown}, exact=False)
    compare("keyword in an example (a console script or program of docs/examples)",
            {k["word"] for k in known["keywords"]}, started, exact=False)


def resolves(dotted: str) -> bool:
    import importlib

    parts = dotted.split(".")
    for split in range(len(parts), 0, -1):
        try:
            value: Any = importlib.import_module(".".join(parts[:split]))
        except ImportError:
            continue
        try:
            for part in parts[split:]:
                value = getattr(value, part)
        except AttributeError:
            # An attribute its instances have: a field of a dataclass or an
            # annotated attribute of an exception.
            owner = value
            annotated = set()
            for klass in getattr(owner, "__mro__", ()):
                annotated |= set(getattr(klass, "__annotations__", {}))
            return len(parts) - split >= 1 and part in annotated and part == parts[-1]
        return True
    return False


def check_page(app: Sphinx, doctree: nodes.document) -> None:
    docname = app.env.docname
    if docname.startswith("reference/"):
        return
    known = facts()
    names = set(known["names"]) | FILE_NAMES | set(known["gateways"])
    names |= {n.split(".")[-1] for module in known["python"].values() for n in module}
    unknown = set()
    for text in doctree.findall(nodes.Text):
        for word in NAME.findall(text.astext()):
            if word not in names:
                unknown.add(word)
    if unknown:
        logger.warning("%s names what does not exist: %s", docname, ", ".join(sorted(unknown)),
                       location=docname)
    for block in doctree.findall(nodes.literal_block):
        language = str(block.get("language", "")).lower()
        source = str(block.get("source", ""))
        if language in RUN_LANGUAGES and "/examples/" not in source.replace(os.sep, "/"):
            logger.warning("a %s block that is no example file (literalinclude one from "
                           "docs/examples, which the tests run)", language, location=block)


def value_role(name, rawtext, text, lineno, inliner, options=None, content=None):
    """{zvalue}`QEL_SIM_SOFTWARE_LIMIT`: the constant's value as the header has
    it, so that a page never copies the number."""
    values = facts()["values"]
    if text not in values:
        message = inliner.reporter.error(f"no constant {text} in the headers", line=lineno)
        return [inliner.problematic(rawtext, rawtext, message)], [message]
    return [nodes.Text(f"{values[text]:g}")], []


def setup(app: Sphinx) -> dict[str, Any]:
    app.add_role("zvalue", value_role)
    app.add_object_type("matlab", "matlab", objname="MATLAB/Octave function",
                        indextemplate="pair: %s; MATLAB/Octave")
    app.add_object_type("cmd", "cmd", objname="command keyword",
                        indextemplate="pair: %s; command keyword")
    app.add_object_type("zerror", "zerror", objname="error name",
                        indextemplate="pair: %s; error")
    app.connect("env-check-consistency", check_entries)
    app.connect("doctree-read", check_page)
    return {"version": "1", "parallel_read_safe": True, "parallel_write_safe": True}
