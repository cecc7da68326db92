% Times ZeltoMotionMoveAbs_internal against bench_empty_gateway, a module that
% takes the same inputs and does nothing, in rounds that alternate between the
% two; prints the best time per call of each and their ratio. The simulated
% controller's journal of calls is emptied before each round, so that its
% growth is not what is timed.
function octave_gateway_bench(calls, rounds)
  if nargin < 1
    calls = 20000;
  end
  if nargin < 2
    rounds = 7;
  end
  h = ZeltoConnect_internal();
  ZeltoCommandExecute_internal(h, 1, 'ENABLE X');
  task = uint32(1);
  axis = uint32(0);
  best_empty = Inf;
  best_gateway = Inf;
  for r = 1:rounds
    start = tic;
    for i = 1:calls
      bench_empty_gateway(h, task, axis, 10, 5);
    end
    best_empty = min(best_empty, toc(start) / calls);
    zelto_sim('clear_journal');
    start = tic;
    for i = 1:calls
      ZeltoMotionMoveAbs_internal(h, task, axis, 10, 5);
    end
    best_gateway = min(best_gateway, toc(start) / calls);
  end
  printf('empty module:                %8.3f us a call\n', best_empty * 1e6);
  printf('ZeltoMotionMoveAbs_internal: %8.3f us a call\n', best_gateway * 1e6);
  printf('ratio: %.3f (target: at most 1.1)\n', best_gateway / best_empty);
end
