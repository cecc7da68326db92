function value = number(value, where, name)
% number  One real, finite number as a double, or the toolbox's input error.
  if ~(isnumeric(value) && isscalar(value) && isreal(value) && isfinite(value))
    zelto.internal.check(value, {'numeric'}, {'scalar', 'real', 'finite'}, where, name);
  end
  value = double(value);
end
