"""Headless Chromium driven through its DevTools protocol, for the checks
that look at a page in a browser (the live view's, the manual's): a free
port, a wait with a deadline, the browser started with a tab to talk to, and
that tab (calls, script results, page loads, screenshots, and the URLs it
requested)."""

from __future__ import annotations

import base64
import json
import socket
import subprocess
import time
import urllib.request

import websocket  # Debian's python3-websocket


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return int(s.getsockname()[1])


def wait_for(what: str, check, seconds: float = 30.0):
    """check()'s first true result within seconds; the check fails otherwise."""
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


def start_browser(chromium: str, profile: str, log: str,
                  size: str = "1280,900") -> tuple[subprocess.Popen, Page]:
    """Starts headless Chromium with a profile folder of its own and its
    output in log, and returns it with its first tab, the page events on."""
    debug_port = free_port()
    browser = subprocess.Popen(
        [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
         "--disable-background-networking", "--disable-sync", "--disable-component-update",
         f"--user-data-dir={profile}", f"--window-size={size}",
         f"--remote-debugging-port={debug_port}", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=open(log, "w"))

    def first_tab():
        with urllib.request.urlopen(f"http://127.0.0.1:{debug_port}/json/list") as reply:
            pages = [t for t in json.load(reply) if t["type"] == "page"]
        return pages[0]["webSocketDebuggerUrl"] if pages else None

    try:
        page = Page(wait_for("the browser's DevTools", first_tab))
        page.call("Page.enable")
    except BaseException:
        browser.terminate()
        browser.wait(timeout=20)
        raise
    return browser, page
