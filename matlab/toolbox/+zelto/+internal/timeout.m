function limit = timeout(value, where, name)
% timeout  A wait's time-out: a whole number of milliseconds from 0, or [] for none (Inf).
%
%   limit = zelto.internal.timeout(value, where, name) is value as a double,
%   or Inf for [] (no limit); anything else (a negative, fractional or
%   non-finite number, text, logical, an array) is the toolbox's input
%   error naming the input.
  if isnumeric(value) && isempty(value)
    limit = Inf;
    return
  end
  if ~(isnumeric(value) && isscalar(value) && isreal(value) && isfinite(value) ...
       && value >= 0 && value == fix(value))
    zelto.internal.refuse(where, ['%s must be a whole number of milliseconds from 0, or [] ' ...
                                  'for no limit; got %s'], name, describe(value));
  end
  limit = double(value);
end

function text = describe(value)
  if (isnumeric(value) || islogical(value)) && isscalar(value)
    text = sprintf('the %s %s', class(value), num2str(value));
  else
    dims = sprintf('%dx', size(value));
    text = sprintf('a %s %s', dims(1:end-1), class(value));
  end
end
