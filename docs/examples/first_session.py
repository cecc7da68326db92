"""The first session: connect, enable X, move it, wait, read where it is, and
see an error: Y is not enabled, so its move is refused."""
import zelto

with zelto.connect() as c:  # disconnects at the end of the block
    c.enable("X")
    c.move_abs("X", 10, 20)  # to 10 units at 20 units/s
    c.wait_motion_done("X", timeout_ms=5000)
    print(f"X is at {c.position('X'):g}")
    try:
        c.move_abs("Y", 10, 20)  # Y is not enabled
    except zelto.errors.AxisNotEnabled as error:
        print(f"error {error.name}: {error}")
