function value = check(value, classes, attributes, where, name)
% check  validateattributes with the toolbox's identifier.
%
%   value = zelto.internal.check(value, classes, attributes, where, name)
%   runs validateattributes(value, classes, attributes) and raises its
%   message under "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument",
%   naming the method (where) and the input (name).
  try
    validateattributes(value, classes, attributes);
  catch failure
    % validateattributes names the input "input"; the toolbox names it.
    message = regexprep(failure.message, '^validateattributes: ', '');
    message = regexprep(message, '^[Ii]nput ', [name ' ']);
    zelto.internal.refuse(where, '%s', message);
  end
end
