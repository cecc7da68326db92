"""The servo model: X's feedback behind a position loop and a plant, its
following error collected while a sine is injected into the loop, then a
fault when the error passes its limit."""
import pathlib
import zelto

SERVO_MODEL, FOLLOWING_ERROR_LIMIT = 16, 21  # axis parameters

with zelto.connect() as c:
    c.set_parameter(zelto.ParameterType.Axis, SERVO_MODEL, 1, index=0)  # X
    c.run_program(pathlib.Path(__file__).with_name("servo.pgm"))
    c.wait_program(timeout_ms=10000)
    error = c.collect(("FollowingError", "X"), 1, 100)  # 100 samples, 1 ms apart
    print(f"following error under the sine: at most {abs(error[0]).max():.4f} units")
    c.wait_motion_done("X", timeout_ms=10000)  # in position: within the window
    print(f"X at {c.status('PositionFeedback', 'X'):g}, {c.axis_status('X')!r}")
    # A limit of 0.001 units: a fast move faults X and disables it
    c.set_parameter(zelto.ParameterType.Axis, FOLLOWING_ERROR_LIMIT, 0.001, index=0)
    c.move_inc("X", 100, 500)
    c.wait_motion_done("X", timeout_ms=10000)
    print(f"{c.status('AxisFault', 'X')!r}, enabled: {c.execute('$return = ENABLED(X)'):g}")
    try:
        c.move_inc("X", 1, 10)
    except zelto.errors.AxisInFault as failure:
        print(f"error {failure.name}: {failure}")
