classdef Controller < handle
% Controller  A connection to the controller, with named methods.
%
%   c = zelto.Controller() connects. c.close(), delete(c) or the last
%   reference going away disconnects; closing twice does nothing, and any
%   other method of a closed controller raises an error.
%
%   c = zelto.Controller('AxisNames', {'X', 'Y', ...}) names the axes as the
%   controller names them, index 0 first. Without it the simulated
%   controller's names are used: X Y Z U A B C D, then AX8, AX9, ...
%   c = zelto.Controller('Task', 2) sets c.Task.
%   c = zelto.Controller('Controller', 'unix:PATH') uses the controller
%   process zelto-simd listening there (or at '127.0.0.1:PORT'), as the
%   variable ZELTO_SIM_CONTROLLER does, from the session's first connection.
%
%   Axes are given by name ('X'), as a list of names ({'X', 'Y'} or 'X Y'),
%   or by the controller's axis index (0 for the first axis; [0 1] for two).
%   An unknown name is refused before anything is sent.
%
%   Methods that run on a task take the option 'Task', n; without it they
%   use c.Task (1 unless set).
%
%   Errors of the library keep the gateways' identifiers,
%   "Morvanel:Zelto:<Error>:<Location>"; inputs the toolbox refuses raise
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument", naming the
%   method and the input.
%
%   Every wait of the toolbox is made of calls of at most 100 ms each, so
%   Ctrl-C stops it and leaves the controller usable; home is the one
%   exception: the controller's HOME waits inside a single call.
%
%   Example
%     c = zelto.Controller();
%     c.enable('X');
%     c.moveAbs('X', 10, 5);        % to 10 at 5 units/s
%     c.waitForMotionDone('X');
%     c.position('X')               % 10
%
%   Methods:
%
%   See also zelto.DataCollection, Contents.

  properties
    % Task  The task the methods run on when no 'Task' option is given.
    Task = 1
  end

  properties (SetAccess = private)
    % Handle  The connection handle of the gateways ([] once closed).
    Handle = []
    % AxisNames  The names of the controller's axes, index 0 first.
    AxisNames = {}
  end

  properties (Constant, Hidden)
    % The longest piece of any wait: short enough for Ctrl-C to stop it.
    WaitSliceMs = 100
  end

  methods
    function obj = Controller(varargin)
      % Controller  Connects; see the class help.
      where = 'zelto.Controller';
      opts = zelto.internal.options(where, varargin, ...
                                    struct('AxisNames', {{}}, 'Task', 1, 'Controller', ''));
      task = zelto.internal.whole(opts.Task, 0, 7, where, 'Task');
      if ~ischar(opts.Controller) || size(opts.Controller, 1) > 1
        zelto.internal.refuse(where, 'Controller must be an address such as unix:PATH');
      elseif ~isempty(opts.Controller)
        setenv('ZELTO_SIM_CONTROLLER', opts.Controller);
      end
      names = opts.AxisNames;
      if ischar(names)
        names = strsplit(strtrim(names));
      end
      if ~iscellstr(names)
        zelto.internal.refuse(where, 'AxisNames must be a cell array of names');
      end
      obj.Handle = ZeltoConnect_internal();
      obj.Task = task;
      count = obj.axisCount();
      if isempty(names)
        names = zelto.Controller.defaultAxisNames(count);
      elseif numel(names) ~= count || numel(unique(names)) ~= count || any(cellfun(@isempty, names))
        obj.close();
        zelto.internal.refuse(where, ['AxisNames must give %d different names, one per ' ...
                                      'axis of the controller'], count);
      end
      obj.AxisNames = reshape(names, 1, []);
    end

    function delete(obj)
      % delete  Disconnects, once.
      try
        obj.close();
      catch
        % Releasing must not fail: the connection is forgotten either way.
      end
    end

    function close(obj)
      % close  Disconnects; closing a closed controller does nothing.
      if isempty(obj.Handle)
        return
      end
      handle = obj.Handle;
      obj.Handle = [];
      ZeltoDisconnect_internal(handle);
    end

    function open = isOpen(obj)
      % isOpen  True until the controller is closed.
      open = ~isempty(obj.Handle);
    end

    function set.Task(obj, task)
      obj.Task = zelto.internal.whole(task, 0, 7, 'zelto.Controller', 'Task');
    end

    function disp(obj)
      if obj.isOpen()
        fprintf('  zelto.Controller, axes %s, task %d\n', strjoin(obj.AxisNames, ' '), obj.Task);
      else
        fprintf('  zelto.Controller (closed)\n');
      end
    end

    % ---- Commands and motion ---------------------------------------------

    function value = execute(obj, line, varargin)
      % execute  Runs a command line on a task; its value, or [] when it hands back none.
      %
      %   c.execute('ENABLE X')
      %   value = c.execute('$return = 6 * 7')      % 42
      %   c.execute(line, 'Task', 2)
      %
      %   A value is asked for only when one is requested and the line is a
      %   "$return = <expression>" line, so any other line succeeds with [].
      where = 'zelto.Controller.execute';
      handle = obj.live(where);
      line = zelto.internal.text(line, where, 'line');
      task = obj.taskOption(where, varargin);
      value = [];
      if nargout > 0 && strncmp(strtrim(line), '$return', 7)
        value = ZeltoCommandExecute_internal(handle, task, line);
      else
        ZeltoCommandExecute_internal(handle, task, line);
      end
    end

    function enable(obj, axes, varargin)
      % enable  Enables axes.
      %
      %   c.enable('X'), c.enable({'X', 'Y'}), c.enable('X Y', 'Task', 2)
      obj.axisCommand('enable', 'ENABLE', axes, varargin);
    end

    function disable(obj, axes, varargin)
      % disable  Disables axes; their motion stops where it is.
      %
      %   c.disable('X Y')
      obj.axisCommand('disable', 'DISABLE', axes, varargin);
    end

    function home(obj, axes, varargin)
      % home  Homes axes (to 0 at the home speed); returns once they are homed.
      %
      %   c.home('X'), c.home('X Y', 'Task', 2)
      %
      %   The controller holds its HOME command until the axes are home. A
      %   home ended short raises the error of what ended it: an abort
      %   Morvanel:Zelto:CommandNotComplete:Location_0, a disable (or the
      %   servo loop turned off) Morvanel:Zelto:AxisNotEnabled:Location_0, a
      %   fault on the way Morvanel:Zelto:AxisFaultError:Location_0. It is one
      %   call, which Ctrl-C does not stop; for a home that it stops, start it
      %   with c.execute('HOMEASYNC X') and wait with c.waitForMotionDone('X').
      obj.axisCommand('home', 'HOME', axes, varargin);
    end

    function abort(obj, axes)
      % abort  Aborts the motion of axes: they ramp down and stop.
      %
      %   c.abort('X Y')
      where = 'zelto.Controller.abort';
      handle = obj.live(where);
      ZeltoMotionAbort_internal(handle, obj.axisMask(axes, where, 'axes'));
    end

    function moveAbs(obj, axis, position, speed, varargin)
      % moveAbs  Starts a move of one axis to a position at a speed (units/s).
      %
      %   c.moveAbs('X', 10, 5)
      %   c.moveAbs(0, 10, 5, 'Task', 2)     % axis index 0
      %
      %   Returns once the move has started: see waitForMotionDone.
      where = 'zelto.Controller.moveAbs';
      handle = obj.live(where);
      index = obj.axisIndex(axis, where, 'axis');
      position = zelto.internal.number(position, where, 'position');
      speed = zelto.internal.number(speed, where, 'speed');
      ZeltoMotionMoveAbs_internal(handle, obj.taskOption(where, varargin), index, position, speed);
    end

    function moveInc(obj, axis, distance, speed, varargin)
      % moveInc  Starts a move of one axis by a distance at a speed (units/s).
      %
      %   c.moveInc('X', -2.5, 5)
      where = 'zelto.Controller.moveInc';
      handle = obj.live(where);
      index = obj.axisIndex(axis, where, 'axis');
      distance = zelto.internal.number(distance, where, 'distance');
      speed = zelto.internal.number(speed, where, 'speed');
      line = sprintf('MOVEINC %s %s %s', obj.AxisNames{index + 1}, ...
                     zelto.internal.numberText(distance), zelto.internal.numberText(speed));
      ZeltoCommandExecute_internal(handle, obj.taskOption(where, varargin), line);
    end

    function linear(obj, axes, positions, feed, varargin)
      % linear  Starts a straight line of axes to positions at a feed rate (units/s).
      %
      %   c.linear({'X', 'Y'}, [10 20], 5)
      %   c.linear('Y X', [20 10], 5)        % the same line
      %
      %   positions gives one position per axis, in the order of axes.
      where = 'zelto.Controller.linear';
      handle = obj.live(where);
      indexes = obj.axisIndexes(axes, where, 'axes');
      if numel(unique(indexes)) ~= numel(indexes)
        zelto.internal.refuse(where, 'axes names an axis twice');
      end
      zelto.internal.check(positions, {'numeric'}, {'real', 'finite', 'vector', ...
                           'numel', numel(indexes)}, where, 'positions');
      feed = zelto.internal.number(feed, where, 'feed');
      task = obj.taskOption(where, varargin);
      % The gateway takes the positions lowest axis first.
      [indexes, order] = sort(indexes);
      positions = double(positions(order));
      ZeltoMotionLinearVelocity_internal(handle, task, zelto.Controller.mask(indexes), ...
                                         reshape(positions, 1, []), feed);
    end

    function timedOut = waitForMotionDone(obj, axes, varargin)
      % waitForMotionDone  Waits until the motion of axes is done; true when the time-out passed first.
      %
      %   c.waitForMotionDone('X Y')
      %   timedOut = c.waitForMotionDone('X', 'Timeout', 2000)
      %   c.waitForMotionDone('X', 'InPosition', true)
      %
      %   'Timeout' counts the controller's milliseconds, as the library's
      %   wait does (on the simulated controller's virtual clock they pass
      %   faster than real time); without it the wait lasts as long as the
      %   motion. The wait is made of waits of at most 100 ms: Ctrl-C stops it.
      where = 'zelto.Controller.waitForMotionDone';
      handle = obj.live(where);
      mask = obj.axisMask(axes, where, 'axes');
      opts = zelto.internal.options(where, varargin, struct('Timeout', Inf, 'InPosition', false));
      budget = opts.Timeout;
      if ~isequal(budget, Inf)
        budget = zelto.internal.whole(budget, 0, 2^32 - 1, where, 'Timeout');
      end
      zelto.internal.check(opts.InPosition, {'logical', 'numeric'}, {'scalar'}, where, 'InPosition');
      option = double(logical(opts.InPosition));
      while true
        piece = min(obj.WaitSliceMs, budget);
        timedOut = ZeltoMotionWaitForMotionDone_internal(handle, mask, option, piece);
        if ~timedOut
          return
        end
        budget = budget - piece;
        if budget <= 0
          return
        end
      end
    end

    function p = position(obj, axis)
      % position  The position feedback of one axis, units.
      %
      %   p = c.position('X')
      where = 'zelto.Controller.position';
      handle = obj.live(where);
      index = obj.axisIndex(axis, where, 'axis');
      item = zelto.internal.machine('StatusItem', 'PositionFeedback');
      p = ZeltoStatusGetItem_internal(handle, index, item, 0);
    end

    % ---- Status, variables, parameters -----------------------------------

    function v = status(obj, item, index)
      % status  One status item, by name or number, of an axis or a task.
      %
      %   v = c.status('VelocityCommand', 'X')
      %   v = c.status('TaskState', 1)        % index: the task of a task item
      %   v = c.status(2, 0)                  % item 2 of axis index 0
      %
      %   zelto.Controller.statusItems() lists the names.
      where = 'zelto.Controller.status';
      handle = obj.live(where);
      if nargin < 3
        index = 0;
      end
      number = zelto.Controller.itemNumber(item, where, 'item');
      if ischar(index) || iscell(index)
        index = obj.axisIndex(index, where, 'index');
      else
        index = zelto.internal.whole(index, 0, 65535, where, 'index');
      end
      v = ZeltoStatusGetItem_internal(handle, index, number, 0);
    end

    function v = getVariable(obj, name, varargin)
      % getVariable  A variable by name: a number, or text for a string variable.
      %
      %   v = c.getVariable('$global[3]')
      %   s = c.getVariable('$strglobal[0]')
      %   v = c.getVariable('$task[0]', 'Task', 2)
      where = 'zelto.Controller.getVariable';
      handle = obj.live(where);
      name = zelto.internal.text(name, where, 'name');
      task = obj.taskOption(where, varargin);
      if strncmp(regexprep(name, '^\$', ''), 'str', 3)
        v = ZeltoVariableGetValueStringByName_internal(handle, task, name, 512);
        return
      end
      try
        v = ZeltoVariableGetValueByName_internal(handle, task, name);
      catch failure
        % Only "this is a string variable" is answered by reading it as text.
        if ~strcmp(failure.identifier, 'Morvanel:Zelto:InvalidArgument:InvalidPtrType')
          rethrow(failure);
        end
        v = ZeltoVariableGetValueStringByName_internal(handle, task, name, 512);
      end
    end

    function setVariable(obj, name, value, varargin)
      % setVariable  Writes a variable by name: text to a string variable, a number to a number one.
      %
      %   c.setVariable('$global[3]', 2.5)
      %   c.setVariable('$strglobal[0]', 'ready')
      where = 'zelto.Controller.setVariable';
      handle = obj.live(where);
      name = zelto.internal.text(name, where, 'name');
      task = obj.taskOption(where, varargin);
      if ischar(value) || isa(value, 'string')
        value = zelto.internal.text(value, where, 'value');
        ZeltoVariableSetValueStringByName_internal(handle, task, name, value);
      else
        value = zelto.internal.number(value, where, 'value');
        ZeltoVariableSetValueByName_internal(handle, task, name, value);
      end
    end

    function v = getParameter(obj, type, number, index)
      % getParameter  A numeric parameter by type, number and index.
      %
      %   v = c.getParameter('Axis', 'DefaultSpeed', 'X')
      %   v = c.getParameter('Controller', 'GlobalDoubles')
      %   v = c.getParameter(1, 0, 2)       % task parameter 0 of task 2
      %
      %   type: 'Axis', 'Task', 'Controller' or its number; number: the
      %   parameter's name in that type or its number; index: the axis (name
      %   or index) or the task, 0 when left out. A text parameter is read
      %   with getParameterText.
      where = 'zelto.Controller.getParameter';
      if nargin < 4
        index = 0;
      end
      [handle, identifier, index] = obj.parameter(where, type, number, index);
      v = ZeltoParameterGetValue_internal(handle, identifier, index);
    end

    function text = getParameterText(obj, type, number, index)
      % getParameterText  A text parameter by type, number and index.
      %
      %   name = c.getParameterText('Axis', 'UnitsName', 'X')     % 'mm'
      %
      %   Any text the controller holds is read whole: it refuses to take a
      %   text longer than it can hand back.
      where = 'zelto.Controller.getParameterText';
      if nargin < 4
        index = 0;
      end
      [handle, identifier, index] = obj.parameter(where, type, number, index);
      text = ZeltoParameterGetValueString_internal(handle, identifier, index, ...
                                                   zelto.internal.machine('ParameterTextSize'));
    end

    function setParameter(obj, type, number, index, value)
      % setParameter  Writes a parameter: text to a text parameter, a number to a numeric one.
      %
      %   c.setParameter('Axis', 'DefaultSpeed', 'X', 25)
      %   c.setParameter('Controller', 'ControllerName', 0, 'Bench')
      where = 'zelto.Controller.setParameter';
      [handle, identifier, index] = obj.parameter(where, type, number, index);
      if ischar(value) || isa(value, 'string')
        value = zelto.internal.text(value, where, 'value');
        ZeltoParameterSetValueString_internal(handle, identifier, index, value);
      else
        value = zelto.internal.number(value, where, 'value');
        ZeltoParameterSetValue_internal(handle, identifier, index, value);
      end
    end

    % ---- Programs ----------------------------------------------------------

    function loadProgram(obj, file, varargin)
      % loadProgram  Loads a program file onto a task, ready to run.
      %
      %   c.loadProgram('pattern.pgm')
      %   r = c.buildResults()      % what the build said, after a failure too
      where = 'zelto.Controller.loadProgram';
      handle = obj.live(where);
      file = zelto.internal.text(file, where, 'file');
      ZeltoProgramLoad_internal(handle, obj.taskOption(where, varargin), file);
    end

    function runProgram(obj, file, varargin)
      % runProgram  Runs a program file on a task; returns once it has started.
      %
      %   c.runProgram('pattern.pgm'); c.waitForProgram();
      where = 'zelto.Controller.runProgram';
      handle = obj.live(where);
      file = zelto.internal.text(file, where, 'file');
      ZeltoProgramRun_internal(handle, obj.taskOption(where, varargin), file);
    end

    function stopProgram(obj, varargin)
      % stopProgram  Stops the program of a task.
      %
      %   c.stopProgram(), c.stopProgram('Task', 2)
      where = 'zelto.Controller.stopProgram';
      handle = obj.live(where);
      ZeltoProgramStop_internal(handle, obj.taskOption(where, varargin));
    end

    function s = taskState(obj, varargin)
      % taskState  The state of a task: a struct with Name (the controller's text) and Value.
      %
      %   s = c.taskState()      % s.Name 'Program Complete', s.Value 7
      %
      %   zelto.Controller.taskStates() lists the values by name.
      where = 'zelto.Controller.taskState';
      handle = obj.live(where);
      task = obj.taskOption(where, varargin);
      value = double(ZeltoProgramGetTaskState_internal(handle, task));
      s = struct('Name', ZeltoProgramGetTaskStateString_internal(handle, task, 512), ...
                 'Value', value);
    end

    function e = taskError(obj, varargin)
      % taskError  The error a task holds, or [] for none: a struct that error() raises.
      %
      %   e = c.taskError();
      %   if ~isempty(e), disp(e.identifier), error(e), end
      %
      %   Fields: identifier (the one a gateway raises for that error value),
      %   message, Code and Location.
      where = 'zelto.Controller.taskError';
      handle = obj.live(where);
      task = obj.taskOption(where, varargin);
      items = zelto.internal.machine('StatusItem');
      code = ZeltoStatusGetItem_internal(handle, task, items.TaskErrorCode, 0);
      e = [];
      if code == 0
        return
      end
      location = ZeltoStatusGetItem_internal(handle, task, items.TaskErrorLocation, 0);
      id = zelto.internal.errorIdentifier(code, location);
      message = sprintf('Task %d holds error %d/%d (%s).', task, code, location, ...
                        regexprep(id, '^Morvanel:Zelto:', ''));
      e = struct('identifier', id, 'message', message, 'Code', code, 'Location', location);
    end

    function s = waitForProgram(obj, varargin)
      % waitForProgram  Waits while a task's program runs; the state it reached (as taskState).
      %
      %   s = c.waitForProgram()
      %   s = c.waitForProgram('Timeout', 5000, 'Task', 2)    % ms of this computer's clock
      %
      %   The program's motion runs on meanwhile (on the simulated
      %   controller's virtual clock too), in waits of at most 100 ms.
      where = 'zelto.Controller.waitForProgram';
      handle = obj.live(where);
      opts = zelto.internal.options(where, varargin, struct('Timeout', Inf, 'Task', obj.Task));
      task = zelto.internal.whole(opts.Task, 0, 7, where, 'Task');
      limit = opts.Timeout;
      if ~isequal(limit, Inf)
        limit = zelto.internal.number(limit, where, 'Timeout');
      end
      started = tic();
      everything = zelto.Controller.mask(0:numel(obj.AxisNames) - 1);
      while obj.programRuns(handle, task) && toc(started) * 1000 < limit
        if ~ZeltoMotionWaitForMotionDone_internal(handle, everything, 0, 20)
          pause(0.002);  % nothing moves: the program waits on something else
        end
      end
      s = obj.taskState('Task', task);
    end

    function r = buildResults(obj)
      % buildResults  The messages of the last program build: a struct array.
      %
      %   r = c.buildResults();   % fields FilePath, LineNumber, Kind (0 info,
      %                           % 1 warning, 2 error) and Message
      where = 'zelto.Controller.buildResults';
      r = ZeltoGetLastBuildResults_internal(obj.live(where));
    end

    % ---- Data collection ---------------------------------------------------

    function [data, t] = collect(obj, signals, periodMs, samples)
      % collect  Collects signals every periodMs for samples samples: data samples-by-signals, t in s.
      %
      %   [data, t] = c.collect({'PositionCommand', 'X'; 'PositionCommand', 'Y'}, 10, 200);
      %   plot(t, data)
      %
      %   signals: an n-by-2 array of (item, index), a cell array of item
      %   names (index 0), or an n-by-2 cell array of item (name or number)
      %   and index (axis name or number). t(k) is the time of sample k from
      %   the start, in seconds. Returns when every sample is in; the wait
      %   can be stopped with Ctrl-C, which stops the collection.
      collection = zelto.DataCollection(obj, signals, periodMs, samples);
      collection.start();
      collection.wait();
      [data, t] = collection.retrieve();
    end

    function collection = dataCollection(obj, signals, periodMs, samples)
      % dataCollection  A zelto.DataCollection of signals, not started.
      %
      %   dc = c.dataCollection({'PositionFeedback', 'X'}, 10, 500);
      %   dc.start(); ...; [data, t] = dc.retrieve(); delete(dc);
      collection = zelto.DataCollection(obj, signals, periodMs, samples);
    end

    % ---- Callbacks ---------------------------------------------------------

    function [answered, timedOut] = answerCallbacks(obj, handlers, varargin)
      % answerCallbacks  Answers the callbacks a task's program raises until it ends.
      %
      %   c.runProgram('ask.pgm');
      %   n = c.answerCallbacks({100, @(question) 12.5; 101, @(text) disp(text)});
      %   [n, timedOut] = c.answerCallbacks(handlers, 'Timeout', 5000, 'Task', 2);
      %
      %   handlers: an n-by-2 cell array of callback number and function
      %   handle, or a containers.Map from number to function handle. Each
      %   callback's function is called with the callback's arguments
      %   (numbers and char rows); what it returns is the answer: a number,
      %   text, or nothing (or []). A function that raises an error, or
      %   returns anything else, is answered with a failure (CallbackException)
      %   and the serving goes on, with a warning. Returns when the program
      %   of the task no longer runs, or after 'Timeout' ms of this
      %   computer's clock (timedOut true); answered counts the callbacks.
      %   Waits are of at most 100 ms, so Ctrl-C stops the serving and leaves
      %   no registration behind.
      where = 'zelto.Controller.answerCallbacks';
      handle = obj.live(where);
      [numbers, functions] = zelto.Controller.handlerTable(handlers, where);
      opts = zelto.internal.options(where, varargin, struct('Timeout', Inf, 'Task', obj.Task));
      task = zelto.internal.whole(opts.Task, 0, 7, where, 'Task');
      limit = opts.Timeout;
      if ~isequal(limit, Inf)
        limit = zelto.internal.number(limit, where, 'Timeout');
      end
      for k = 1:numel(numbers)
        try
          ZeltoCallbackRegistrationAdd_internal(handle, task, numbers(k));
        catch failure
          zelto.Controller.unregister(handle, task, numbers(1:k - 1));
          rethrow(failure);
        end
      end
      % Withdrawn however the serving ends: returning, an error or Ctrl-C.
      cleanup = onCleanup(@() zelto.Controller.unregister(handle, task, numbers)); %#ok<NASGU>
      answered = 0;
      timedOut = false;
      started = tic();
      held = zelto.internal.machine('TaskStatus0', 'CallbackHoldActive');
      status0 = zelto.internal.machine('StatusItem', 'TaskStatus0');
      everything = zelto.Controller.mask(0:numel(obj.AxisNames) - 1);
      % A callback is taken only once the task holds one, so that no wait
      % of the library ends in an error: an error raised by a module that
      % Ctrl-C interrupted would hide the interrupt from Octave.
      while obj.programRuns(handle, task)
        if toc(started) * 1000 >= limit
          timedOut = true;
          return
        end
        if ~bitand(ZeltoStatusGetItem_internal(handle, task, status0, 0), held)
          % Moving axes let the controller's time run on (on the virtual
          % clock too); with nothing moving, a short pause.
          if ~ZeltoMotionWaitForMotionDone_internal(handle, everything, 0, 10)
            pause(0.002);
          end
          continue
        end
        try
          [raisedTask, number] = ZeltoCallbackWait_internal(handle, 0);
        catch failure
          if ~strcmp(failure.identifier, 'Morvanel:Zelto:LibraryCallbackError:CallbackNotFound')
            rethrow(failure);
          end
          pause(0.01);  % a callback of a number nobody here serves
          continue
        end
        k = find(numbers == double(number), 1);
        if isempty(k)
          zelto.Controller.answer(handle, raisedTask, number, []);
        else
          zelto.Controller.answer(handle, raisedTask, number, functions{k});
        end
        answered = answered + 1;
      end
    end
  end

  methods (Static)
    function names = statusItems()
      % statusItems  The names of the status items (and data collection signals).
      names = fieldnames(zelto.internal.machine('StatusItem'));
    end

    function names = taskStates()
      % taskStates  A struct of the task states' values by name.
      names = zelto.internal.machine('TaskState');
    end
  end

  methods (Access = private)
    function handle = live(obj, where)
      if isempty(obj.Handle)
        zelto.internal.refuse(where, 'the controller is closed');
      end
      handle = obj.Handle;
    end

    function task = taskOption(obj, where, args)
      if isempty(args)
        task = obj.Task;
        return
      end
      opts = zelto.internal.options(where, args, struct('Task', obj.Task));
      task = zelto.internal.whole(opts.Task, 0, 7, where, 'Task');
    end

    function [handle, identifier, index] = parameter(obj, where, type, number, index)
      % A parameter's identifier (type * 2^24 + number) and index, from names or numbers.
      handle = obj.live(where);
      [type, typeName] = zelto.Controller.named(type, zelto.internal.machine('ParameterType'), ...
                                               127, where, 'type');
      if isempty(typeName)
        names = struct();
      else
        names = zelto.internal.machine([typeName 'Parameter']);
      end
      number = zelto.Controller.named(number, names, 2^24 - 1, where, 'number');
      if ischar(index) || iscell(index)
        index = obj.axisIndex(index, where, 'index');
      else
        index = zelto.internal.whole(index, 0, 2^32 - 1, where, 'index');
      end
      identifier = type * 2^24 + number;
    end

    function count = axisCount(obj)
      % The controller refuses a status item of an axis it does not have.
      count = 0;
      while count < 32
        try
          ZeltoStatusGetItem_internal(obj.Handle, count, ...
                                      zelto.internal.machine('StatusItem', 'PositionFeedback'), 0);
        catch
          break
        end
        count = count + 1;
      end
    end

    function axisCommand(obj, method, keyword, axes, args)
      where = ['zelto.Controller.' method];
      handle = obj.live(where);
      indexes = unique(obj.axisIndexes(axes, where, 'axes'));
      line = [keyword ' ' strjoin(obj.AxisNames(indexes + 1), ' ')];
      ZeltoCommandExecute_internal(handle, obj.taskOption(where, args), line);
    end

  end

  % Also used by zelto.DataCollection, which names its signals' axes the same way.
  methods (Hidden)
    function index = axisIndex(obj, axis, where, name)
      % One name is the common case: looked up without splitting a list.
      if ischar(axis) && isrow(axis)
        index = find(strcmp(obj.AxisNames, axis), 1) - 1;
        if ~isempty(index)
          return
        end
      end
      indexes = obj.axisIndexes(axis, where, name);
      if numel(indexes) ~= 1
        zelto.internal.refuse(where, '%s must name one axis; it names %d', name, numel(indexes));
      end
      index = indexes;
    end

  end

  methods (Access = private)
    function indexes = axisIndexes(obj, axes, where, name)
      if isa(axes, 'string')
        axes = cellstr(axes);
      end
      if ischar(axes)
        axes = regexp(axes, '[^\s,]+', 'match');
      end
      if iscell(axes)
        if ~iscellstr(axes)
          zelto.internal.refuse(where, '%s must be axis names or indexes', name);
        end
        indexes = zeros(1, numel(axes));
        for k = 1:numel(axes)
          found = find(strcmp(obj.AxisNames, axes{k}), 1);
          if isempty(found)
            zelto.internal.refuse(where, 'axis ''%s'' is not an axis of this controller (%s)', ...
                                  axes{k}, strjoin(obj.AxisNames, ' '));
          end
          indexes(k) = found - 1;
        end
      elseif isnumeric(axes) && isreal(axes) && ~isempty(axes) && isvector(axes) ...
             && all(axes == fix(axes))
        last = numel(obj.AxisNames) - 1;
        if any(axes < 0 | axes > last)
          zelto.internal.refuse(where, '%s: the axis indexes are 0 to %d', name, last);
        end
        indexes = double(reshape(axes, 1, []));
      else
        zelto.internal.refuse(where, '%s must be axis names or indexes', name);
      end
      if isempty(indexes)
        zelto.internal.refuse(where, '%s names no axis', name);
      end
    end

    function mask = axisMask(obj, axes, where, name)
      mask = zelto.Controller.mask(unique(obj.axisIndexes(axes, where, name)));
    end

    function runs = programRuns(obj, handle, task) %#ok<INUSL>
      states = zelto.internal.machine('TaskState');
      state = double(ZeltoProgramGetTaskState_internal(handle, task));
      runs = any(state == [states.ProgramRunning, states.ProgramFeedheld, states.ProgramPaused]);
    end
  end

  methods (Static, Hidden)
    function number = itemNumber(item, where, name)
      % A status item by name or number (zelto.DataCollection's signals too).
      [number, ~] = zelto.Controller.named(item, zelto.internal.machine('StatusItem'), 65535, ...
                                          where, name);
    end
  end

  methods (Static, Access = private)
    function names = defaultAxisNames(count)
      first = {'X', 'Y', 'Z', 'U', 'A', 'B', 'C', 'D'};
      names = cell(1, count);
      for k = 1:count
        if k <= numel(first)
          names{k} = first{k};
        else
          names{k} = sprintf('AX%d', k - 1);
        end
      end
    end

    function m = mask(indexes)
      m = uint32(sum(bitshift(uint32(1), indexes)));
    end


    function [number, label] = named(value, table, high, where, name)
      % A name of table (a struct of numbers by name) or a whole number up to high.
      if ischar(value) || isa(value, 'string')
        label = char(value);
        if ~isfield(table, label)
          zelto.internal.refuse(where, '%s ''%s'' is not one of: %s', name, label, ...
                                strjoin(fieldnames(table)', ' '));
        end
        number = table.(label);
      else
        number = zelto.internal.whole(value, 0, high, where, name);
        names = fieldnames(table);
        values = cellfun(@(field) table.(field), names);
        label = names(values == number);
        if isempty(label)
          label = '';
        else
          label = label{1};
        end
      end
    end

    function [numbers, functions] = handlerTable(handlers, where)
      if isa(handlers, 'containers.Map')
        numbers = cell2mat(keys(handlers));
        functions = values(handlers);
      elseif iscell(handlers) && size(handlers, 2) == 2 && ~isempty(handlers)
        numbers = handlers(:, 1)';
        functions = handlers(:, 2)';
        if ~all(cellfun(@(n) isnumeric(n) && isscalar(n), numbers))
          zelto.internal.refuse(where, 'handlers: each callback number is one number');
        end
        numbers = cell2mat(numbers);
      else
        zelto.internal.refuse(where, ['handlers must be an n-by-2 cell array of callback ' ...
                                      'number and function handle, or a containers.Map']);
      end
      for k = 1:numel(numbers)
        zelto.internal.whole(numbers(k), 0, 2^32 - 1, where, 'a callback number');
        if ~isa(functions{k}, 'function_handle')
          zelto.internal.refuse(where, 'handlers: callback %d has no function handle', numbers(k));
        end
      end
      if numel(unique(numbers)) ~= numel(numbers)
        zelto.internal.refuse(where, 'handlers: a callback number is given twice');
      end
      numbers = double(reshape(numbers, 1, []));
    end

    function answer(handle, task, number, fn)
      % Calls fn with the callback's arguments and replies with what it returns.
      none = struct('Code', 0, 'Location', 0);
      try
        if isempty(fn)
          error('Morvanel:Zelto:CallbackUnanswered', 'no function answers callback %d', number);
        end
        count = ZeltoCallbackArgsGetCount_internal(handle, task);
        args = cell(1, count);
        for k = 1:count
          if ZeltoCallbackArgsGetType_internal(handle, task, k - 1) == 3
            args{k} = ZeltoCallbackArgsGetString_internal(handle, task, k - 1, 512);
          else
            args{k} = ZeltoCallbackArgsGetDouble_internal(handle, task, k - 1);
          end
        end
        value = zelto.Controller.callForValue(fn, args);
        if isempty(value) && ~ischar(value)
          ZeltoCallbackReturnVoid_internal(handle, task, none, 0, 0);
        elseif ischar(value) || (isa(value, 'string') && isscalar(value))
          ZeltoCallbackReturnString_internal(handle, task, char(value), none, 0, 0);
        elseif (isnumeric(value) || islogical(value)) && isscalar(value) && isreal(value)
          ZeltoCallbackReturnDouble_internal(handle, task, double(value), none, 0, 0);
        else
          error('Morvanel:Zelto:CallbackUnanswered', ['the function of callback %d returned ' ...
                'a %s; it returns a number, text or nothing'], number, class(value));
        end
      catch failure
        warning('Morvanel:Zelto:CallbackFailed', ...
                'callback %d on task %d failed and was answered with an error: %s', ...
                number, task, failure.message);
        % CallbackException, location 0: the program's callback fails.
        failed = struct('Code', zelto.internal.machine('ErrorCode', 'CallbackException'), ...
                        'Location', 0);
        ZeltoCallbackReturnVoid_internal(handle, task, failed, 0, 0);
      end
    end

    function value = callForValue(fn, args)
      % fn's value, or [] when fn gives none: a function without outputs,
      % or an anonymous function around one, refuses to be asked for a value
      % before its body runs, and is then called without asking.
      value = [];
      if nargout(fn) == 0
        fn(args{:});
        return
      end
      try
        value = fn(args{:});
      catch failure
        if ~any(strcmp(failure.identifier, {'Octave:invalid-fun-call', 'MATLAB:TooManyOutputs', ...
                                            'MATLAB:maxlhs'})) ...
           || isempty(strfind(lower(failure.message), 'output'))
          rethrow(failure);
        end
        fn(args{:});
      end
    end

    function unregister(handle, task, numbers)
      for number = numbers
        try
          ZeltoCallbackRegistrationRemove_internal(handle, task, number);
        catch
          % The connection may be gone already; nothing is left to withdraw then.
        end
      end
    end
  end
end
