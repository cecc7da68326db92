function bench_nothing(axis, position, speed, varargin) %#ok<INUSD>
% bench_nothing  An M function that does nothing, for octave_gateway_bench.m:
% the cost of an M-level call.
end
