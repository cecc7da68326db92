% ZeltoGetTaskErrorString_internal  The message text of the error a task holds.
%
%   text = ZeltoGetTaskErrorString_internal(handle, task)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     task    controller task number: int32 or uint32, or a double holding a whole number
%   Outputs
%     text    char row: the controller's message for the task's error (at
%             most 511 characters)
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
error('ZeltoGetTaskErrorString_internal: the compiled module is missing beside this help file.');
