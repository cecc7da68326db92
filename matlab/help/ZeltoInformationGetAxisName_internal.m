% ZeltoInformationGetAxisName_internal  The name of an axis, as the controller's compiler names it.
%
%   name = ZeltoInformationGetAxisName_internal(handle, axis)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     axis    axis index: int32 or uint32, or a double holding a whole number
%   Outputs
%     name    char row: the name command lines give the axis
%
%   A companion gateway: it adds a step MATLAB code needs beside the listed
%   gateways, built in both sets.
%
%   A library failure (an axis index the controller does not have among
%   them) raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size, or a handle no
%   gateway handed out (or one already released), is refused before the
%   library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoInformationGetAxisName_internal: the compiled module is missing beside this help file.');
