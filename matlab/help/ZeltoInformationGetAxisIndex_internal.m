% ZeltoInformationGetAxisIndex_internal  The index of the axis of a name.
%
%   axis = ZeltoInformationGetAxisIndex_internal(handle, name)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     name    the axis's name: char row
%   Outputs
%     axis    uint32 scalar: the axis index of that name
%
%   A companion gateway: it adds a step MATLAB code needs beside the listed
%   gateways, built in both sets.
%
%   A library failure (a name no axis has among them) raises an error whose
%   identifier names it, "Morvanel:Zelto:<ErrorName>:<LocationName>", with
%   the library's text as message. An input of the wrong number, class or
%   size, or a handle no gateway handed out (or one already released), is
%   refused before the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoInformationGetAxisIndex_internal: the compiled module is missing beside this help file.');
