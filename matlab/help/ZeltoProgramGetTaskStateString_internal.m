% ZeltoProgramGetTaskStateString_internal  Read the controller's name of a task's state.
%
%   text = ZeltoProgramGetTaskStateString_internal(handle, task, size)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     task    task number: int32 or uint32, or a double holding a whole number
%     size    buffer size, at most 512 (larger sizes are taken as 512): int32 or uint32, or a double holding a whole number
%   Output
%     text    char row
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size, or a handle no
%   gateway handed out (or one already released), is refused before the
%   library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoProgramGetTaskStateString_internal: the compiled module is missing beside this help file.');
