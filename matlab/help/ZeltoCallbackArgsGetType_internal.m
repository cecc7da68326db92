% ZeltoCallbackArgsGetType_internal  Read the type of an argument of the callback waiting on a task.
%
%   type = ZeltoCallbackArgsGetType_internal(handle, task, index)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     task    task number: int32 or uint32, or a double holding a whole number
%     index   argument index, 0 first: int32 or uint32, or a double holding a whole number
%   Output
%     type    int32: 1 double, 3 string
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size, or a handle no
%   gateway handed out (or one already released), is refused before the
%   library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoCallbackArgsGetType_internal: the compiled module is missing beside this help file.');
