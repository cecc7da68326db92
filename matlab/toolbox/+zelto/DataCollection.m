classdef DataCollection < handle
% DataCollection  A data collection of a controller: signals sampled every period.
%
%   dc = c.dataCollection(signals, periodMs, samples) or
%   dc = zelto.DataCollection(c, signals, periodMs, samples) configures one;
%   start, status, stop and retrieve work it step by step, and delete(dc)
%   (or the last reference going away) releases its configuration, once.
%   c.collect(...) does all of it in one call.
%
%   signals: an n-by-2 array of (item, index); a cell array of status item
%   names (index 0); or an n-by-2 cell array of item (name or number) and
%   index (axis name, or the axis or task number), such as
%   {'PositionCommand', 'X'; 'PositionCommand', 'Y'}. zelto.Controller.statusItems()
%   lists the names; 'DataCollectionClock' is the controller's clock in ms.
%
%   Example
%     dc = c.dataCollection({'DataCollectionClock', 0; 'PositionCommand', 'X'}, 10, 100);
%     dc.start();
%     c.moveAbs('X', 5, 10);
%     dc.wait();
%     [data, t] = dc.retrieve();      % data: 100-by-2, t: seconds from the start
%     plot(t, data(:, 2));
%     delete(dc);
%
%   Methods:
%
%   See also zelto.Controller.

  properties (SetAccess = private)
    % Signals  n-by-2: the item and index of each signal, in column order.
    Signals = zeros(0, 2)
    % PeriodMs  Milliseconds between samples.
    PeriodMs = 1
    % Samples  Samples collected.
    Samples = 0
  end

  properties (Access = private)
    Controller
    Config = []
  end

  methods
    function obj = DataCollection(controller, signals, periodMs, samples)
      % DataCollection  Configures a collection; see the class help.
      where = 'zelto.DataCollection';
      if ~isa(controller, 'zelto.Controller') || ~isscalar(controller)
        zelto.internal.refuse(where, 'the first input is a zelto.Controller');
      end
      handle = controller.Handle;
      if isempty(handle)
        zelto.internal.refuse(where, 'the controller is closed');
      end
      table = zelto.DataCollection.signalTable(controller, signals, where);
      periodMs = zelto.internal.whole(periodMs, 1, 2^32 - 1, where, 'periodMs');
      samples = zelto.internal.whole(samples, 1, 2^31 - 1, where, 'samples');
      obj.Controller = controller;
      obj.Config = ZeltoDataCollectionConfigCreate_internal(handle);
      for k = 1:size(table, 1)
        ZeltoDataCollectionConfigAddSignal_internal(obj.Config, table(k, 1), table(k, 2), 0);
      end
      ZeltoDataCollectionConfigSetPeriod_internal(obj.Config, periodMs);
      ZeltoDataCollectionConfigSetSamples_internal(obj.Config, samples);
      obj.Signals = table;
      obj.PeriodMs = periodMs;
      obj.Samples = samples;
    end

    function delete(obj)
      % delete  Releases the configuration, once.
      if isempty(obj.Config)
        return
      end
      config = obj.Config;
      obj.Config = [];
      try
        ZeltoDataCollectionConfigFree_internal(config);
      catch
        % Releasing must not fail: the configuration is forgotten either way.
      end
    end

    function start(obj)
      % start  Starts collecting (a collection running on the controller is replaced).
      ZeltoDataCollectionStart_internal(obj.live('start'), obj.Config);
    end

    function s = status(obj)
      % status  The collection's state: Running, Done, Collected, Retrieved, the StatusFlags word and its Flags.
      %
      %   s = dc.status();   % s.Collected of dc.Samples collected
      %   s.Flags            % the word's bits as logical fields: Triggered, Done, Overflow, ...
      raw = ZeltoDataCollectionGetStatus_internal(obj.live('status'));
      flags = zelto.internal.flags(raw.StatusFlags, 'DataCollectionFlags');
      s = struct('Running', flags.Triggered && ~flags.Done, 'Done', flags.Done, ...
                 'Collected', raw.SamplePointsCollected, ...
                 'Retrieved', raw.SamplePointsRetrieved, ...
                 'StatusFlags', raw.StatusFlags, 'Flags', flags);
    end

    function done = wait(obj, varargin)
      % wait  Waits until every sample is in; false when the collection stopped short.
      %
      %   dc.wait(), done = dc.wait('Timeout', 5000)
      %
      %   'Timeout' is a whole number of milliseconds of this computer's
      %   clock from 0, or [] (the default) for no limit; samples still
      %   missing after it raise Morvanel:Zelto:ProgramTimeout:WaitTimeout.
      %   The wait is made of waits of at most 100 ms: Ctrl-C stops it, and
      %   the collection then (the configuration stays, to start again).
      where = 'zelto.DataCollection.wait';
      handle = obj.live('wait');
      opts = zelto.internal.options(where, varargin, struct('Timeout', []));
      limit = zelto.internal.timeout(opts.Timeout, where, 'Timeout');
      % Stops the collection when the wait ends by Ctrl-C; a wait that
      % returns or raises an error marks itself ended first.
      [ended, guard] = zelto.internal.untilEnded(true, @() obj.stopIfRunning(handle)); %#ok<ASGLU>
      everything = uint32(2^numel(obj.Controller.AxisNames) - 1);
      started = tic();
      done = false;
      try
        while true
          s = obj.status();
          if s.Done || s.Collected >= obj.Samples
            done = true;
            break
          end
          if ~s.Running
            break
          end
          if toc(started) * 1000 >= limit
            zelto.internal.timedOut('WaitTimeout', where, ...
                                    '%d of %d samples were taken within %d ms', s.Collected, ...
                                    obj.Samples, limit);
          end
          % Moving axes let the controller's time run on (the virtual clock
          % too); with nothing moving, a short pause.
          left = (obj.Samples - s.Collected) * obj.PeriodMs;
          if ~ZeltoMotionWaitForMotionDone_internal(handle, everything, 0, min(100, left))
            pause(min(0.001 * left, 0.002));
          end
        end
      catch failure
        ended('ended') = true;
        rethrow(failure);
      end
      ended('ended') = true;
    end

    function stop(obj)
      % stop  Stops collecting; the samples so far stay to retrieve.
      ZeltoDataCollectionStop_internal(obj.live('stop'));
    end

    function [data, t] = retrieve(obj, count)
      % retrieve  The samples: data samples-by-signals, t their times from the start in s.
      %
      %   [data, t] = dc.retrieve()        % every sample collected so far
      %   [data, t] = dc.retrieve(count)   % the first count samples
      where = 'zelto.DataCollection.retrieve';
      handle = obj.live('retrieve');
      s = obj.status();
      if nargin < 2
        count = s.Collected;
      else
        count = zelto.internal.whole(count, 0, s.Collected, where, 'count');
      end
      signals = size(obj.Signals, 1);
      if count == 0
        data = zeros(0, signals);
      else
        % The gateway hands back one column, signal after signal.
        data = reshape(ZeltoDataCollectionDataRetrieve_internal(handle, signals, count), ...
                       count, signals);
      end
      t = (1:count)' * obj.PeriodMs / 1000;
    end
  end

  methods (Access = private)
    function handle = live(obj, method)
      where = ['zelto.DataCollection.' method];
      if isempty(obj.Config)
        zelto.internal.refuse(where, 'the data collection was released');
      end
      handle = obj.Controller.Handle;
      if isempty(handle)
        zelto.internal.refuse(where, 'the controller is closed');
      end
    end
  end

  % Called as the wait's workspace is released (by Ctrl-C), from outside the class.
  methods (Hidden)
    function stopIfRunning(obj, handle) %#ok<INUSL>
      flags = zelto.internal.machine('DataCollectionFlags');
      raw = ZeltoDataCollectionGetStatus_internal(handle);
      if bitand(raw.StatusFlags, flags.Triggered) && ~bitand(raw.StatusFlags, flags.Done)
        ZeltoDataCollectionStop_internal(handle);
      end
    end
  end

  methods (Static, Access = private)
    function table = signalTable(controller, signals, where)
      items = zelto.internal.machine('StatusItem');
      if isnumeric(signals) && ismatrix(signals) && size(signals, 2) == 2 && ~isempty(signals)
        zelto.internal.check(signals, {'numeric'}, {'real', 'integer', 'nonnegative'}, where, ...
                             'signals');
        table = double(signals);
        return
      end
      % A row of names is a list of items, but {'PositionFeedback', 'X'} (an
      % item and an axis name) is one signal.
      if iscellstr(signals) && isvector(signals) ...
         && ~(numel(signals) == 2 && size(signals, 1) == 1 && ~isfield(items, signals{2}))
        signals = [reshape(signals, [], 1), num2cell(zeros(numel(signals), 1))];
      end
      if ~(iscell(signals) && size(signals, 2) == 2 && ~isempty(signals))
        zelto.internal.refuse(where, ['signals must be an n-by-2 array of item and index, a ' ...
                                      'cell array of item names, or an n-by-2 cell array']);
      end
      table = zeros(size(signals, 1), 2);
      for k = 1:size(signals, 1)
        table(k, 1) = zelto.Controller.itemNumber(signals{k, 1}, where, sprintf('signal %d item', k));
        index = signals{k, 2};
        if ischar(index)
          table(k, 2) = controller.axisIndex(index, where, sprintf('signal %d axis', k));
        else
          table(k, 2) = zelto.internal.whole(index, 0, 65535, where, sprintf('signal %d index', k));
        end
      end
    end
  end
end
