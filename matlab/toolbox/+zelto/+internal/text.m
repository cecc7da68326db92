function value = text(value, where, name)
% text  A char row (or a string scalar, as char), or the toolbox's input error.
  if isa(value, 'string') && isscalar(value)
    value = char(value);
  end
  if ~(ischar(value) && (isrow(value) || isempty(value)))
    zelto.internal.refuse(where, '%s must be text (a char row), not %s', name, ...
                          describe(value));
  end
  value = reshape(value, 1, []);
end

function text = describe(value)
  dims = sprintf('%dx', size(value));
  text = sprintf('a %s %s', dims(1:end-1), class(value));
end
