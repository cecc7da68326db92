% The first session: connect, enable X, move it, wait, read where it is, and
% see an error: Y is not enabled, so its move is refused.
c = zelto.Controller();               % delete(c) or c.close() disconnects
c.enable('X');
c.moveAbs('X', 10, 20);               % to 10 units at 20 units/s
c.waitForMotionDone('X', 'Timeout', 5000);
printf('X is at %g\n', c.position('X'));
try
  c.moveAbs('Y', 10, 20);             % Y is not enabled
catch err
  printf('error %s: %s\n', err.identifier, err.message);
end
c.close();
