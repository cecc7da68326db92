function timedOut(location, where, varargin)
% timedOut  Raise the error of a wait that ran out: ProgramTimeout at location.
%
%   zelto.internal.timedOut('WaitMoveTimeout', where, format, ...) raises
%   error 37 (ProgramTimeout) at that location of the error list
%   (WaitMoveTimeout for motion, WaitDoneTimeout for a program, WaitTimeout
%   for the other waits), with the identifier ErrorTags gives it, so that a
%   time-out of the toolbox is caught as the library's own time-outs are.
  error(zelto.internal.identifier('ProgramTimeout', location), '%s: %s', where, ...
        sprintf(varargin{:}));
end
