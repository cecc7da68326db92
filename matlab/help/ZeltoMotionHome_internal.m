% ZeltoMotionHome_internal  Home axes; returns once they are home.
%
%   ZeltoMotionHome_internal(handle, task, axes)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     task    controller task number: int32 or uint32, or a double holding a whole number
%     axes    axis mask, bit i for axis i: int32 or uint32, or a double holding a whole number
%   Outputs: none.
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
error('ZeltoMotionHome_internal: the compiled module is missing beside this help file.');
