% Times a gateway call in Octave against the do-nothing platform, so that
% what is timed is the gateway and the host library, not the controller:
%   G  ZeltoMotionMoveAbs_internal(h, 1, 0, 10, 5)
%   F  bench_floor_gateway(h, 1, 0, 10, 5), a module that reads the same
%      inputs with the checks written by hand and calls an empty function
%      (the floor of reading them)
%   E  bench_empty_gateway(h, 1, 0, 10, 5), a module that takes the same
%      inputs and does nothing (the host's own cost of a module call)
%   T  c.moveAbs('X', 10, 5), the toolbox's method over the same export
% and what Octave's interpreter costs under any toolbox method:
%   M  o.nothing('X', 10, 5), a method of a handle class that does nothing
%   N  bench_nothing('X', 10, 5), an M function that does nothing
%   P  v = o.Value, a property read
% Rounds alternate between them; the best time a call of each is kept.
%   octave_gateway_bench(calls, rounds, outFile)
% writes the figures in Google Benchmark's JSON form (bench/table.py reads
% them) when outFile is given, and prints them. Run by bench/run.sh with the
% do-nothing libraries found first (LD_LIBRARY_PATH).
function octave_gateway_bench(calls, rounds, outFile)
  if nargin < 1
    calls = 20000;
  end
  if nargin < 2
    rounds = 7;
  end
  c = zelto.Controller();
  h = c.Handle;
  o = BenchNothing();
  task = uint32(1);
  axis = uint32(0);
  names = {'Octave_MoveAbs_EmptyModule', 'Octave_MoveAbs_FloorModule', ...
           'Octave_MoveAbs_Gateway', 'Octave_MoveAbs_Toolbox', 'Octave_Dispatch_Method', ...
           'Octave_Dispatch_Function', 'Octave_Dispatch_PropertyRead'};
  best = Inf(1, numel(names));
  for r = 1:rounds
    times = zeros(1, numel(names));
    start = tic();
    for i = 1:calls
      bench_empty_gateway(h, task, axis, 10, 5);
    end
    times(1) = toc(start);
    start = tic();
    for i = 1:calls
      bench_floor_gateway(h, task, axis, 10, 5);
    end
    times(2) = toc(start);
    start = tic();
    for i = 1:calls
      ZeltoMotionMoveAbs_internal(h, task, axis, 10, 5);
    end
    times(3) = toc(start);
    start = tic();
    for i = 1:calls
      c.moveAbs('X', 10, 5);
    end
    times(4) = toc(start);
    start = tic();
    for i = 1:calls
      o.nothing('X', 10, 5);
    end
    times(5) = toc(start);
    start = tic();
    for i = 1:calls
      bench_nothing('X', 10, 5);
    end
    times(6) = toc(start);
    start = tic();
    for i = 1:calls
      v = o.Value; %#ok<NASGU>
    end
    times(7) = toc(start);
    best = min(best, times / calls);
  end
  c.close();
  us = best * 1e6;
  fprintf('empty module:                %10.3f us a call\n', us(1));
  fprintf('floor module (read by hand): %10.3f us a call\n', us(2));
  fprintf('ZeltoMotionMoveAbs_internal: %10.3f us a call (%.2f x the floor, %.2f x the empty module)\n', ...
          us(3), us(3) / us(2), us(3) / us(1));
  fprintf('c.moveAbs (toolbox):         %10.3f us a call (%.2f x the gateway)\n', us(4), us(4) / us(3));
  fprintf('method that does nothing:    %10.3f us a call\n', us(5));
  fprintf('M function that does nothing:%10.3f us a call\n', us(6));
  fprintf('property read:               %10.3f us a call\n', us(7));
  if nargin >= 3
    entries = cell(1, numel(names));
    for k = 1:numel(names)
      entries{k} = sprintf(['  {"run_name": "%s", "run_type": "iteration", ' ...
                            '"cpu_time": %.3f, "time_unit": "ns", "iterations": %d}'], ...
                           names{k}, best(k) * 1e9, calls);
    end
    fid = fopen(outFile, 'w');
    fprintf(fid, '{"benchmarks": [\n%s\n]}\n', strjoin(entries, sprintf(',\n')));
    fclose(fid);
  end
end
