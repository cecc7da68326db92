% Unloading the modules (clear functions in Octave, clear mex in MATLAB) takes
% the handle registry with them: a handle from before is then refused, before
% the library sees it, and a new connection serves. Prints "1 passed, 0 failed"
% when that holds; ends Octave with status 1 when it does not.
function run_registry_unload()
  old = ZeltoConnect_internal();
  ZeltoCommandExecute_internal(old, 1, 'ENABLE X');
  clear functions
  problem = '';
  if ~isempty(regexp(fileread('/proc/self/maps'), 'libZeltoMex64', 'once'))
    problem = 'the registry library is still loaded';
  else
    try
      ZeltoMotionMoveAbs_internal(old, 1, 0, 10, 5);
      problem = 'a handle from before the unloading was accepted';
    catch err
      if ~strcmp(err.identifier, 'Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument')
        problem = sprintf('refused with %s: %s', err.identifier, err.message);
      end
    end
  end
  if isempty(problem)
    fresh = ZeltoConnect_internal();
    ZeltoCommandExecute_internal(fresh, 1, 'ENABLE X');
    ZeltoMotionMoveAbs_internal(fresh, 1, 0, 10, 5);
    printf('1 passed, 0 failed\n');
  else
    printf('FAILED: %s\n0 passed, 1 failed\n', problem);
    exit(1);
  end
end
