% ZeltoInformationGetAxisCount_internal  The number of axes of the controller.
%
%   count = ZeltoInformationGetAxisCount_internal(handle)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%   Outputs
%     count   uint32 scalar: the controller's axes are 0 to count - 1
%
%   A companion gateway: it adds a step MATLAB code needs beside the listed
%   gateways, built in both sets.
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size, or a handle no
%   gateway handed out (or one already released), is refused before the
%   library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoInformationGetAxisCount_internal: the compiled module is missing beside this help file.');
