% A whole session through the gateways only, in Octave: connect, register for a
% callback, load and run a program that raises it and answer it through the
% callback gateways, read variables, collect two signals and retrieve them,
% read the build results of a program with an error, release everything and
% see a released handle refused. Prints each step; ends Octave with status 1
% at the first step that does not hold.
%   run_gateway_session(workDir)  workDir: a folder for the program files
function run_gateway_session(workDir)
  try
    session(workDir);
  catch err
    printf('FAILED: %s\n', err.message);
    for s = err.stack'
      printf('  at %s line %d\n', s.name, s.line);
    end
    exit(1);
  end
  printf('session passed\n');
end

function session(workDir)
  refused = 'Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument';
  task = uint32(1);
  h = ZeltoConnect_internal();
  step('connected', isa(h, 'uint64') && h ~= 0);

  % A program that raises callback 7 with a text and a number, then runs on.
  ZeltoCallbackRegistrationAdd_internal(h, task, uint32(7));
  program = write_program(workDir, 'session.pgm', { ...
      'DVAR $speed', '$speed = 12.5', '$global[3] = 42', ...
      'CALLBACK 7, "hello", 2.5', '$global[4] = $speed * 2'});
  ZeltoProgramLoad_internal(h, task, program);
  step('loaded: ready', ZeltoProgramGetTaskState_internal(h, task) == int32(3));
  ZeltoProgramStart_internal(h, task);

  [raisedTask, number] = ZeltoCallbackWait_internal(h, int32(1000));
  step('callback 7 on task 1', isequal(raisedTask, int32(1)) && isequal(number, uint32(7)));
  step('two arguments', isequal(ZeltoCallbackArgsGetCount_internal(h, task), uint32(2)));
  step('argument types', isequal(ZeltoCallbackArgsGetType_internal(h, task, 0), int32(3)) ...
       && isequal(ZeltoCallbackArgsGetType_internal(h, task, 1), int32(1)));
  % A size above the 512-byte buffer is taken as 512.
  step('text argument', strcmp(ZeltoCallbackArgsGetString_internal(h, task, 0, 100000), 'hello'));
  made = ZeltoCallbackArgsMakeString_internal(h, task, 0, 512, 0);
  step(sprintf('arguments as one text ("%s")', made), ...
       ~isempty(strfind(made, 'hello')) && ~isempty(strfind(made, '2.5')));
  step('running while the callback waits', ZeltoProgramGetTaskState_internal(h, task) == int32(4));
  ZeltoCallbackReturnVoid_internal(h, task, struct('Code', 0, 'Location', 0), 0, 0);
  step('complete after the answer', ZeltoProgramGetTaskState_internal(h, task) == int32(7));
  step('state name', strcmp(ZeltoProgramGetTaskStateString_internal(h, task, 512), ...
                            'Program Complete'));
  % The answer released the program: it wrote its last variable.
  step('global variables', isequal(ZeltoVariableGetGlobalDoubles_internal(h, 3, 2), [42; 25]));
  step('program variable', ZeltoVariableGetValueByName_internal(h, task, '$speed') == 12.5);
  ZeltoCallbackRegistrationRemove_internal(h, task, uint32(7));

  % A program that waits is stopped.
  ZeltoProgramRun_internal(h, task, write_program(workDir, 'waits.pgm', {'WAIT $global[0]'}));
  step('waiting program runs', ZeltoProgramGetTaskState_internal(h, task) == int32(4));
  ZeltoProgramStop_internal(h, task);
  step('stopped', ZeltoProgramGetTaskState_internal(h, task) ~= int32(4));

  % Two signals: the controller's clock (item 440) and the clock plus 1000.
  config = ZeltoDataCollectionConfigCreate_internal(h);
  ZeltoDataCollectionConfigAddSignal_internal(config, 440, uint16(0), 0);
  ZeltoDataCollectionConfigAddSignal_internal(config, 440, uint16(0), 1000);
  step('two signals', isequal(ZeltoDataCollectionConfigGetSignalCount_internal(config), uint16(2)));
  ZeltoDataCollectionConfigSetPeriod_internal(config, 1);
  ZeltoDataCollectionConfigSetSamples_internal(config, 5);
  ZeltoDataCollectionStart_internal(h, config);
  for poll = 1:100
    status = ZeltoDataCollectionGetStatus_internal(h);
    if bitand(status.StatusFlags, 8)
      break;
    end
  end
  step('collection done', bitand(status.StatusFlags, 8) ~= 0 && status.SamplePointsCollected == 5);
  data = ZeltoDataCollectionDataRetrieve_internal(h, uint16(2), 5);
  clock = data(1:5);
  step('5 samples of 2 signals, signal by signal', isequal(size(data), [10 1]) ...
       && all(diff(clock) == 1) && isequal(data(6:10), clock + 1000));
  ZeltoDataCollectionStop_internal(h);
  ZeltoDataCollectionConfigFree_internal(config);
  step('released configuration refused', ...
       raised_id(@() ZeltoDataCollectionConfigGetSignalCount_internal(config), refused));

  % Build results of a program with an error; the run fails to compile.
  bad = write_program(workDir, 'bad.pgm', {'#WARNING check the speed', 'bogus line'});
  step('a program with an error does not run', ...
       raised_id(@() ZeltoProgramRun_internal(h, task, bad), 'FailedToCompile'));
  results = ZeltoGetLastBuildResults_internal(h);
  step('two build results', isequal(size(results), [1 2]) ...
       && isequal(fieldnames(results), {'FilePath'; 'LineNumber'; 'Kind'; 'Message'}));
  step('the warning', results(1).LineNumber == 1 && results(1).Kind == 1 ...
       && strcmp(results(1).Message, 'check the speed') && strcmp(results(1).FilePath, bad));
  step('the error', results(2).LineNumber == 2 && results(2).Kind == 2 ...
       && ~isempty(strfind(results(2).Message, 'bogus')));
  programs = ZeltoProgramGetAddedPrograms_internal(h);
  step('no added programs: 1-by-0 with its fields', isequal(size(programs), [1 0]) ...
       && isequal(fieldnames(programs), {'Name'; 'AssociatedTasks'}));

  ZeltoDisconnect_internal(h);
  step('released connection refused', ...
       raised_id(@() ZeltoProgramGetTaskState_internal(h, task), refused));
end

function step(what, holds)
  if ~holds
    error('session:step', '%s', what);
  end
  printf('ok  %s\n', what);
end

function path = write_program(folder, name, lines)
  path = fullfile(folder, name);
  file = fopen(path, 'w');
  fprintf(file, '%s\n', lines{:});
  fclose(file);
end

% True when call raises an error whose identifier ends in idEnd.
function yes = raised_id(call, idEnd)
  yes = false;
  try
    call();
  catch err
    yes = numel(err.identifier) >= numel(idEnd) ...
          && strcmp(err.identifier(end - numel(idEnd) + 1:end), idEnd);
  end
end
