% Times a gateway call in Octave against the do-nothing platform, so that
% what is timed is the gateway and the host library, not the controller:
%   G  ZeltoMotionMoveAbs_internal(h, 1, 0, 10, 5)
%   E  bench_empty_gateway(h, 1, 0, 10, 5), a module that takes the same
%      inputs and does nothing (the host's own cost of a module call)
%   T  c.moveAbs('X', 10, 5), the toolbox's method over the same gateway
% Rounds alternate between the three; the best time a call of each is kept.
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
  task = uint32(1);
  axis = uint32(0);
  best = struct('Empty', Inf, 'Gateway', Inf, 'Toolbox', Inf);
  for r = 1:rounds
    start = tic();
    for i = 1:calls
      bench_empty_gateway(h, task, axis, 10, 5);
    end
    best.Empty = min(best.Empty, toc(start) / calls);
    start = tic();
    for i = 1:calls
      ZeltoMotionMoveAbs_internal(h, task, axis, 10, 5);
    end
    best.Gateway = min(best.Gateway, toc(start) / calls);
    start = tic();
    for i = 1:calls
      c.moveAbs('X', 10, 5);
    end
    best.Toolbox = min(best.Toolbox, toc(start) / calls);
  end
  c.close();
  fprintf('empty module:                %10.3f us a call\n', best.Empty * 1e6);
  fprintf('ZeltoMotionMoveAbs_internal: %10.3f us a call (%.2f x the empty module)\n', ...
          best.Gateway * 1e6, best.Gateway / best.Empty);
  fprintf('c.moveAbs (toolbox):         %10.3f us a call (%.2f x the gateway)\n', ...
          best.Toolbox * 1e6, best.Toolbox / best.Gateway);
  if nargin >= 3
    names = {'Octave_MoveAbs_EmptyModule', 'Octave_MoveAbs_Gateway', 'Octave_MoveAbs_Toolbox'};
    times = [best.Empty, best.Gateway, best.Toolbox] * 1e9;
    entries = cell(1, 3);
    for k = 1:3
      entries{k} = sprintf(['  {"run_name": "%s", "run_type": "iteration", ' ...
                            '"cpu_time": %.3f, "time_unit": "ns", "iterations": %d}'], ...
                           names{k}, times(k), calls);
    end
    fid = fopen(outFile, 'w');
    fprintf(fid, '{"benchmarks": [\n%s\n]}\n', strjoin(entries, sprintf(',\n')));
    fclose(fid);
  end
end
