% ZeltoCallbackArgsGetCount_internal  Read the number of arguments of the callback waiting on a task.
%
%   count = ZeltoCallbackArgsGetCount_internal(handle, task)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     task    task number: int32 or uint32, or a double holding a whole number
%   Output
%     count   uint32
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size, or a handle no
%   gateway handed out (or one already released), is refused before the
%   library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoCallbackArgsGetCount_internal: the compiled module is missing beside this help file.');
