function [ended, guard] = untilEnded(stop, action)
% untilEnded  What a wait does when it is interrupted: a mark and its guard.
%
%   [ended, guard] = zelto.internal.untilEnded(stop, action) gives a mark
%   the wait sets (ended('ended') = true) when it ends by returning or by an
%   error, and, when stop is true, a guard (an onCleanup) that runs action
%   as the wait's workspace is released without the mark: a wait ended by
%   Ctrl-C, which try/catch does not see. action so runs before the
%   interrupt reaches the caller. The wait keeps both in its workspace.
  ended = containers.Map('KeyType', 'char', 'ValueType', 'logical');
  guard = [];
  if stop
    guard = onCleanup(@() unlessEnded(ended, action));
  end
end

function unlessEnded(ended, action)
  if isKey(ended, 'ended')
    return
  end
  try
    action();
  catch
    % Stopping on the way out must not hide what ended the wait.
  end
end
