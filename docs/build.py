"""Builds the manual into <work>/html: Doxygen's XML of the C++ layer, the
hand-written pages and the reference pages generated from what exists (see
reference.py) staged together in <work>/source, then Sphinx with its warnings
as errors, then the links of the built pages checked.

    build.py --source <root> --work <build>/docs --model <interface.json>
             --version <x.y.z.w> --python-package <build>/python
             --toolbox <build>/bin/+zelto --cpp-generated <build>/generated/include
             --keywords <docs_keywords program> --doxygen <doxygen>
             [--leave-out NAME] [--builder dummy]

The C headers' XML is made before, by the reference's own script, into
<work>/doxygen-c. --leave-out drops one name from the generated reference, so
that a test can see the manual's check refuse a manual that misses it.
"""

from __future__ import annotations

import argparse
import json
import os
import pathlib
import shutil
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import check_html  # noqa: E402
import reference  # noqa: E402

CPP_DOXYFILE = """\
PROJECT_NAME           = "Zelto C++ layer"
OUTPUT_DIRECTORY       = {out}
INPUT                  = {inputs}
FILE_PATTERNS          = *.hpp
INPUT_FILTER           = "{python} {filter}"
FILTER_SOURCE_FILES    = NO
EXTRACT_ALL            = YES
EXTRACT_PRIVATE        = NO
EXTRACT_STATIC         = YES
HIDE_UNDOC_CLASSES     = NO
EXCLUDE_SYMBOLS        = detail zelto::detail zelto::detail::*
ENABLE_PREPROCESSING   = YES
MACRO_EXPANSION        = NO
SEARCH_INCLUDES        = NO
MARKDOWN_SUPPORT       = NO
JAVADOC_AUTOBRIEF      = NO
GENERATE_HTML          = NO
GENERATE_LATEX         = NO
GENERATE_XML           = YES
XML_PROGRAMLISTING     = NO
QUIET                  = YES
WARNINGS               = NO
"""


def cpp_xml(args: argparse.Namespace, work: pathlib.Path) -> pathlib.Path:
    """Doxygen's XML of <zelto.hpp> and every header it includes."""
    out = work / "doxygen-cpp"
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    headers = [args.source / "cpp/include/zelto.hpp"]
    headers += sorted((args.source / "cpp/include/zelto").glob("*.hpp"))
    headers += sorted((args.cpp_generated / "zelto").glob("*.hpp"))
    doxyfile = out / "Doxyfile"
    doxyfile.write_text(CPP_DOXYFILE.format(out=out, inputs=" ".join(map(str, headers)),
                                            python=sys.executable, filter=HERE / "cpp_filter.py"))
    subprocess.run([args.doxygen, str(doxyfile)], cwd=out, check=True)
    return out / "xml"


OCTAVE_METHODS = """
for name = strsplit(getenv('ZELTO_DOCS_CLASSES'), ' ')
  list = meta.class.fromName(name{1}).MethodList;
  for i = 1:numel(list)
    m = list{i};
    if ischar(m.Access) && strcmp(m.Access, 'public') && ~m.Hidden
      printf('%s.%s\\n', name{1}, m.Name);
    end
  end
end
"""


def toolbox_methods(args: argparse.Namespace) -> list[str]:
    """The public methods of the toolbox's classes as Octave's metaclass lists
    them (the standard delete and disp left out), or none without Octave."""
    if not args.octave:
        return []
    classes = " ".join(f"zelto.{p.stem}" for p in sorted(args.toolbox.glob("*.m"))
                       if p.stem != "Contents")
    ran = subprocess.run([str(args.octave), "--no-history", "--no-gui", "--path",
                          str(args.toolbox.parent), "--eval", OCTAVE_METHODS],
                         env=dict(os.environ, ZELTO_DOCS_CLASSES=classes),
                         capture_output=True, text=True, check=True)
    return sorted(line for line in ran.stdout.split()
                  if line.rsplit(".", 1)[1] not in ("delete", "disp"))


def stage(args: argparse.Namespace, work: pathlib.Path) -> pathlib.Path:
    """The hand-written pages and their examples, copied where the generated
    pages join them."""
    source = work / "source"
    shutil.rmtree(source, ignore_errors=True)
    shutil.copytree(HERE, source, ignore=shutil.ignore_patterns(
        "CMakeLists.txt", "keywords_json.cpp", "build.py", "reference.py", "check_html.py", "cpp_filter.py",
        "__pycache__"))
    images = source / "_images"
    images.mkdir(exist_ok=True)
    shutil.copy(args.source / "simulator/view/doc/live_view.png", images / "live_view.png")
    return source


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for name in ("source", "work", "model", "python-package", "toolbox", "cpp-generated",
                 "keywords", "doxygen"):
        parser.add_argument(f"--{name}", type=pathlib.Path, required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--octave", type=pathlib.Path,
                        help="octave-cli, which lists the toolbox's public methods")
    parser.add_argument("--leave-out", default="")
    parser.add_argument("--builder", default="html",
                        help="Sphinx's builder; dummy reads and checks every page, writing none")
    parser.add_argument("--xml-c", type=pathlib.Path,
                        help="Doxygen's XML of the C headers (default: <work>/doxygen-c/xml)")
    args = parser.parse_args()
    work = args.work.resolve()
    started = time.monotonic()

    sys.path.insert(0, str(args.python_package))
    keywords = json.loads(subprocess.run([str(args.keywords)], check=True, capture_output=True,
                                         text=True).stdout)
    xml_c = (args.xml_c or work / "doxygen-c/xml").resolve()
    xml_cpp = cpp_xml(args, work)
    source = stage(args, work)
    facts = reference.write_pages(
        source=args.source, out=source / "reference", model=json.loads(args.model.read_text()),
        keywords=keywords, toolbox=args.toolbox, xml_c=xml_c, xml_cpp=xml_cpp,
        leave_out=args.leave_out)
    facts["version"] = args.version
    facts["toolbox_methods"] = toolbox_methods(args)
    facts["source"] = str(args.source)
    facts["examples"] = str(source / "examples")
    facts["xml_c"] = str(xml_c)
    facts["xml_cpp"] = str(xml_cpp)
    (work / "facts.json").write_text(json.dumps(facts, indent=1))

    html = work / "html"
    shutil.rmtree(html, ignore_errors=True)
    env = dict(os.environ, ZELTO_DOCS_FACTS=str(work / "facts.json"),
               PYTHONPATH=os.pathsep.join([str(args.python_package), str(HERE / "_ext")]),
               ZELTO_SIM_SPEED="0", PYTHONDONTWRITEBYTECODE="1")
    sphinx = [sys.executable, "-m", "sphinx", "-b", args.builder, "-W", "--keep-going", "-n", "-q",
              "-j", str(len(os.sched_getaffinity(0))), "-d", str(work / "doctrees"), str(source), str(html)]
    if subprocess.run(sphinx, env=env).returncode != 0:
        print("docs: Sphinx failed (above)", file=sys.stderr)
        return 1
    problems = check_html.check(html) if args.builder == "html" else []
    for problem in problems:
        print(f"docs: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"docs: {html}/index.html ({time.monotonic() - started:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
