function value = whole(value, low, high, where, name)
% whole  One whole number from low to high as a double, or the toolbox's input error.
  if ~(isnumeric(value) && isscalar(value) && isreal(value) && value == fix(value) ...
       && value >= low && value <= high)
    zelto.internal.check(value, {'numeric'}, {'scalar', 'real', 'integer', '>=', low, ...
                                               '<=', high}, where, name);
  end
  value = double(value);
end
