function refuse(where, varargin)
% refuse  Raise the toolbox's input error: where (the method) and the message.
%
%   zelto.internal.refuse('zelto.Controller.moveAbs', 'axis ''%s'' is unknown', name)
%   raises the error the gateways refuse their inputs with (92/5,
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument" as ErrorTags
%   names it), before anything is sent.
  message = sprintf(varargin{:});
  error(zelto.internal.identifier('InvalidLibraryArgument', 'InvalidLibArgument'), '%s: %s', ...
        where, message);
end
