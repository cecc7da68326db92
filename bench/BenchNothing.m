classdef BenchNothing < handle
% BenchNothing  A handle class whose method does nothing, for
% octave_gateway_bench.m: the cost of Octave's own method dispatch and
% property read, the floor under every toolbox method.
  properties
    Value = 1
  end
  methods
    function nothing(obj, axis, position, speed, varargin) %#ok<INUSD>
    end
  end
end
