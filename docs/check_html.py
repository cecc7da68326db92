"""The built manual's own links, checked offline: every link from one of its
pages to another (or to a place in one) must lead to a file of the manual and
an element of that id, and every file a page loads (script, style sheet,
image, font) must be a file of the manual, so that the manual reads with no
network. Links to other sites are left alone: they are not followed."""

from __future__ import annotations

import html.parser
import pathlib
import re
import urllib.parse

LOADED = {("script", "src"), ("link", "href"), ("img", "src"), ("source", "src"),
          ("iframe", "src"), ("video", "src"), ("audio", "src"), ("embed", "src")}


class Page(html.parser.HTMLParser):
    def __init__(self) -> None:
        super().__init__(convert_charrefs=True)
        self.ids: set[str] = set()
        self.links: list[tuple[str, str, str]] = []  # (tag, attribute, url)

    def handle_starttag(self, tag: str, attrs: list[tuple[str, str | None]]) -> None:
        values = dict(attrs)
        for key in ("id", "name"):
            if values.get(key) and (key == "id" or tag == "a"):
                self.ids.add(str(values[key]))
        for attribute in ("href", "src"):
            url = values.get(attribute)
            if url is None:
                continue
            if tag == "link" and values.get("rel") in ("canonical",):
                continue
            self.links.append((tag, attribute, url))


def read(path: pathlib.Path) -> Page:
    page = Page()
    page.feed(path.read_text(encoding="utf-8"))
    return page


def check(root: pathlib.Path) -> list[str]:
    problems: list[str] = []
    pages: dict[pathlib.Path, Page] = {}
    files = sorted(root.rglob("*.html"))
    if not files:
        return [f"no page in {root}"]
    for file in files:
        pages[file] = read(file)
    for file, page in pages.items():
        where = file.relative_to(root)
        for tag, attribute, url in page.links:
            parts = urllib.parse.urlsplit(url)
            if parts.scheme in ("http", "https", "ftp") or url.startswith("//"):
                if (tag, attribute) in LOADED:
                    problems.append(f"{where}: loads {url} from elsewhere")
                continue
            if parts.scheme in ("mailto", "data", "javascript"):
                continue
            if parts.scheme:
                problems.append(f"{where}: a link of another kind: {url}")
                continue
            target = (file.parent / urllib.parse.unquote(parts.path)).resolve() if parts.path \
                else file
            if not target.is_relative_to(root.resolve()):
                problems.append(f"{where}: {url} leads out of the manual")
                continue
            if target.is_dir():
                target = target / "index.html"
            if not target.exists():
                problems.append(f"{where}: {url}: no such file")
                continue
            if parts.fragment and target.suffix == ".html":
                ids = pages[target].ids if target in pages else read(target).ids
                if urllib.parse.unquote(parts.fragment) not in ids:
                    problems.append(f"{where}: {url}: no place of that id")
    # Style sheets may load fonts and images: those must be the manual's too.
    for sheet in sorted(root.rglob("*.css")):
        for url in re.findall(r"url\(\s*['\"]?([^'\")]+)", sheet.read_text(encoding="utf-8")):
            if re.match(r"(https?:)?//", url):
                problems.append(f"{sheet.relative_to(root)}: loads {url} from elsewhere")
    return problems
