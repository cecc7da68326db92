"""Data collection: the controller's clock and X's position sampled every
10 ms while X moves, into a numpy array of signals by samples."""
import zelto

with zelto.connect() as c:
    c.enable("X")
    c.move_abs("X", 1, 10)  # 1 unit at 10 units/s: about 0.2 s with the ramps
    data = c.collect(["DataCollectionClock", ("PositionFeedback", "X")], 10, 30)
    clock, x = data
    print(data.shape, f"from {clock[0]:g} to {clock[-1]:g} ms")
    print(f"X from {x[0]:.3f} to {x[-1]:g}")
