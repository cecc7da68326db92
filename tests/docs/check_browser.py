#!/usr/bin/python3
"""The built manual in headless Chromium, driven through its DevTools protocol
as the live view's browser check does: the manual served from 127.0.0.1, the
front page, a reference page and the command language's page loaded, each
checked for what it must show and kept as a screenshot; the search page asked
for ZeltoMotionMoveAbs, which must lead to the export's entry; and no request
of any page going anywhere but the manual itself.
Usage: check_browser.py <manual's html folder> <chromium> <screenshot folder>"""
from __future__ import annotations

import base64
import functools
import http.server
import json
import os
import shutil
import socket
import subprocess
import sys
import threading
import time
import urllib.request

import websocket  # Debian's python3-websocket


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return int(s.getsockname()[1])


def wait_for(what: str, check, seconds: float = 30.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = check()
            if found:
                return found
        except OSError:
            pass
        time.sleep(0.1)
    raise SystemExit(f"FAILED: {what} within {seconds:g} s")


class Page:
    """One browser tab; the requests it makes are recorded as they come."""

    def __init__(self, url: str) -> None:
        self.socket = websocket.create_connection(url, timeout=30)
        self.next_id = 0
        self.requests: list[str] = []

    def call(self, method: str, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("method") == "Network.requestWillBeSent":
                self.requests.append(reply["params"]["request"]["url"])
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise SystemExit(f"FAILED: {method}: {reply['error']}")
                return reply["result"]

    def evaluate(self, expression: str):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        return result["result"].get("value")

    def load(self, url: str) -> None:
        self.call("Page.navigate", url=url)
        wait_for(f"{url} to load", lambda: self.evaluate("document.readyState") == "complete")

    def screenshot(self, path: str) -> None:
        shot = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(shot))
        print("screenshot:", path)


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
    debug_port = free_port()
    browser = subprocess.Popen(
        [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
         "--disable-background-networking", "--disable-sync", "--disable-component-update",
         f"--user-data-dir={os.path.join(shots, 'profile')}", "--window-size=1280,900",
         f"--remote-debugging-port={debug_port}", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=open(os.path.join(shots, "chromium.log"), "w"))
    failures = []
    try:
        def targets():
            with urllib.request.urlopen(f"http://127.0.0.1:{debug_port}/json/list") as reply:
                pages = [t for t in json.load(reply) if t["type"] == "page"]
            return pages[0]["webSocketDebuggerUrl"] if pages else None

        page = Page(wait_for("the browser's DevTools", targets))
        page.call("Page.enable")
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
