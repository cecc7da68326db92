function runs = programRuns(handle, task)
% programRuns  True while the program of a task runs, is feedheld or paused.
  states = zelto.internal.machine('TaskState');
  state = double(ZeltoProgramGetTaskState_internal(handle, task));
  runs = any(state == [states.ProgramRunning, states.ProgramFeedheld, states.ProgramPaused]);
end
