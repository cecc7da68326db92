function value = task(value, where, name)
% task  One task number of the controller as a double, or the toolbox's input error.
%
%   The tasks are 0 to ZELTO_TASK_COUNT - 1 of ZeltoC.h (machine.m's TaskCount).
  persistent last
  if isempty(last)
    last = zelto.internal.machine('TaskCount') - 1;
  end
  value = zelto.internal.whole(value, 0, last, where, name);
end
