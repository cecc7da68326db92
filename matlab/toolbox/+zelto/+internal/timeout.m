function limit = timeout(value, where, name)
% timeout  A wait's time-out: a whole number of milliseconds from 0, or [] for none (Inf).
%
%   limit = zelto.internal.timeout(value, where, name) is value as a double,
%   or Inf for [] (no limit); anything else (a negative, fractional or
%   non-finite number, text, an array) is the toolbox's input error naming
%   the input.
  if isnumeric(value) && isempty(value)
    limit = Inf;
    return
  end
  if ~(isnumeric(value) && isscalar(value) && isreal(value) && isfinite(value) ...
       && value >= 0 && value == fix(value))
    zelto.internal.check(value, {'numeric'}, {'scalar', 'real', 'finite', 'integer', ...
                                               'nonnegative'}, where, name);
  end
  limit = double(value);
end
