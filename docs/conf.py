"""Sphinx settings of the manual. docs/build.py stages the pages with the
generated reference and runs Sphinx on them; ZELTO_DOCS_FACTS names the facts
it gathered (versions, where Doxygen's XML is, what exists)."""

import json
import os

facts = json.load(open(os.environ["ZELTO_DOCS_FACTS"], encoding="utf-8"))

project = "Zelto host library"
author = "Zelto host library developers"
copyright = "Morvanel"
version = release = facts["version"]

extensions = [
    "myst_parser",
    "breathe",
    "sphinx.ext.autodoc",
    "sphinx_tabs.tabs",
    "zelto_manual",
]
source_suffix = {".rst": "restructuredtext", ".md": "markdown"}
root_doc = "index"
exclude_patterns = ["examples", "_ext"]
myst_heading_anchors = 3
myst_enable_extensions = ["colon_fence", "deflist"]

breathe_projects = {"c": facts["xml_c"], "cpp": facts["xml_cpp"]}
breathe_default_project = "c"
breathe_domain_by_extension = {"h": "c", "hpp": "cpp"}
breathe_show_include = False

autodoc_member_order = "bysource"
autodoc_typehints = "signature"
autodoc_preserve_defaults = True
# The types of the signatures are the package's own or the standard library's;
# a reference Sphinx cannot resolve to a page of this manual is not a link.
nitpicky = True
nitpick_ignore_regex = [
    (r"py:.*", r"(numpy|typing|collections|enum|os|logging|threading|ctypes|_cffi_backend)\..*"),
    (r"py:.*", r"(Any|NDArray|Sequence|Mapping|Iterable|Callable|Signal|Axes|Samples|"
     r"CallbackFunction|Path|PathLike|float|int|str|bool|bytes|object|None|tuple|list|dict|"
     r"IntEnum|IntFlag|Exception|NamedTuple|type)"),
    (r"py:.*", r"zelto\._.*"),
    (r"cpp:.*", r"(std|zelto::detail)(::.*)?|zelto"),
    # The C interface's types, which the C++ layer's signatures name: their
    # entries are in the C reference.
    (r"cpp:.*", "|".join(facts["c_type_names"] + facts["names"] + facts["errors"]
                         + ["ZELTO_ERROR", "ZELTO_ERROR_CODE"])),
    (r"cpp:.*", r"(int|size_t|u?int(8|16|32|64)_t|uintptr_t|F|H|T|Number|Serve|Cancel|Container)"),
    (r"c:.*", r"(u?int(8|16|32|64)_t|size_t|uintptr_t)"),
    # The structure tags behind the handles, which only the library sees.
    (r"c:.*", "|".join(facts["handle_tags"])),
    # Doxygen's links to a header as a whole and to the C++ namespaces: the
    # reference has a page per section, not per file.
    (r"std:ref", r".*_8h(pp)?|namespacezelto.*"),
]

# Help texts and scripts are shown as they are, not coloured as Python.
highlight_language = "none"

html_theme = "furo"
html_title = f"Zelto host library {version}"
html_static_path = []
html_show_sourcelink = False
html_copy_source = False
html_last_updated_fmt = None
