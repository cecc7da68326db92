% An Octave session through the gateways against the simulated controller: a
% program asks the host for a speed through a callback, the host answers it,
% the program moves an axis at that speed while its position is collected, and
% the session waits for the move, reads the samples back, plots X against
% time and releases what it made.
%   octave_session(workDir)  workDir: a folder for the program file and the
%                            plot, octave_session.png
function octave_session(workDir)
  h = ZeltoConnect_internal();
  task = 1;
  ZeltoCommandExecute_internal(h, task, 'ENABLE X');

  % Callback 100 asks for a speed; the program waits on that line for the answer.
  ZeltoCallbackRegistrationAdd_internal(h, task, 100);
  program = fullfile(workDir, 'ask_speed.pgm');
  file = fopen(program, 'w');
  fprintf(file, '%s\n', 'CALLBACK 100, "speed for X"', 'MOVEABS X 20 $global[5]');
  fclose(file);
  ZeltoProgramRun_internal(h, task, program);

  % Collect the controller's clock (data item 440) and X's position (item 1)
  % every 10 ms for 2.5 s, from before the program moves.
  config = ZeltoDataCollectionConfigCreate_internal(h);
  ZeltoDataCollectionConfigAddSignal_internal(config, 440, uint16(0), 0);
  ZeltoDataCollectionConfigAddSignal_internal(config, 1, uint16(0), 0);
  ZeltoDataCollectionConfigSetPeriod_internal(config, 10);
  ZeltoDataCollectionConfigSetSamples_internal(config, 250);
  ZeltoDataCollectionStart_internal(h, config);

  [raisedTask, number] = ZeltoCallbackWait_internal(h, 5000);
  question = ZeltoCallbackArgsGetString_internal(h, raisedTask, 0, 512);
  printf('callback %d on task %d asks: %s\n', number, raisedTask, question);
  ZeltoVariableSetGlobalDoubles_internal(h, 5, 10, 1);   % 10 units/s
  noError = struct('Code', 0, 'Location', 0);
  ZeltoCallbackReturnVoid_internal(h, raisedTask, noError, 0, 0);

  % The move takes about 2 s; wait until it is done.
  timedOut = ZeltoMotionWaitForMotionDone_internal(h, 1, 0, 10000);
  printf('task state: %s\n', ZeltoProgramGetTaskStateString_internal(h, task, 512));
  printf('axis X at %g (wait timed out: %d)\n', ZeltoStatusGetItem_internal(h, uint16(0), 1, 0), timedOut);

  status = ZeltoDataCollectionGetStatus_internal(h);
  while ~bitand(status.StatusFlags, 8)   % 8: done
    pause(0.05);
    status = ZeltoDataCollectionGetStatus_internal(h);
  end
  data = ZeltoDataCollectionDataRetrieve_internal(h, uint16(2), 250);
  samples = reshape(data, 250, 2);   % one column per signal
  printf('collected %d samples; every 25th (time in ms, X):\n', status.SamplePointsCollected);
  printf('  %6g  %8.4f\n', samples(25:25:end, :)');

  % Drawn off screen: octave-cli has no window, so Octave draws with gnuplot
  % (and says it would rather have a window: that warning is turned off).
  warning('off', 'Octave:gnuplot-graphics');
  figure('visible', 'off');
  plot(samples(:, 1) - samples(1, 1), samples(:, 2));
  xlabel('time (ms)');
  ylabel('X');
  title('X moving to 20 at the speed the host answered');
  plotFile = fullfile(workDir, 'octave_session.png');
  print('-dpng', plotFile);
  close();
  printf('plot written to %s\n', plotFile);

  ZeltoDataCollectionConfigFree_internal(config);
  ZeltoCallbackRegistrationRemove_internal(h, task, 100);
  ZeltoDisconnect_internal(h);
  try
    ZeltoProgramGetTaskState_internal(h, task);
  catch err
    printf('after disconnecting, the handle is refused (%s)\n', err.identifier);
  end
end
