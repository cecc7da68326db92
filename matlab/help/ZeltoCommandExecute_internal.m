% ZeltoCommandExecute_internal  Run one command line on a controller task.
%
%   value = ZeltoCommandExecute_internal(handle, task, command)
%
%   Inputs
%     handle   uint64 connection handle from ZeltoConnect_internal
%     task     controller task number: int32 or uint32, or a double holding a whole number
%     command  command line: char row, or '' (sent as an empty line)
%   Output
%     value  double, the value the command hands back. Ask for it only when the
%            command returns one: without an output the command need return nothing.
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoCommandExecute_internal: the compiled module is missing beside this help file.');
