% ZeltoGetErrorIdentifier_internal  The MATLAB error identifier of an error value.
%
%   id = ZeltoGetErrorIdentifier_internal(code, location)
%
%   Inputs
%     code      error code: int32 or uint32, or a double holding a whole number
%     location  error location: int32 or uint32, or a double holding a whole number
%   Outputs
%     id        "Morvanel:Zelto:<ErrorName>:<LocationName>", the identifier the
%               gateways raise a library error of that value with (ErrorTags'
%               GetErrorIdentifier; a code or location without a name reads
%               as its number)
%
%   A companion gateway: it adds a step MATLAB code needs beside the listed
%   gateways, built in both sets. It calls ErrorTags alone, never the
%   controller, and so cannot fail for a value. An input of the wrong number,
%   class or size is refused with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoGetErrorIdentifier_internal: the compiled module is missing beside this help file.');
