"""Doxygen input filter for the C++ layer's headers, whose comments are plain
// comments written to be read in the header: a comment block right before a
declaration documents it (///), a comment after a member on its line documents
that member (///<). The file's opening comment, before the include guard, stays
plain. Usage: cpp_filter.py <header> (Doxygen gives the file; the text goes to
standard output)."""
import re
import sys

TRAILING = re.compile(r"^(\s*[^/\s}][^/]*;)(\s*)//\s?(.*)$")


def main() -> int:
    seen_code = False
    with open(sys.argv[1], encoding="utf-8") as header:
        for line in header.read().splitlines():
            if not seen_code:
                seen_code = line.startswith("#")
                print(line)
                continue
            if re.match(r"^\s*//(?!/)", line):
                line = re.sub(r"//\s?", "/// ", line, count=1)
            elif match := TRAILING.match(line):
                line = f"{match.group(1)}{match.group(2)}///< {match.group(3)}"
            print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
