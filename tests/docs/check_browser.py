#!/usr/bin/python3
"""The built manual in headless Chromium, driven through its DevTools protocol
as the live view's browser check does: the manual served from 127.0.0.1, the
front page, a reference page and the command language's page loaded, each
checked for what it must show and kept as a screenshot; the search page asked
for ZeltoMotionMoveAbs, which must lead to the export's entry; and no request
of any page going anywhere but the manual itself.
Usage: check_browser.py <manual's html folder> <chromium> <screenshot folder>"""
from __future__ import annotations

import functools
import http.server
import os
import pathlib
import shutil
import sys
import threading

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from devtools import free_port, start_browser, wait_for  # noqa: E402


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args) -> None:
        pass


def main() -> int:
    html, chromium, shots = sys.argv[1:4]
    shutil.rmtree(shots, ignore_errors=True)
    os.makedirs(shots)
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", free_port()), functools.partial(Quiet, directory=html))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    origin = f"http://127.0.0.1:{server.server_address[1]}"
    browser, page = start_browser(chromium, os.path.join(shots, "profile"),
                                  os.path.join(shots, "chromium.log"))
    failures = []
    try:
        page.call("Network.enable")
        # Each page with a text it must show.
        for name, path, shown in (
                ("front", "index.html", "Getting started"),
                ("reference", "reference/c/motion-commands.html", "ZeltoMotionMoveAbs"),
                ("language", "simulator/language.html", "MOVEINC")):
            page.load(f"{origin}/{path}")
            text = page.evaluate("document.body.innerText") or ""
            styled = page.evaluate("getComputedStyle(document.body).fontFamily") or ""
            if shown not in text:
                failures.append(f"{path} does not show {shown!r}")
            if "serif" not in styled and "sans" not in styled:
                failures.append(f"{path} has no style sheet of its own (font {styled!r})")
            page.screenshot(os.path.join(shots, f"{name}.png"))
        # The search: its results are made in the page from the manual's index.
        page.load(f"{origin}/search.html?q=ZeltoMotionMoveAbs")
        links = wait_for("search results", lambda: page.evaluate(
            "Array.from(document.querySelectorAll('#search-results li a'))"
            ".map(a => a.getAttribute('href'))"))
        print("search results:", links[:5])
        if not any(link.startswith("reference/c/motion-commands.html") for link in links):
            failures.append(f"the search for ZeltoMotionMoveAbs does not lead to its entry: {links}")
        page.screenshot(os.path.join(shots, "search.png"))
        elsewhere = sorted({url for url in page.requests
                            if not url.startswith((origin, "data:", "about:"))})
        if elsewhere:
            failures.append(f"requests that left the manual: {elsewhere}")
        print(f"{len(page.requests)} requests, all to the manual" if not elsewhere else "")
    finally:
        browser.terminate()
        browser.wait(timeout=20)
        server.shutdown()
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
