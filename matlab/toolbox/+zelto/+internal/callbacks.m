function answered = callbacks(handle, task, handlers, limit, everything, where)
% callbacks  Answers the callbacks of a task's program until it ends: the toolbox's callback service.
%
%   answered = zelto.internal.callbacks(handle, task, handlers, limit, everything, where)
%   registers the callback numbers of handlers (an n-by-2 cell array of
%   number and function handle, or a containers.Map from number to function
%   handle) on the task, answers each callback the program raises with its
%   function until the program no longer runs, and withdraws the
%   registrations however the serving ends (returning, an error, Ctrl-C).
%   limit is the time-out in ms of this computer's clock (Inf for none);
%   when it passes, the serving raises ProgramTimeout/WaitTimeout.
%   everything is the mask of the controller's axes, whose motion lets the
%   controller's time run on while the service waits. Returns how many
%   callbacks it answered. zelto.Controller.answerCallbacks is its front.
  [numbers, functions] = handlerTable(handlers, where);
  for k = 1:numel(numbers)
    try
      ZeltoCallbackRegistrationAdd_internal(handle, task, numbers(k));
    catch failure
      unregister(handle, task, numbers(1:k - 1));
      rethrow(failure);
    end
  end
  cleanup = onCleanup(@() unregister(handle, task, numbers)); %#ok<NASGU>
  answered = 0;
  started = tic();
  held = zelto.internal.machine('Flags', 'TaskStatus0');
  held = held.CallbackHoldActive;
  status0 = zelto.internal.machine('StatusItem', 'TaskStatus0');
  % A callback is taken only once the task holds one, so that no wait of the
  % library ends in an error: an error raised by a module that Ctrl-C
  % interrupted would hide the interrupt from Octave.
  while zelto.internal.programRuns(handle, task)
    if toc(started) * 1000 >= limit
      zelto.internal.timedOut('WaitTimeout', where, ...
                              'the program of task %d still ran after %d ms (%d callbacks answered)', ...
                              task, limit, answered);
    end
    if ~bitand(ZeltoStatusGetItem_internal(handle, task, status0, 0), held)
      % Moving axes let the controller's time run on (on the virtual clock
      % too); with nothing moving, a short pause.
      if ~ZeltoMotionWaitForMotionDone_internal(handle, everything, 0, 10)
        pause(0.002);
      end
      continue
    end
    try
      [raisedTask, number] = ZeltoCallbackWait_internal(handle, 0);
    catch failure
      if ~strcmp(failure.identifier, ...
                 zelto.internal.identifier('LibraryCallbackError', 'CallbackNotFound'))
        rethrow(failure);
      end
      pause(0.01);  % a callback of a number nobody here serves
      continue
    end
    k = find(numbers == double(number), 1);
    if isempty(k)
      answer(handle, raisedTask, number, []);
    else
      answer(handle, raisedTask, number, functions{k});
    end
    answered = answered + 1;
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
    text = zelto.internal.machine('CallbackArgumentType', 'String');
    for k = 1:count
      if ZeltoCallbackArgsGetType_internal(handle, task, k - 1) == text
        args{k} = ZeltoCallbackArgsGetString_internal(handle, task, k - 1, 512);
      else
        args{k} = ZeltoCallbackArgsGetDouble_internal(handle, task, k - 1);
      end
    end
    value = callForValue(fn, args);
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
    % CallbackException: the program's callback fails. The failure reply
    % carries the function's message to the program, as far as a reply's
    % text goes; a reply without it when that one is refused.
    locations = zelto.internal.machine('ErrorLocation', 'CallbackException');
    failed = struct('Code', zelto.internal.machine('ErrorCode', 'CallbackException'), ...
                    'Location', locations.NoLocation);
    try
      ZeltoCallbackReturnString_internal(handle, task, failure.message, failed, 0, 0);
    catch
      ZeltoCallbackReturnVoid_internal(handle, task, failed, 0, 0);
    end
  end
end

function value = callForValue(fn, args)
  % fn's value, or [] when fn gives none: a function without outputs, or an
  % anonymous function around one, refuses to be asked for a value before
  % its body runs, and is then called without asking.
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
