% ZeltoParameterIdentifier_internal  The identifier of a parameter from its type and number.
%
%   identifier = ZeltoParameterIdentifier_internal(type, number)
%
%   Inputs
%     type        parameter type: int32 or uint32, or a double holding a whole number
%     number      parameter number within its type: int32 or uint32, or a double
%                 holding a whole number
%   Outputs
%     identifier  int32 scalar: ZELTO_PARAMETER_IDENTIFIER(type, number) of
%                 ZeltoC.h, the identifier ZeltoParameterGetValue_internal and
%                 the other parameter gateways take
%
%   A companion gateway: it adds a step MATLAB code needs beside the listed
%   gateways, built in both sets. It calls no library function and sends
%   nothing. A type or number with bits the identifier has no room for, or
%   an input of the wrong number, class or size, is refused with the
%   identifier "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoParameterIdentifier_internal: the compiled module is missing beside this help file.');
