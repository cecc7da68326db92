classdef Controller < handle
% Controller  A connection to the controller, with named methods.
%
%   c = zelto.Controller() connects. c.close(), delete(c) or the last
%   reference going away disconnects; closing twice does nothing, and any
%   other method of a closed controller raises an error.
%
%   c = zelto.Controller('Task', 2) sets c.Task.
%   c = zelto.Controller('Controller', 'unix:PATH') uses the controller
%   process zelto-simd listening there (or at '127.0.0.1:PORT'), as the
%   variable ZELTO_SIM_CONTROLLER does, from the session's first connection.
%
%   Axes are given by name ('X'), as a list of names ({'X', 'Y'} or 'X Y'),
%   or by the controller's axis index (0 for the first axis; [0 1] for two).
%   The names and their number are the controller's (c.AxisNames), asked of
%   it when connecting and again when a name is not among them; an unknown
%   name is refused before anything is sent. Every method calls the gateway
%   of the library function that does its job; none writes command text.
%
%   Methods that run on a task take the option 'Task', n; without it they
%   use c.Task (1 unless set). Moves take 'Wait', true to return once their
%   motion is done (with 'Timeout' and 'StopOnInterrupt' as waitForMotionDone
%   takes them).
%
%   Errors of the library keep the gateways' identifiers,
%   "Morvanel:Zelto:<Error>:<Location>"; inputs the toolbox refuses raise
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument", naming the
%   method and the input. The identifiers are ErrorTags'.
%
%   Every wait (waitForMotionDone, a move's 'Wait', waitForProgram,
%   answerCallbacks, collect and zelto.DataCollection's wait) takes
%   'Timeout', a whole number of milliseconds from 0, or [] (the default)
%   for no limit; a wait that runs out raises ProgramTimeout:
%   "Morvanel:Zelto:ProgramTimeout:WaitMoveTimeout" for motion,
%   ":WaitDoneTimeout" for a program, ":WaitTimeout" for the others.
%   Each wait is made of calls of at most 100 ms, so Ctrl-C stops it and
%   leaves the controller usable; a wait for motion or for a program stops
%   that motion (abort) or program first, unless 'StopOnInterrupt', false
%   was given. home is the one exception: the controller's HOME waits
%   inside a single call.
%
%   Status words (AxisStatus, DriveStatus, AxisFault, TaskStatus0) come back
%   from status as structs of logical fields named after their bits.
%
%   Example
%     c = zelto.Controller();
%     c.enable('X');
%     c.moveAbs('X', 10, 5, 'Wait', true);   % to 10 at 5 units/s, then done
%     c.position('X')                        % 10
%     c.status('AxisStatus', 'X').MoveDone   % true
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
    % AxisNames  The names of the controller's axes, index 0 first, as it gave them.
    AxisNames = {}
  end

  properties (SetAccess = private, Hidden)
    % The same names, each followed by a space: what the motion methods' fast
    % path (ZeltoToolboxCall_internal) looks a name up in, without a cell.
    AxisList = ''
  end

  properties (Constant, Hidden)
    % The longest piece of any wait: short enough for Ctrl-C to stop it.
    WaitSliceMs = 100
  end

  methods
    function obj = Controller(varargin)
      % Controller  Connects; see the class help.
      where = 'zelto.Controller';
      opts = zelto.internal.options(where, varargin, struct('Task', 1, 'Controller', ''));
      task = zelto.internal.task(opts.Task, where, 'Task');
      if ~ischar(opts.Controller) || size(opts.Controller, 1) > 1
        zelto.internal.refuse(where, 'Controller must be an address such as unix:PATH');
      elseif ~isempty(opts.Controller)
        setenv('ZELTO_SIM_CONTROLLER', opts.Controller);
      end
      obj.Handle = ZeltoConnect_internal();
      obj.Task = task;
      try
        obj.readAxisNames();
      catch failure
        obj.close();
        rethrow(failure);
      end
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
      obj.Task = zelto.internal.task(task, 'zelto.Controller', 'Task');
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
      if ZeltoToolboxCall_internal(obj, 'enable', axes, varargin{:})
        return  % the common forms, checked and called in C
      end
      where = 'zelto.Controller.enable';
      handle = obj.live(where);
      mask = obj.axisMask(axes, where, 'axes');
      ZeltoMotionEnable_internal(handle, obj.taskOption(where, varargin), mask);
    end

    function disable(obj, axes, varargin)
      % disable  Disables axes; their motion stops where it is.
      %
      %   c.disable('X Y')
      if ZeltoToolboxCall_internal(obj, 'disable', axes, varargin{:})
        return  % the common forms, checked and called in C
      end
      where = 'zelto.Controller.disable';
      handle = obj.live(where);
      mask = obj.axisMask(axes, where, 'axes');
      ZeltoMotionDisable_internal(handle, obj.taskOption(where, varargin), mask);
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
      if ZeltoToolboxCall_internal(obj, 'home', axes, varargin{:})
        return  % the common forms, checked and called in C
      end
      where = 'zelto.Controller.home';
      handle = obj.live(where);
      mask = obj.axisMask(axes, where, 'axes');
      ZeltoMotionHome_internal(handle, obj.taskOption(where, varargin), mask);
    end

    function abort(obj, axes)
      % abort  Aborts the motion of axes: they ramp down and stop.
      %
      %   c.abort('X Y')
      if ZeltoToolboxCall_internal(obj, 'abort', axes)
        return  % the common forms, checked and called in C
      end
      where = 'zelto.Controller.abort';
      handle = obj.live(where);
      ZeltoMotionAbort_internal(handle, obj.axisMask(axes, where, 'axes'));
    end

    function moveAbs(obj, axis, position, speed, varargin)
      % moveAbs  Starts a move of one axis to a position at a speed (units/s).
      %
      %   c.moveAbs('X', 10, 5)
      %   c.moveAbs(0, 10, 5, 'Task', 2)     % axis index 0
      %   c.moveAbs('X', 10, 5, 'Wait', true, 'Timeout', 5000)
      %
      %   Returns once the move has started, or with 'Wait', true once it is
      %   done (see waitForMotionDone for 'Timeout' and 'StopOnInterrupt').
      if ZeltoToolboxCall_internal(obj, 'moveAbs', axis, position, speed, varargin{:})
        return  % the common forms, checked and called in C
      end
      where = 'zelto.Controller.moveAbs';
      handle = obj.live(where);
      index = obj.axisIndex(axis, where, 'axis');
      position = zelto.internal.number(position, where, 'position');
      speed = zelto.internal.number(speed, where, 'speed');
      if isempty(varargin)
        ZeltoMotionMoveAbs_internal(handle, obj.Task, index, position, speed);
        return
      end
      opts = obj.moveOptions(where, varargin);
      ZeltoMotionMoveAbs_internal(handle, opts.Task, index, position, speed);
      obj.afterMove(handle, opts, index, where);
    end

    function moveInc(obj, axis, distance, speed, varargin)
      % moveInc  Starts a move of one axis by a distance at a speed (units/s).
      %
      %   c.moveInc('X', -2.5, 5)
      %   c.moveInc('X', -2.5, 5, 'Wait', true)
      if ZeltoToolboxCall_internal(obj, 'moveInc', axis, distance, speed, varargin{:})
        return  % the common forms, checked and called in C
      end
      where = 'zelto.Controller.moveInc';
      handle = obj.live(where);
      index = obj.axisIndex(axis, where, 'axis');
      distance = zelto.internal.number(distance, where, 'distance');
      speed = zelto.internal.number(speed, where, 'speed');
      opts = obj.moveOptions(where, varargin);
      ZeltoMotionMoveInc_internal(handle, opts.Task, index, distance, speed);
      obj.afterMove(handle, opts, index, where);
    end

    function freeRun(obj, axis, speed, varargin)
      % freeRun  Runs one axis at a speed (units/s, its sign the direction) until freeRunStop.
      %
      %   c.freeRun('X', 5), c.freeRun('X', -5, 'Task', 2)
      if ZeltoToolboxCall_internal(obj, 'freeRun', axis, speed, varargin{:})
        return  % the common forms, checked and called in C
      end
      where = 'zelto.Controller.freeRun';
      handle = obj.live(where);
      index = obj.axisIndex(axis, where, 'axis');
      speed = zelto.internal.number(speed, where, 'speed');
      ZeltoMotionFreeRun_internal(handle, obj.taskOption(where, varargin), index, speed);
    end

    function freeRunStop(obj, axis, varargin)
      % freeRunStop  Stops a free-running axis: it ramps down.
      %
      %   c.freeRunStop('X'), c.freeRunStop('X', 'Wait', true)
      if ZeltoToolboxCall_internal(obj, 'freeRunStop', axis, varargin{:})
        return  % the common forms, checked and called in C
      end
      where = 'zelto.Controller.freeRunStop';
      handle = obj.live(where);
      index = obj.axisIndex(axis, where, 'axis');
      opts = obj.moveOptions(where, varargin);
      ZeltoMotionFreeRunStop_internal(handle, opts.Task, index);
      obj.afterMove(handle, opts, index, where);
    end

    function linear(obj, axes, positions, feed, varargin)
      % linear  Starts a straight line of axes to positions at a feed rate (units/s).
      %
      %   c.linear({'X', 'Y'}, [10 20], 5)
      %   c.linear('Y X', [20 10], 5)        % the same line
      %
      %   positions gives one position per axis, in the order of axes.
      %   'Wait', true returns once the line is done.
      where = 'zelto.Controller.linear';
      handle = obj.live(where);
      indexes = obj.axisIndexes(axes, where, 'axes');
      if numel(unique(indexes)) ~= numel(indexes)
        zelto.internal.refuse(where, 'axes names an axis twice');
      end
      zelto.internal.check(positions, {'numeric'}, {'real', 'finite', 'vector', ...
                           'numel', numel(indexes)}, where, 'positions');
      feed = zelto.internal.number(feed, where, 'feed');
      opts = obj.moveOptions(where, varargin);
      % The gateway takes the positions lowest axis first.
      [indexes, order] = sort(indexes);
      positions = double(positions(order));
      ZeltoMotionLinearVelocity_internal(handle, opts.Task, zelto.Controller.mask(indexes), ...
                                         reshape(positions, 1, []), feed);
      obj.afterMove(handle, opts, indexes, where);
    end

    function cwRadius(obj, axis1, end1, axis2, end2, radius, feed, varargin)
      % cwRadius  Starts a clockwise arc of two axes to (end1, end2) with a radius, at a feed rate.
      %
      %   c.cwRadius('X', 10, 'Y', 10, 10, 5)      % a quarter circle, 5 units/s
      %   c.cwRadius('X', 10, 'Y', 10, 10, 5, 'Wait', true)
      obj.arc('cwRadius', @ZeltoMotionCWAxisRadius_internal, axis1, end1, axis2, end2, ...
              {radius}, {'radius'}, feed, varargin);
    end

    function ccwRadius(obj, axis1, end1, axis2, end2, radius, feed, varargin)
      % ccwRadius  Starts a counterclockwise arc of two axes to (end1, end2) with a radius, at a feed rate.
      %
      %   c.ccwRadius('X', 10, 'Y', 10, 10, 5)
      obj.arc('ccwRadius', @ZeltoMotionCCWAxisRadius_internal, axis1, end1, axis2, end2, ...
              {radius}, {'radius'}, feed, varargin);
    end

    function cwCenter(obj, axis1, end1, axis2, end2, centerI, centerJ, feed, varargin)
      % cwCenter  Starts a clockwise arc of two axes to (end1, end2) around a centre, at a feed rate.
      %
      %   c.cwCenter('X', 20, 'Y', 0, 10, 0, 5)   % a half circle around (10, 0) from (0, 0)
      %
      %   centerI and centerJ are the centre's offsets from the start point
      %   along axis1 and axis2.
      obj.arc('cwCenter', @ZeltoMotionCWAxisCenter_internal, axis1, end1, axis2, end2, ...
              {centerI, centerJ}, {'centerI', 'centerJ'}, feed, varargin);
    end

    function ccwCenter(obj, axis1, end1, axis2, end2, centerI, centerJ, feed, varargin)
      % ccwCenter  Starts a counterclockwise arc of two axes to (end1, end2) around a centre, at a feed rate.
      %
      %   c.ccwCenter('X', 20, 'Y', 0, 10, 0, 5)
      obj.arc('ccwCenter', @ZeltoMotionCCWAxisCenter_internal, axis1, end1, axis2, end2, ...
              {centerI, centerJ}, {'centerI', 'centerJ'}, feed, varargin);
    end

    function waitForMotionDone(obj, axes, varargin)
      % waitForMotionDone  Waits until the motion of axes is done.
      %
      %   c.waitForMotionDone('X Y')
      %   c.waitForMotionDone('X', 'Timeout', 2000)
      %   c.waitForMotionDone('X', 'InPosition', true)
      %   c.waitForMotionDone('X', 'StopOnInterrupt', false)
      %
      %   'Timeout' counts the controller's milliseconds, as the library's
      %   wait does (on the simulated controller's virtual clock they pass
      %   faster than real time): a whole number from 0, or [] (the default)
      %   for as long as the motion lasts. A wait that runs out raises
      %   Morvanel:Zelto:ProgramTimeout:WaitMoveTimeout. The wait is made of
      %   waits of at most 100 ms: Ctrl-C stops it, and aborts the motion of
      %   axes first unless 'StopOnInterrupt' is false.
      where = 'zelto.Controller.waitForMotionDone';
      handle = obj.live(where);
      indexes = unique(obj.axisIndexes(axes, where, 'axes'));
      opts = zelto.internal.options(where, varargin, struct('Timeout', [], 'InPosition', false, ...
                                                           'StopOnInterrupt', true));
      limit = zelto.internal.timeout(opts.Timeout, where, 'Timeout');
      inPosition = zelto.Controller.flag(opts.InPosition, where, 'InPosition');
      stop = zelto.Controller.flag(opts.StopOnInterrupt, where, 'StopOnInterrupt');
      obj.waitMotion(handle, indexes, limit, inPosition, stop, where);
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

    function [v, value] = status(obj, item, index)
      % status  One status item, by name or number, of an axis or a task; a status word as named flags.
      %
      %   v = c.status('VelocityCommand', 'X')
      %   v = c.status('TaskState', 1)        % index: the task of a task item
      %   v = c.status(2, 0)                  % item 2 of axis index 0
      %   s = c.status('AxisStatus', 'X')     % s.Homed, s.MoveDone, ...: logical
      %   [s, word] = c.status('AxisStatus', 'X')   % and the word as a number
      %
      %   A status word (an item named as a group of bits of the library:
      %   AxisStatus, DriveStatus, AxisFault, TaskStatus0) comes back as a
      %   struct with a logical field per named bit; the second output is
      %   the item's value as a number, for every item.
      %   zelto.Controller.statusItems() lists the names.
      where = 'zelto.Controller.status';
      handle = obj.live(where);
      if nargin < 3
        index = 0;
      end
      [number, label] = zelto.Controller.named(item, zelto.internal.machine('StatusItem'), ...
                                               65535, where, 'item');
      if ischar(index) || iscell(index)
        index = obj.axisIndex(index, where, 'index');
      else
        index = zelto.internal.whole(index, 0, 65535, where, 'index');
      end
      value = ZeltoStatusGetItem_internal(handle, index, number, 0);
      v = value;
      if ~isempty(label) && isfield(zelto.internal.machine('StatusWord'), label)
        v = zelto.internal.flags(value, label);
      end
    end

    function v = getVariable(obj, name, varargin)
      % getVariable  A variable by name: a number, or text for a string variable.
      %
      %   v = c.getVariable('$global[3]')
      %   s = c.getVariable('$strglobal[0]')
      %   v = c.getVariable('$task[0]', 'Task', 2)
      %
      %   An error of the library names the variable:
      %   "zelto.Controller.getVariable: $nosuch: <the controller's text>".
      where = 'zelto.Controller.getVariable';
      handle = obj.live(where);
      name = zelto.internal.text(name, where, 'name');
      task = obj.taskOption(where, varargin);
      try
        if strncmp(regexprep(name, '^\$', ''), 'str', 3)
          v = ZeltoVariableGetValueStringByName_internal(handle, task, name, 512);
          return
        end
        try
          v = ZeltoVariableGetValueByName_internal(handle, task, name);
        catch failure
          % Only "this is a string variable" is answered by reading it as text.
          if ~strcmp(failure.identifier, zelto.internal.identifier('InvalidArgument', 'InvalidPtrType'))
            rethrow(failure);
          end
          v = ZeltoVariableGetValueStringByName_internal(handle, task, name, 512);
        end
      catch failure
        zelto.Controller.variableError(failure, where, name);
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
      else
        value = zelto.internal.number(value, where, 'value');
      end
      try
        if ischar(value)
          ZeltoVariableSetValueStringByName_internal(handle, task, name, value);
        else
          ZeltoVariableSetValueByName_internal(handle, task, name, value);
        end
      catch failure
        zelto.Controller.variableError(failure, where, name);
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
      %   message (the controller's text for it), Code and Location.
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
      id = ZeltoGetErrorIdentifier_internal(code, location);
      message = sprintf('Task %d holds error %d/%d (%s): %s', task, code, location, id, ...
                        ZeltoGetTaskErrorString_internal(handle, task));
      e = struct('identifier', id, 'message', message, 'Code', code, 'Location', location);
    end

    function s = waitForProgram(obj, varargin)
      % waitForProgram  Waits while a task's program runs; the state it reached (as taskState).
      %
      %   s = c.waitForProgram()
      %   s = c.waitForProgram('Timeout', 5000, 'Task', 2)    % ms of this computer's clock
      %
      %   The program's motion runs on meanwhile (on the simulated
      %   controller's virtual clock too), in waits of at most 100 ms. A
      %   program still running after 'Timeout' ms raises
      %   Morvanel:Zelto:ProgramTimeout:WaitDoneTimeout. Ctrl-C stops the
      %   wait, and the program first unless 'StopOnInterrupt' is false.
      where = 'zelto.Controller.waitForProgram';
      handle = obj.live(where);
      opts = zelto.internal.options(where, varargin, struct('Timeout', [], 'Task', obj.Task, ...
                                                           'StopOnInterrupt', true));
      task = zelto.internal.task(opts.Task, where, 'Task');
      limit = zelto.internal.timeout(opts.Timeout, where, 'Timeout');
      stop = zelto.Controller.flag(opts.StopOnInterrupt, where, 'StopOnInterrupt');
      [ended, guard] = zelto.internal.untilEnded(stop, @() ZeltoProgramStop_internal(handle, task)); %#ok<ASGLU>
      started = tic();
      everything = zelto.Controller.mask(0:numel(obj.AxisNames) - 1);
      try
        while zelto.internal.programRuns(handle, task)
          if toc(started) * 1000 >= limit
            zelto.internal.timedOut('WaitDoneTimeout', where, ...
                                    'the program of task %d still ran after %d ms', task, limit);
          end
          if ~ZeltoMotionWaitForMotionDone_internal(handle, everything, 0, 20)
            pause(0.002);  % nothing moves: the program waits on something else
          end
        end
      catch failure
        ended('ended') = true;
        rethrow(failure);
      end
      ended('ended') = true;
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

    function [data, t] = collect(obj, signals, periodMs, samples, varargin)
      % collect  Collects signals every periodMs for samples samples: data samples-by-signals, t in s.
      %
      %   [data, t] = c.collect({'PositionCommand', 'X'; 'PositionCommand', 'Y'}, 10, 200);
      %   plot(t, data)
      %   data = c.collect({'DataCollectionClock'}, 1, 100, 'Timeout', 5000);
      %
      %   signals: an n-by-2 array of (item, index), a cell array of item
      %   names (index 0), or an n-by-2 cell array of item (name or number)
      %   and index (axis name or number). t(k) is the time of sample k from
      %   the start, in seconds. Returns when every sample is in; 'Timeout'
      %   (ms, as zelto.DataCollection's wait takes it) limits the wait. The
      %   wait can be stopped with Ctrl-C, which stops the collection.
      where = 'zelto.Controller.collect';
      opts = zelto.internal.options(where, varargin, struct('Timeout', []));
      limit = zelto.internal.timeout(opts.Timeout, where, 'Timeout');
      collection = zelto.DataCollection(obj, signals, periodMs, samples);
      collection.start();
      try
        if isfinite(limit)
          collection.wait('Timeout', limit);
        else
          collection.wait();
        end
      catch failure
        % Nobody holds this collection after the error: it stops with it.
        try
          collection.stop();
        catch
          % Stopping must not hide what ended the wait.
        end
        rethrow(failure);
      end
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

    function answered = answerCallbacks(obj, handlers, varargin)
      % answerCallbacks  Answers the callbacks a task's program raises until it ends.
      %
      %   c.runProgram('ask.pgm');
      %   n = c.answerCallbacks({100, @(question) 12.5; 101, @(text) disp(text)});
      %   n = c.answerCallbacks(handlers, 'Timeout', 5000, 'Task', 2);
      %
      %   handlers: an n-by-2 cell array of callback number and function
      %   handle, or a containers.Map from number to function handle. Each
      %   callback's function is called with the callback's arguments
      %   (numbers and char rows); what it returns is the answer: a number,
      %   text, or nothing (or []). A function that raises an error, or
      %   returns anything else, is answered with a failure (CallbackException)
      %   and the serving goes on, with a warning. Returns when the program
      %   of the task no longer runs, with the number of callbacks answered;
      %   a program still running after 'Timeout' ms of this computer's clock
      %   raises Morvanel:Zelto:ProgramTimeout:WaitTimeout. Waits are of at
      %   most 100 ms, so Ctrl-C stops the serving and leaves no registration
      %   behind. The service itself is zelto.internal.callbacks.
      where = 'zelto.Controller.answerCallbacks';
      handle = obj.live(where);
      opts = zelto.internal.options(where, varargin, struct('Timeout', [], 'Task', obj.Task));
      task = zelto.internal.task(opts.Task, where, 'Task');
      limit = zelto.internal.timeout(opts.Timeout, where, 'Timeout');
      everything = zelto.Controller.mask(0:numel(obj.AxisNames) - 1);
      answered = zelto.internal.callbacks(handle, task, handlers, limit, everything, where);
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
      task = zelto.internal.task(opts.Task, where, 'Task');
    end

    function [handle, identifier, index] = parameter(obj, where, type, number, index)
      % A parameter's identifier and index, from names or numbers; the
      % identifier is ZeltoC.h's ZELTO_PARAMETER_IDENTIFIER of type and number.
      handle = obj.live(where);
      [type, typeName] = zelto.Controller.named(type, zelto.internal.machine('ParameterType'), ...
                                               2^32 - 1, where, 'type');
      if isempty(typeName)
        names = struct();
      else
        names = zelto.internal.machine([typeName 'Parameter']);
      end
      number = zelto.Controller.named(number, names, 2^32 - 1, where, 'number');
      if ischar(index) || iscell(index)
        index = obj.axisIndex(index, where, 'index');
      else
        index = zelto.internal.whole(index, 0, 2^32 - 1, where, 'index');
      end
      try
        identifier = ZeltoParameterIdentifier_internal(type, number);
      catch failure
        % The gateway names its input by position; the toolbox by name.
        zelto.internal.refuse(where, '%s', regexprep(failure.message, ...
                                                     '^(\w+_internal: )*input \d+ \((\w+)\)', '$2'));
      end
    end

    function readAxisNames(obj)
      % The controller's axes: how many, and each one's name, index 0 first.
      handle = obj.Handle;
      count = double(ZeltoInformationGetAxisCount_internal(handle));
      names = cell(1, count);
      for k = 1:count
        names{k} = ZeltoInformationGetAxisName_internal(handle, k - 1);
      end
      obj.AxisNames = names;
      % A name with a space or comma in it could not be told apart in the
      % list: then the fast path finds no names and every call goes by M code.
      if any(cellfun(@(name) any(isspace(name) | name == ','), names))
        obj.AxisList = '';
      else
        obj.AxisList = sprintf('%s ', names{:});
      end
    end

    function opts = moveOptions(obj, where, args)
      % A move's options: its task, and whether (and how) to wait for it.
      opts = zelto.internal.options(where, args, struct('Task', obj.Task, 'Wait', false, ...
                                                        'Timeout', [], 'StopOnInterrupt', true));
      opts.Task = zelto.internal.task(opts.Task, where, 'Task');
      opts.Wait = zelto.Controller.flag(opts.Wait, where, 'Wait');
      opts.Timeout = zelto.internal.timeout(opts.Timeout, where, 'Timeout');
      opts.StopOnInterrupt = zelto.Controller.flag(opts.StopOnInterrupt, where, 'StopOnInterrupt');
    end

    function afterMove(obj, handle, opts, indexes, where)
      if opts.Wait
        obj.waitMotion(handle, indexes, opts.Timeout, false, opts.StopOnInterrupt, where);
      end
    end

    function waitMotion(obj, handle, indexes, limit, inPosition, stop, where)
      % Waits for the motion of axes indexes in pieces of at most WaitSliceMs,
      % so that the host can interrupt it between two; an interrupt aborts
      % that motion when stop is true.
      mask = zelto.Controller.mask(indexes);
      options = zelto.internal.machine('WaitOption');
      if inPosition
        option = options.InPosition;
      else
        option = options.MoveDone;
      end
      [ended, guard] = zelto.internal.untilEnded(stop, @() ZeltoMotionAbort_internal(handle, mask)); %#ok<ASGLU>
      budget = limit;
      try
        while ZeltoMotionWaitForMotionDone_internal(handle, mask, option, min(obj.WaitSliceMs, budget))
          budget = budget - min(obj.WaitSliceMs, budget);
          if budget <= 0
            zelto.internal.timedOut('WaitMoveTimeout', where, ...
                                    'the motion of %s was not done within %d ms', ...
                                    strjoin(obj.AxisNames(indexes + 1), ' '), limit);
          end
        end
      catch failure
        ended('ended') = true;
        rethrow(failure);
      end
      ended('ended') = true;
    end

    function arc(obj, method, gateway, axis1, end1, axis2, end2, values, names, feed, args)
      % An arc of two axes: the gateway takes (axis 1, end 1, axis 2, end 2,
      % values..., feed rate).
      where = ['zelto.Controller.' method];
      handle = obj.live(where);
      index1 = obj.axisIndex(axis1, where, 'axis1');
      end1 = zelto.internal.number(end1, where, 'end1');
      index2 = obj.axisIndex(axis2, where, 'axis2');
      end2 = zelto.internal.number(end2, where, 'end2');
      if index1 == index2
        zelto.internal.refuse(where, 'axis1 and axis2 name the same axis');
      end
      for k = 1:numel(values)
        values{k} = zelto.internal.number(values{k}, where, names{k});
      end
      feed = zelto.internal.number(feed, where, 'feed');
      opts = obj.moveOptions(where, args);
      gateway(handle, opts.Task, index1, end1, index2, end2, values{:}, feed);
      obj.afterMove(handle, opts, [index1, index2], where);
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
            indexes(k) = obj.askAxisIndex(axes{k}, where);
          else
            indexes(k) = found - 1;
          end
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

    function index = askAxisIndex(obj, name, where)
      % A name the toolbox does not hold: the controller's axes may have been
      % renamed since they were read, so the controller is asked.
      try
        index = double(ZeltoInformationGetAxisIndex_internal(obj.Handle, name));
      catch
        index = [];
      end
      if isempty(index)
        zelto.internal.refuse(where, 'axis ''%s'' is not an axis of this controller (%s)', ...
                              name, strjoin(obj.AxisNames, ' '));
      end
      obj.readAxisNames();
    end

    function mask = axisMask(obj, axes, where, name)
      mask = zelto.Controller.mask(unique(obj.axisIndexes(axes, where, name)));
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

    function variableError(failure, where, name)
      % A library error of a variable call again, its message naming the variable.
      message = regexprep(failure.message, '^(\w+_internal: )+', '');
      error(failure.identifier, '%s: %s: %s', where, name, message);
    end

    function value = flag(value, where, name)
      % A true or false option: logical or a number, one of them.
      if ~((islogical(value) || isnumeric(value)) && isscalar(value) && isreal(value) ...
           && ~isnan(value))
        zelto.internal.check(value, {'logical', 'numeric'}, {'scalar', 'real', 'nonnan'}, ...
                             where, name);
      end
      value = logical(value);
    end
  end
end
