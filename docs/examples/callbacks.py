"""A controller program's callbacks answered by a Python function: the program
asks for a speed, the function writes it into a global variable and replies;
the package answers on a thread of its own while the host waits."""
import pathlib
import zelto

program = pathlib.Path(__file__).with_name("callback.pgm")
with zelto.connect() as c:
    def answer(text, value):
        print(f"the program says: {text} {value:g}")
        c.set_variable("$global[0]", 20.0)  # the speed it asked for, units/s
        return None  # a void reply lets the program go on

    c.on_callback(7, answer)
    c.run_program(program)
    print(c.wait_program(timeout_ms=10000).name, c.position("X"))
