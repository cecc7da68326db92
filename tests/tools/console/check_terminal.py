"""zelto-console at a terminal (a pseudo-terminal): while it waits, an input
box a program raises is asked at the terminal and the typed answer ends it;
the note on default answers, which belongs to pipes, is not printed.

Usage: check_terminal.py <zelto-console> <work folder>
"""
import os
import pty
import select
import signal
import sys
import time

console, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
os.makedirs(work, exist_ok=True)
os.chdir(work)
with open("box.pgm", "w") as program:
    program.write('CALLBACK 1001, 268435456, 8388608, "Parts;How many parts?;", "3"\n'
                  "$global[8] = 8\n")

pid, fd = pty.fork()
if pid == 0:
    os.environ["ZELTO_SIM_SPEED"] = "0"
    os.environ["HOME"] = work  # the history file of libedit stays in the work folder
    os.execv(console, [console, "-q"])

output = b""


def read_until(text: bytes, seconds: float = 10.0) -> bool:
    """Reads the terminal until text has appeared, at most seconds."""
    global output
    end = time.time() + seconds
    while text not in output and time.time() < end:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                output += os.read(fd, 4096)
            except OSError:
                break
    return text in output


steps = [(b".run box.pgm\n.wait task\n", b"task 1 asks: Parts How many parts? "),
         (b"7\n$return = $global[8]\n", b"\n8"),
         (b".quit\n", b".quit")]
problem = None
for typed, wanted in steps:
    os.write(fd, typed)
    if not read_until(wanted):
        problem = f"no {wanted!r} after {typed!r}"
        break
if problem is None and b"default answer" in output:
    problem = "the pipe's note on default answers at a terminal"
if problem:
    os.kill(pid, signal.SIGKILL)  # a console that did not get as far never quits
os.waitpid(pid, 0)
if problem:
    print(f"FAIL {problem}\n--- terminal:\n{output.decode(errors='replace')}")
    sys.exit(1)
print("ok   an input box asked and answered at the terminal")
