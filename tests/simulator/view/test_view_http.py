"""The live view served by the simulated controller of a host program: each
case runs a small Python program through the zelto package in a process of its
own (the view starts once a process, at its first connection), on the virtual
clock, and looks at it over HTTP or from inside."""
from __future__ import annotations

import json
import os
import socket
import subprocess
import sys
import textwrap

import pytest


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return int(s.getsockname()[1])


def run(program: str, view: str | None, speed: str = "0") -> subprocess.CompletedProcess[str]:
    env = dict(os.environ, ZELTO_SIM_SPEED=speed)
    env.pop("ZELTO_SIM_VIEW", None)
    if view is not None:
        env["ZELTO_SIM_VIEW"] = view
    prelude = textwrap.dedent("""
        import json, os, socket, sys, urllib.request, urllib.error
        import zelto
        def get(path):
            with urllib.request.urlopen(URL + path, timeout=5) as reply:
                return reply.status, reply.headers.get("Content-Type"), reply.read()
        def ask(raw):
            # A raw request's whole answer (the view closes after each one).
            with socket.create_connection(("127.0.0.1", int(URL.rsplit(":", 1)[1]))) as s:
                s.settimeout(5)
                try:
                    s.sendall(raw)
                except OSError:
                    pass  # refused before it was all sent: the answer is still there
                reply = b""
                while chunk := s.recv(65536):
                    reply += chunk
                return reply
        def memory():
            # Resident and peak resident size of this process, in kB.
            status = dict(line.split(":", 1) for line in open("/proc/self/status"))
            return int(status["VmRSS"].split()[0]), int(status["VmHWM"].split()[0])
        def threads():
            return len(os.listdir("/proc/self/task"))
        def sockets():
            count = 0
            for fd in os.listdir("/proc/self/fd"):
                try:
                    count += os.readlink("/proc/self/fd/" + fd).startswith("socket:")
                except FileNotFoundError:
                    pass  # the listing's own descriptor, closed by now
            return count
        """)
    url = "" if view is None else "URL = 'http://127.0.0.1:%s'\n" % view.rsplit(":", 1)[-1]
    return subprocess.run([sys.executable, "-c", url + prelude + textwrap.dedent(program)],
                          env=env, capture_output=True, text=True, timeout=60)


AXIS_FIELDS = {"name", "positionCommand", "positionFeedback", "velocity", "enabled", "moving",
               "homed", "fault"}
TASK_FIELDS = {"task", "state", "stateValue", "line", "errorCode", "errorLocation"}


def test_state_follows_the_virtual_clock() -> None:
    port = free_port()
    done = run("""
        c = zelto.connect()
        c.enable("X Y")
        c.move_abs("X", 100, 10)
        first = json.loads(get("/state")[2])
        try:
            c.wait_motion_done("X", timeout_ms=1000)   # lets 1000 ms of the controller pass
        except TimeoutError:
            pass
        status, kind, body = get("/state")
        print(json.dumps({"first": first, "second": json.loads(body), "kind": kind}))
        """, str(port))
    assert done.returncode == 0, done.stderr
    assert f"live view of the simulated controller at http://127.0.0.1:{port}/" in done.stderr
    seen = json.loads(done.stdout)
    first, second = seen["first"], seen["second"]
    assert seen["kind"] == "application/json"
    for state in (first, second):
        assert set(state) == {"timeMs", "axes", "tasks", "commands"}
        assert len(state["axes"]) == 16 and len(state["tasks"]) == 8
        assert all(set(axis) == AXIS_FIELDS for axis in state["axes"])
        assert all(set(task) == TASK_FIELDS for task in state["tasks"])
    assert second["timeMs"] == pytest.approx(first["timeMs"] + 1000)
    x1, x2 = first["axes"][0], second["axes"][0]
    assert x1["name"] == "X" and x1["enabled"] and x1["moving"]
    assert x1["positionFeedback"] < x2["positionFeedback"] < 100
    assert x2["velocity"] == pytest.approx(10)
    assert first["axes"][2]["enabled"] is False  # Z
    # As sent: an axis list keeps its trailing blank.
    assert second["commands"][-2:] == ["ENABLE X Y ", "MOVEABS X 100 10"]
    assert second["tasks"][1]["state"] == "Idle"


def test_the_last_fifty_command_lines_are_shown_past_the_journals_window() -> None:
    # A journal of four calls: the view's lines come from a ring of their own.
    port = free_port()
    done = run("""
        import ctypes, pathlib
        zelto.library()  # the system library, loaded as the host library's dependency
        bin = pathlib.Path(zelto.__file__).resolve().parents[2] / "bin"
        ctypes.CDLL(str(bin / "libZeltoSys64.so")).QelSimSetJournalWindow(4)
        c = zelto.connect()
        for n in range(60):
            c.execute("$global[0] = %d" % n)
        print(json.dumps(json.loads(get("/state")[2])["commands"]))
        """, str(port))
    assert done.returncode == 0, done.stderr
    assert json.loads(done.stdout) == ["$global[0] = %d" % n for n in range(10, 60)]


def test_a_program_moves_on_while_its_host_sleeps() -> None:
    # Real time: the host starts a program and makes no call for 2.5 s; two looks
    # a second apart through the view see time, positions and the line move on.
    port = free_port()
    steps = "".join("MOVEINC X 1 10\nWAIT MOVEDONE X\n" for _ in range(40))
    done = run("""
        import time
        import tempfile
        path = os.path.join(tempfile.mkdtemp(), "steps.pgm")
        open(path, "w").write(STEPS)
        c = zelto.connect()
        c.enable("X")
        zelto.capi.ZeltoProgramRun(c.handle, 1, path)
        time.sleep(0.5)
        first = json.loads(get("/state")[2])
        time.sleep(1.0)
        second = json.loads(get("/state")[2])
        time.sleep(1.0)
        print(json.dumps([first, second]))
        """.replace("STEPS", repr(steps)), str(port), speed="1")
    assert done.returncode == 0, done.stderr
    first, second = json.loads(done.stdout)
    assert second["timeMs"] - first["timeMs"] == pytest.approx(1000, abs=200)
    assert second["axes"][0]["positionFeedback"] > first["axes"][0]["positionFeedback"] + 5
    assert second["tasks"][1]["state"] == "Program Running"
    assert second["tasks"][1]["line"] > first["tasks"][1]["line"] + 10


def test_events_carry_the_snapshot_as_the_clock_moves() -> None:
    port = free_port()
    done = run("""
        c = zelto.connect()
        c.enable("X")
        c.move_abs("X", 100, 10)
        stream = urllib.request.urlopen(URL + "/events", timeout=5)
        kind = stream.headers.get("Content-Type")
        def event():
            line = stream.readline()
            while not line.startswith(b"data: "):
                line = stream.readline()
            return json.loads(line[6:])
        times = [event()["timeMs"]]
        for _ in range(3):
            try:
                c.wait_motion_done("X", timeout_ms=200)
            except TimeoutError:
                pass
            now = event()
            while now["timeMs"] == times[-1]:   # one sent before the clock moved
                now = event()
            times.append(now["timeMs"])
        print(json.dumps({"kind": kind, "times": times}))
        """, str(port))
    assert done.returncode == 0, done.stderr
    seen = json.loads(done.stdout)
    assert seen["kind"] == "text/event-stream"
    steps = [b - a for a, b in zip(seen["times"], seen["times"][1:])]
    assert steps == [pytest.approx(200)] * 3


@pytest.mark.parametrize("host, status", [
    ("127.0.0.1:{port}", b"200"),
    ("localhost:{port}", b"200"),
    ("attacker.example", b"421"),       # a page of another site, through DNS rebinding
    ("attacker.example:{port}", b"421"),
    (None, b"421"),
])
def test_only_requests_for_the_view_itself_see_the_controller(host: str | None,
                                                             status: bytes) -> None:
    port = free_port()
    header = "" if host is None else "Host: %s\\r\\n" % host.format(port=port)
    done = run(f"""
        c = zelto.connect()
        c.enable("X")
        reply = ask(b"GET /state HTTP/1.1\\r\\n{header}\\r\\n")
        print(json.dumps(reply.decode()))
        """, str(port))
    assert done.returncode == 0, done.stderr
    reply = json.loads(done.stdout).encode()
    assert reply.startswith(b"HTTP/1.1 " + status), reply
    assert (b"timeMs" in reply) == (status == b"200")
    assert (b"ENABLE X" in reply) == (status == b"200")


def test_a_huge_header_is_refused_unread() -> None:
    # 10 MB in one header line: refused once the head passes 8 KiB, the rest
    # dropped as it comes; the process's peak memory stays where it was (the
    # library alone would have grown a buffer to 16 MiB for it). The request
    # is made before the first measure, so that only the view's side counts.
    port = free_port()
    done = run(f"""
        c = zelto.connect()
        huge = (b"GET /state HTTP/1.1\\r\\nHost: 127.0.0.1:{port}\\r\\nX-Big: "
                + b"a" * 10_000_000 + b"\\r\\n\\r\\n")
        get("/state")
        before = memory()
        reply = ask(huge)
        print(json.dumps({{"reply": reply.decode(), "before": before, "after": memory(),
                          "state": get("/state")[0]}}))
        """, str(port))
    assert done.returncode == 0, done.stderr
    seen = json.loads(done.stdout)
    assert seen["reply"].startswith("HTTP/1.1 431"), seen["reply"]
    (rss_before, peak_before), (rss_after, peak_after) = seen["before"], seen["after"]
    assert peak_after - peak_before < 2048, seen
    assert rss_after - rss_before < 2048, seen
    assert seen["state"] == 200  # and the view goes on


def test_without_the_variable_nothing_is_started() -> None:
    done = run("""
        before = (threads(), sockets())
        c = zelto.connect()
        c.execute("ENABLE X")
        print(json.dumps([before, [threads(), sockets()]]))
        """, None)
    assert done.returncode == 0, done.stderr
    before, after = json.loads(done.stdout)
    # The controller's own thread, which runs its programs; no socket.
    assert after == [before[0] + 1, before[1]]
    assert "live view" not in done.stderr


def test_with_the_variable_a_thread_and_a_socket() -> None:
    done = run("""
        before = (threads(), sockets())
        c = zelto.connect()
        print(json.dumps([before, [threads(), sockets()]]))
        """, str(free_port()))
    assert done.returncode == 0, done.stderr
    before, after = json.loads(done.stdout)
    assert after[0] > before[0] + 1 and after[1] == before[1] + 1  # more than the controller's


@pytest.mark.parametrize("address, says", [
    ("0.0.0.0:{port}", "loopback address only"),
    ("{port}x", "the port must be a number"),
    ("[::]:{port}", "loopback address only"),
])
def test_an_address_refused_starts_nothing_and_the_program_runs_on(address: str,
                                                                   says: str) -> None:
    port = free_port()
    done = run(f"""
        c = zelto.connect()
        c.execute("ENABLE X")
        s = socket.socket()
        print("listening" if s.connect_ex(("127.0.0.1", {port})) == 0 else "nothing")
        """, address.format(port=port))
    assert done.returncode == 0, done.stderr
    assert done.stdout.strip() == "nothing"
    assert says in done.stderr and "the live view is not started" in done.stderr


def test_a_port_in_use_starts_nothing_and_the_program_runs_on() -> None:
    with socket.socket() as taken:
        taken.bind(("127.0.0.1", 0))
        taken.listen()
        port = taken.getsockname()[1]
        done = run("""
            c = zelto.connect()
            c.execute("ENABLE X")
            print("ran")
            """, str(port))
    assert done.returncode == 0, done.stderr
    assert done.stdout.strip() == "ran"
    assert f"cannot listen on 127.0.0.1:{port}" in done.stderr
