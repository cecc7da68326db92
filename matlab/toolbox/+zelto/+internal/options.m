function opts = options(where, args, defaults)
% options  Name-value options through inputParser, with the toolbox's identifier.
%
%   opts = zelto.internal.options(where, args, defaults) parses args (a cell
%   of name-value pairs) against the fields of the struct defaults, names
%   matched without regard to case, and gives back a struct of the same fields.
  names = fieldnames(defaults);
  if isempty(args)
    opts = defaults;
    return
  end
  parser = inputParser();
  parser.FunctionName = where;
  for k = 1:numel(names)
    parser.addParameter(names{k}, defaults.(names{k}));
  end
  try
    parser.parse(args{:});
  catch failure
    message = regexprep(failure.message, '^[^:]*: ', '');
    zelto.internal.refuse(where, 'options are name-value pairs of %s: %s', ...
                          strjoin(names', ', '), message);
  end
  opts = parser.Results;
end
