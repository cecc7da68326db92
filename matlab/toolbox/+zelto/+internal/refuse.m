function refuse(where, varargin)
% refuse  Raise the toolbox's input error: where (the method) and the message.
%
%   zelto.internal.refuse('zelto.Controller.moveAbs', 'axis ''%s'' is unknown', name)
%   raises "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument", the
%   identifier the gateways refuse their inputs with, before anything is sent.
  message = sprintf(varargin{:});
  error('Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument', '%s: %s', where, message);
end
