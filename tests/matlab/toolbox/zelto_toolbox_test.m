% zelto_toolbox_test  Tests of the zelto toolbox against the simulated controller.
%
%   zelto_toolbox_test() runs the tests below and raises an error when one
%   fails; "pkg test zelto" runs them too. Moves are short, so that they
%   also pass on the controller's real-time clock; on the virtual clock
%   (ZELTO_SIM_SPEED=0, as the test command runs them) no time is waited.
function zelto_toolbox_test()
  [passed, total] = test('zelto_toolbox_test', 'quiet', stdout);
  if passed ~= total || total == 0
    error('zelto_toolbox_test: %d of %d tests passed', passed, total);
  end
end

%!function c = fresh()
%!  % A controller whose axes X and Y stand enabled at 0, task 1 idle.
%!  c = zelto.Controller();
%!  c.execute('ACKNOWLEDGEALL');
%!  c.execute('DISABLE X Y');
%!  c.enable('X Y');
%!  c.moveAbs('X', 0, 1000);
%!  c.moveAbs('Y', 0, 1000);
%!  c.waitForMotionDone('X Y');
%!endfunction

%!function file = program(varargin)
%!  file = [tempname() '.pgm'];
%!  fid = fopen(file, 'w');
%!  fprintf(fid, '%s\n', varargin{:});
%!  fclose(fid);
%!endfunction

%!function n = openConnections()
%!  % The simulated controller's count, where its test controls are on the path.
%!  n = NaN;
%!  if exist('zelto_sim') == 3
%!    n = zelto_sim('open_connections');
%!  end
%!endfunction

%!function r = remember(seen, key, value, answer)
%!  seen(key) = value;
%!  r = answer;
%!endfunction

%!function note(seen, key, value)
%!  % No output: answered with no value, called once.
%!  assert(~isKey(seen, key), 'called twice');
%!  seen(key) = value;
%!endfunction

%!function refuses(fn, fragment)
%!  % fn raises the toolbox's input error with fragment in its message.
%!  try
%!    fn();
%!  catch failure
%!    assert(failure.identifier, 'Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument');
%!    assert(~isempty(strfind(failure.message, fragment)), ...
%!           sprintf('message "%s" lacks "%s"', failure.message, fragment));
%!    return
%!  end
%!  error('no error; expected one with "%s"', fragment);
%!endfunction

%!test  # moves by name, by index and by list; execute's value
%! c = fresh();
%! c.moveAbs('X', 10, 100);
%! c.moveAbs(1, -5, 100);
%! c.waitForMotionDone({'X', 'Y'});
%! assert([c.position('X'), c.position(1)], [10, -5]);
%! c.moveInc('X', -2.5, 100);
%! c.waitForMotionDone('X');
%! assert(c.position('X'), 7.5, 1e-12);
%! c.linear('Y X', [2, 1], 50);
%! c.waitForMotionDone([0 1]);
%! assert([c.position('X'), c.position('Y')], [1, 2], 1e-12);
%! c.home('X');  % returns once X is home
%! assert(c.position('X'), 0);
%! assert(c.status('AxisStatus', 'X').Homed, true);
%! assert(c.execute('$return = 6 * 7'), 42);
%! assert(c.execute('ENABLE X'), []);
%! c.Task = 2;
%! assert(c.execute('$return = 1 + 1', 'Task', 3), 2);

%!test  # a time-out leaves the motion running; abort ramps the axis down where it is
%! c = fresh();
%! c.moveAbs('X', 900, 10);
%! try
%!   c.waitForMotionDone('X', 'Timeout', 150);
%!   error('the wait did not run out');
%! catch failure
%!   assert(failure.identifier, 'Morvanel:Zelto:ProgramTimeout:WaitMoveTimeout');
%! end
%! assert(c.status('AxisStatus', 'X').MoveDone, false);
%! c.abort('X');
%! c.waitForMotionDone('X', 'Timeout', 5000);
%! p = c.position('X');
%! assert(p > 0 && p < 10, sprintf('X stopped at %g', p));

%!test  # a home ended short raises the error of what ended it
%! stopper = program('WAIT POSITION(X) < 0.5', 'DISABLE X');
%! zone = {'SAFEZONE 0 TYPE 2', 'SAFEZONE 0 SET X 0.2, 0.4', 'SAFEZONE 0 ON'};
%! cases = {{}, stopper, 'Morvanel:Zelto:AxisNotEnabled:Location_0';
%!          zone, '', 'Morvanel:Zelto:AxisFaultError:Location_0'};
%! for k = 1:rows(cases)
%!   c = fresh();
%!   c.moveAbs('X', 1, 1000);
%!   c.waitForMotionDone('X');
%!   for line = cases{k, 1}
%!     c.execute(line{1});
%!   end
%!   if ~isempty(cases{k, 2})
%!     c.runProgram(cases{k, 2}, 'Task', 2);
%!   end
%!   identifier = '';
%!   try
%!     c.home('X');
%!   catch failure
%!     identifier = failure.identifier;
%!   end
%!   c.execute('SAFEZONE 0 OFF');
%!   c.execute('FAULTACK X');
%!   assert(identifier, cases{k, 3});
%!   p = c.position('X');
%!   assert(p > 0 && p < 1, sprintf('case %d: X stopped at %g', k, p));
%!   assert(c.status('AxisStatus', 'X').Homed, false);
%! end
%! delete(stopper);

%!test  # library failures keep the gateways' identifiers
%! c = fresh();
%! c.disable('Y');
%! cases = {@() c.moveAbs('Y', 1, 10), 'Morvanel:Zelto:AxisNotEnabled:Location_0';
%!          @() c.moveAbs('X', 5000, 10), 'Morvanel:Zelto:MoveTargetViolatesSoftwareLimit:NoLocation';
%!          @() c.execute('NOSUCHWORD'), 'Morvanel:Zelto:CompilerError:NoLocation';
%!          @() c.status('PositionFeedback', 40), 'Morvanel:Zelto:TooManyStatusItems:Location_0'};
%! for k = 1:rows(cases)
%!   try
%!     cases{k, 1}();
%!     error('case %d raised nothing', k);
%!   catch failure
%!     assert(failure.identifier, cases{k, 2});
%!   end
%! end

%!test  # inputs refused before anything is sent, each naming the method and the input
%! c = fresh();
%! before = NaN;
%! if exist('zelto_sim') == 3
%!   zelto_sim('clear_journal');
%!   before = numel(zelto_sim('commands'));
%! end
%! refuses(@() c.moveAbs('Q', 1, 1), 'zelto.Controller.moveAbs: axis ''Q'' is not an axis of this controller');
%! refuses(@() c.moveAbs('X Y', 1, 1), 'zelto.Controller.moveAbs: axis must name one axis');
%! refuses(@() c.moveAbs(16, 1, 1), 'the axis indexes are 0 to 15');
%! refuses(@() c.moveAbs('X', 'ten', 1), 'zelto.Controller.moveAbs: position');
%! refuses(@() c.moveAbs('X', [1 2], 1), 'position');
%! refuses(@() c.moveAbs('X', NaN, 1), 'position');
%! refuses(@() c.moveInc('X', 1, {}), 'speed');
%! refuses(@() c.linear({'X', 'X'}, [1 2], 5), 'axes names an axis twice');
%! refuses(@() c.linear('X Y', [1 2 3], 5), 'positions');
%! refuses(@() c.enable({'X', 3}), 'axes must be axis names or indexes');
%! refuses(@() c.enable(1.5), 'axes must be axis names or indexes');
%! refuses(@() c.execute(42), 'line must be text');
%! refuses(@() c.execute('ENABLE X', 'Task', 8), 'Task');
%! refuses(@() c.execute('ENABLE X', 'Tsak', 1), 'options are name-value pairs of Task');
%! refuses(@() c.status('NoSuchItem', 0), 'item ''NoSuchItem'' is not one of');
%! refuses(@() c.getParameterText('Spindle', 0), 'type ''Spindle'' is not one of');
%! refuses(@() c.getParameter('Axis', 'Speed', 'X'), 'number ''Speed'' is not one of');
%! refuses(@() c.answerCallbacks({100, 'not a function'}), 'callback 100 has no function handle');
%! refuses(@() c.answerCallbacks(@disp), 'handlers must be');
%! refuses(@() c.collect({'PositionFeedback', 'Q'}, 10, 5), 'axis ''Q'' is not an axis');
%! refuses(@() c.collect(zeros(2, 3), 10, 5), 'signals must be');
%! refuses(@() c.collect([2 0], 0, 5), 'periodMs');
%! refuses(@() zelto.Controller('AxisNames', {'X'}), 'options are name-value pairs of Task');
%! refuses(@() c.cwRadius('X', 1, 'X', 1, 1, 5), 'axis1 and axis2 name the same axis');
%! refuses(@() c.ccwCenter('X', 1, 'Y', 1, Inf, 0, 5), 'centerI');
%! refuses(@() c.freeRun('X', NaN), 'speed');
%! refuses(@() c.moveAbs('X', 1, 1, 'Wait', 'yes'), 'Wait');
%! refuses(@() c.getParameter(256, 0), 'type does not fit the type bits');
%! try
%!   c.Task = 8;
%!   error('Task 8 was taken');
%! catch failure
%!   assert(failure.identifier, 'Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument');
%! end
%! if exist('zelto_sim') == 3
%!   assert(numel(zelto_sim('commands')), before);
%! end

%!test  # closing: twice is harmless, a closed controller refuses, the handle is released once
%! open = openConnections();
%! c = zelto.Controller();
%! h = c.Handle;
%! c.close();
%! c.close();
%! assert(c.isOpen(), false);
%! refuses(@() c.enable('X'), 'zelto.Controller.enable: the controller is closed');
%! refuses(@() c.position('X'), 'the controller is closed');
%! delete(c);
%! clear c
%! refuses(@() ZeltoProgramGetTaskState_internal(h, 1), 'handle');
%! if ~isnan(open)
%!   assert(openConnections(), open);
%! end
%! d = zelto.Controller();
%! h = d.Handle;
%! clear d  # the last reference going away disconnects
%! refuses(@() ZeltoProgramGetTaskState_internal(h, 1), 'handle');
%! if ~isnan(open)
%!   assert(openConnections(), open);
%! end

%!test  # status, variables, parameters
%! c = fresh();
%! c.moveAbs('Y', 3, 1000);
%! c.waitForMotionDone('Y');
%! assert(c.status('PositionFeedback', 'Y'), 3);
%! assert(c.status(2, 1), 3);
%! assert(c.status('TaskState', 1), c.taskState().Value);
%! c.setVariable('$global[3]', 2.5);
%! assert(c.getVariable('$global[3]'), 2.5);
%! c.setVariable('$strglobal[0]', 'ready');
%! assert(c.getVariable('$strglobal[0]'), 'ready');
%! % A library error keeps its identifier and names the variable.
%! for call = {@() c.getVariable('$nosuch'), @() c.setVariable('$nosuch', 1)}
%!   try
%!     call{1}();
%!     error('a variable that does not exist was taken');
%!   catch failure
%!     assert(failure.identifier, 'Morvanel:Zelto:InvalidArgument:InvalidProgHandle');
%!     assert(~isempty(regexp(failure.message, '^zelto\.Controller\.\w+Variable: \$nosuch: ', 'once')), ...
%!            failure.message);
%!   end
%! end
%! assert(c.getParameterText('Axis', 'UnitsName', 'X'), 'mm');
%! assert(c.getParameter('Controller', 'GlobalDoubles'), 256);
%! assert(c.getParameter(1, 0, 2), c.getParameter('Task', 'DefaultCoordinatedSpeed', 2));
%! c.setParameter('Axis', 'DefaultSpeed', 'Y', 25);
%! assert(c.getParameter(0, 1, 1), 25);
%! c.setParameter('Task', 'TaskName', 3, 'Spare');
%! assert(c.getParameterText('Task', 'TaskName', 3), 'Spare');
%! % The longest text the controller takes comes back whole; a longer one is refused.
%! longest = repmat('a', 1, zelto.internal.machine('ParameterTextSize') - 1);
%! c.setParameter('Task', 'TaskName', 4, longest);
%! assert(c.getParameterText('Task', 'TaskName', 4), longest);
%! try
%!   c.setParameter('Task', 'TaskName', 4, [longest 'b']);
%!   error('a text longer than the controller hands back was taken');
%! catch failure
%!   assert(failure.identifier, 'Morvanel:Zelto:StringOverflow:Location_0');
%!   assert(~isempty(strfind(failure.message, sprintf('at most %d characters', numel(longest)))));
%! end
%! try
%!   c.getParameter('Axis', 'UnitsName', 'X');
%!   error('a text parameter was read as a number');
%! catch failure
%!   assert(failure.identifier, 'Morvanel:Zelto:ParameterTypeInvalid:Location_0');
%! end
%! assert(any(strcmp(zelto.Controller.statusItems(), 'DataCollectionClock')));

%!test  # programs: run to the end, an error the task holds, a build that fails
%! c = fresh();
%! c.runProgram(program('MOVEABS X 2 100', 'WAIT MOVEDONE X', '$global[7] = POSITION(X)'));
%! s = c.waitForProgram();
%! assert(s.Value, zelto.Controller.taskStates().ProgramComplete);
%! assert(ischar(s.Name) && ~isempty(s.Name));
%! assert(c.getVariable('$global[7]'), 2);
%! assert(c.taskError(), []);
%! c.runProgram(program('MOVEABS X 5000 10'));
%! s = c.waitForProgram('Timeout', 5000);
%! assert(s.Value, zelto.Controller.taskStates().Error);
%! e = c.taskError();
%! assert(e.identifier, 'Morvanel:Zelto:MoveTargetViolatesSoftwareLimit:NoLocation');
%! assert([e.Code, e.Location], [176, 0]);
%! assert(~isempty(strfind(e.message, 'The target 5000 of axis X lies beyond')), e.message);
%! bad = program('ENABLE X', 'FOO X');
%! try
%!   c.loadProgram(bad);
%!   error('the build did not fail');
%! catch failure
%!   assert(failure.identifier, 'Morvanel:Zelto:CompilerError:FailedToCompile');
%! end
%! r = c.buildResults();
%! assert(numel(r), 1);
%! assert([r.LineNumber, r.Kind], [2, 2]);
%! assert(r.FilePath, bad);

%!test  # collect: samples-by-signals, times in seconds, every form of signals
%! c = fresh();
%! c.moveAbs('X', 1, 10);
%! [data, t] = c.collect({'DataCollectionClock', 0; 'PositionCommand', 'X'}, 10, 20);
%! assert(size(data), [20, 2]);
%! assert(t, (1:20)' * 0.01, 1e-12);
%! assert(diff(data(:, 1)), 10 * ones(19, 1));
%! assert(all(diff(data(:, 2)) >= 0) && data(end, 2) > data(1, 2));
%! [data, t] = c.collect({'DataCollectionClock'}, 5, 4);
%! assert(size(data), [4, 1]);
%! assert(diff(data), [5; 5; 5]);
%! data = c.collect([440 0; 2 1; 2 0], 1, 3);
%! assert(size(data), [3, 3]);
%! c.waitForMotionDone('X');

%!test  # a data collection worked step by step, released once
%! c = fresh();
%! dc = c.dataCollection({'DataCollectionClock', 0}, 2, 1000);
%! dc.start();
%! c.moveAbs('X', 1, 100);
%! c.waitForMotionDone('X');
%! try
%!   dc.wait('Timeout', 1);
%!   error('the wait did not run out');
%! catch failure
%!   assert(failure.identifier, 'Morvanel:Zelto:ProgramTimeout:WaitTimeout');
%! end
%! s = dc.status();
%! assert([s.Running, s.Flags.Triggered, s.Flags.Done], [true, true, false]);
%! dc.stop();
%! [data, t] = dc.retrieve();
%! assert(size(data, 1), dc.status().Collected);
%! assert(numel(t), size(data, 1));
%! delete(dc);
%! delete(dc);
%! refuses(@() dc.start(), 'zelto.DataCollection.start: the data collection was released');

%!test  # answerCallbacks: arguments in, answers out, registrations withdrawn
%! c = fresh();
%! seen = containers.Map();
%! handlers = {100, @(text, x) remember(seen, 'first', {text, x}, 12.5);
%!             101, @(x) remember(seen, 'second', x, 'ok');
%!             102, @(varargin) note(seen, 'third', varargin)};
%! c.runProgram(program('CALLBACK 100, "speed for X", 2.5', 'CALLBACK 101, 6 * 7', ...
%!                      'CALLBACK 102'));
%! assert(c.answerCallbacks(handlers, 'Timeout', 10000), 3);
%! assert(seen('first'), {'speed for X', 2.5});
%! assert(seen('second'), 42);
%! assert(seen('third'), {});
%! assert(c.taskState().Value, zelto.Controller.taskStates().ProgramComplete);
%! c.runProgram(program('CALLBACK 100, 1'));
%! try
%!   ZeltoCallbackWait_internal(c.Handle, 50);
%!   error('the registration of 100 was left behind');
%! catch failure
%!   assert(failure.identifier, 'Morvanel:Zelto:LibraryCallbackError:CallbackNotFound');
%! end
%! c.stopProgram();

%!test  # a handler that fails is answered with a failure that carries its message
%! c = fresh();
%! lastwarn('');
%! c.runProgram(program('CALLBACK 100, 1', '$global[9] = 1'));
%! if exist('zelto_sim') == 3
%!   zelto_sim('clear_journal');
%! end
%! answered = c.answerCallbacks({100, @(x) error('my:fault', 'operator said no')}, 'Timeout', 10000);
%! assert(answered, 1);
%! [message, id] = lastwarn();
%! assert(id, 'Morvanel:Zelto:CallbackFailed');
%! assert(~isempty(strfind(message, 'operator said no')), message);
%! e = c.taskError();
%! assert(e.identifier, 'Morvanel:Zelto:CallbackException:NoLocation');
%! if exist('zelto_sim') == 3
%!   calls = zelto_sim('calls');
%!   replies = calls(~cellfun(@isempty, regexp(calls, '^QelCallbackReturn')));
%!   assert(numel(replies), 1);
%!   assert(regexp(replies{1}, ', 98, .* text: operator said no$', 'once') > 0, replies{1});
%! end

%!function [lines, id] = sent(fn)
%!  % The command lines fn sends, and the identifier of the error it raises ('' for none).
%!  zelto_sim('clear_journal');
%!  id = '';
%!  try
%!    fn();
%!  catch failure
%!    id = failure.identifier;
%!  end
%!  lines = zelto_sim('commands');
%!endfunction

%!test  # the toolbox's command lines are the C library's for the same calls
%! if exist('zelto_sim') ~= 3
%!   return  # the journal is read through the simulator's controls
%! end
%! c = fresh();
%! h = c.Handle;
%! % A toolbox call and the gateway call of the same export, each from the
%! % same state; numbers with exponents both ways; forms its fast path takes
%! % (names, a double index, finite doubles) and forms it leaves to M code
%! % (a list in a cell, options, other numeric classes).
%! cases = {
%!   @() c.enable('Y X'),                       @() ZeltoMotionEnable_internal(h, 1, 3);
%!   @() c.disable({'Y'}, 'Task', 2),           @() ZeltoMotionDisable_internal(h, 2, 2);
%!   @() c.home('X'),                           @() ZeltoMotionHome_internal(h, 1, 1);
%!   @() c.moveAbs('X', 1.5e-7, 2.5e15),        @() ZeltoMotionMoveAbs_internal(h, 1, 0, 1.5e-7, 2.5e15);
%!   @() c.moveAbs(int32(1), single(1.5), 100), @() ZeltoMotionMoveAbs_internal(h, 1, 1, 1.5, 100);
%!   @() c.enable('X,Y'),                       @() ZeltoMotionEnable_internal(h, 1, 3);
%!   @() c.moveInc('Y', -1e-5, 100),            @() ZeltoMotionMoveInc_internal(h, 1, 1, -1e-5, 100);
%!   @() c.freeRun(1, 1e-3),                    @() ZeltoMotionFreeRun_internal(h, 1, 1, 1e-3);
%!   @() c.freeRunStop('Y'),                    @() ZeltoMotionFreeRunStop_internal(h, 1, 1);
%!   @() c.linear('Y X', [2e-6, 1], 50),        @() ZeltoMotionLinearVelocity_internal(h, 1, 3, [1, 2e-6], 50);
%!   @() c.cwRadius('X', 1, 'Y', 1, 1, 1e20),   @() ZeltoMotionCWAxisRadius_internal(h, 1, 0, 1, 1, 1, 1, 1e20);
%!   @() c.ccwRadius('Y', 1, 'X', 0, 1, 5),     @() ZeltoMotionCCWAxisRadius_internal(h, 1, 1, 1, 0, 0, 1, 5);
%!   @() c.cwCenter('X', 2, 'Y', 0, 1, 0, 5),   @() ZeltoMotionCWAxisCenter_internal(h, 1, 0, 2, 1, 0, 1, 0, 5);
%!   @() c.ccwCenter('X', 0, 'Y', 0, -1e-9, 0, 5), @() ZeltoMotionCCWAxisCenter_internal(h, 1, 0, 0, 1, 0, -1e-9, 0, 5)};
%! for k = 1:rows(cases)
%!   [mine, myError] = sent(cases{k, 1});
%!   c.abort('X Y');
%!   c.waitForMotionDone('X Y');
%!   fresh();
%!   [theirs, theirError] = sent(cases{k, 2});
%!   c.abort('X Y');
%!   c.waitForMotionDone('X Y');
%!   fresh();
%!   assert(~isempty(mine), sprintf('case %d sent nothing', k));
%!   assert(mine, theirs, sprintf('case %d', k));
%!   assert(myError, theirError, sprintf('case %d', k));
%! end
%! % The library's exponent form: two digits and a sign (the toolbox once wrote -5).
%! assert(sent(@() c.moveInc('X', -1e-5, 100)), {'MOVEINC X (-1*(10**(-05))) 100'});

%!test  # the axes are the controller's: renamed, fewer, named anew
%! if exist('zelto_sim') ~= 3
%!   return  # renaming is a control of the simulated controller
%! end
%! restore = onCleanup(@() zelto_sim('reset'));
%! c = fresh();
%! zelto_sim('axis_name', 0, 'Spindle');
%! d = zelto.Controller();
%! assert(d.AxisNames(1:2), {'Spindle', 'Y'});
%! % The controller connected before the rename learns it at the first name it lacks.
%! [lines, id] = sent(@() c.moveAbs('Spindle', 1, 100));
%! assert(id, '');
%! assert(lines, {'MOVEABS Spindle 1 100'});
%! assert(c.AxisNames{1}, 'Spindle');
%! refuses(@() c.moveAbs('X', 1, 100), 'axis ''X'' is not an axis of this controller (Spindle Y');
%! zelto_sim('axis_count', 3);
%! e = zelto.Controller();
%! assert(e.AxisNames, {'Spindle', 'Y', 'Z'});
%! refuses(@() e.enable(3), 'the axis indexes are 0 to 2');

%!function runsOut(fn, identifier)
%!  try
%!    fn();
%!  catch failure
%!    assert(failure.identifier, identifier);
%!    return
%!  end
%!  error('the wait did not run out; expected %s', identifier);
%!endfunction

%!test  # one time-out rule: every wait takes ms from 0 or [], refuses the rest, and runs out
%! c = fresh();
%! held = program('CALLBACK 200');
%! dc = c.dataCollection({'DataCollectionClock'}, 2, 1000);
%! waits = {@(t) c.waitForMotionDone('X', 'Timeout', t);
%!          @(t) c.moveAbs('X', 1, 10, 'Wait', true, 'Timeout', t);
%!          @(t) c.cwCenter('X', 2, 'Y', 0, 1, 0, 10, 'Wait', true, 'Timeout', t);
%!          @(t) c.waitForProgram('Timeout', t);
%!          @(t) c.answerCallbacks({100, @(x) x}, 'Timeout', t);
%!          @(t) c.collect({'DataCollectionClock'}, 1, 5, 'Timeout', t);
%!          @(t) dc.wait('Timeout', t)};
%! bad = {-1, 1.5, NaN, Inf, -Inf, '100', [100 200], {100}, true, 1 + 2i, int8(-3)};
%! if exist('zelto_sim') == 3
%!   zelto_sim('clear_journal');
%! end
%! for w = 1:numel(waits)
%!   for b = 1:numel(bad)
%!     refuses(@() waits{w}(bad{b}), 'Timeout');
%!   end
%! end
%! if exist('zelto_sim') == 3
%!   assert(isempty(zelto_sim('commands')));
%! end
%! % No limit ([]) and 0 (look once) both return at once when nothing moves or runs.
%! c.waitForMotionDone('X', 'Timeout', []);
%! c.waitForMotionDone('X', 'Timeout', 0);
%! c.waitForProgram('Timeout', uint32(0));
%! % Each kind of wait running out, with its location of ProgramTimeout.
%! runOut = {@() c.moveAbs('X', 900, 10), @() c.waitForMotionDone('X', 'Timeout', 150), 'WaitMoveTimeout';
%!           @() [], @() c.moveAbs('X', -900, 10, 'Wait', true, 'Timeout', 0), 'WaitMoveTimeout';
%!           @() c.runProgram(held), @() c.waitForProgram('Timeout', 50), 'WaitDoneTimeout';
%!           @() c.runProgram(held), @() c.answerCallbacks({100, @(x) x}, 'Timeout', 50), 'WaitTimeout';
%!           @() dc.start(), @() dc.wait('Timeout', 1), 'WaitTimeout';
%!           @() [], @() c.collect({'DataCollectionClock'}, 10, 100000, 'Timeout', 20), 'WaitTimeout'};
%! for k = 1:rows(runOut)
%!   runOut{k, 1}();
%!   runsOut(runOut{k, 2}, ['Morvanel:Zelto:ProgramTimeout:' runOut{k, 3}]);
%!   % A time-out stops nothing: the motion, program or collection runs on.
%!   assert(c.status('AxisStatus', 'X').MoveDone == ~any(k == [1, 2]), sprintf('case %d', k));
%!   assert(zelto.internal.programRuns(c.Handle, c.Task), any(k == [3, 4]));
%!   assert(dc.status().Running, k == 5);
%!   c.abort('X');
%!   c.stopProgram();
%!   dc.stop();
%!   c.waitForMotionDone('X');
%! end
%! delete(held);

%!test  # arcs, free run and status words move and read as the controller has them
%! c = fresh();
%! c.cwCenter('X', 20, 'Y', 0, 10, 0, 100, 'Wait', true);  % half a circle around (10, 0)
%! assert([c.position('X'), c.position('Y')], [20, 0], 1e-9);
%! c.ccwRadius('X', 10, 'Y', 10, 10, 100, 'Wait', true);
%! assert([c.position('X'), c.position('Y')], [10, 10], 1e-9);
%! c.freeRun('Y', 50);
%! runsOut(@() c.waitForMotionDone('Y', 'Timeout', 100), ...
%!         'Morvanel:Zelto:ProgramTimeout:WaitMoveTimeout');
%! [s, word] = c.status('AxisStatus', 'Y');
%! assert(s.MoveDone, false);
%! assert(word, ZeltoStatusGetItem_internal(c.Handle, 1, zelto.internal.machine('StatusItem', 'AxisStatus'), 0));
%! c.freeRunStop('Y', 'Wait', true);
%! assert(c.status('AxisStatus', 'Y').MoveDone, true);
%! assert(c.status('DriveStatus', 'Y').Enabled, true);
%! c.disable('Y');
%! assert(c.status('DriveStatus', 'Y').Enabled, false);
%! [v, value] = c.status('PositionFeedback', 'X');
%! assert([v, value], [10, 10], 1e-9);
