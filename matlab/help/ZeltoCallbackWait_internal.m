% ZeltoCallbackWait_internal  Wait until a registered callback is raised.
%
%   [task, number] = ZeltoCallbackWait_internal(handle, timeout)
%
%   Inputs
%     handle   uint64 connection handle from ZeltoConnect_internal
%     timeout  milliseconds, -1 for no limit: int32 or uint32, or a double holding a whole number
%   Outputs
%     task     int32 task that raised the callback
%     number   uint32 callback number
%
%   The wait runs inside the compiled module, where the host cannot stop it:
%   with -1 (no limit) Ctrl-C does not interrupt it. Wait in pieces (say
%   100 ms, as zelto.Controller's answerCallbacks does) to stay interruptible.
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size, or a handle no
%   gateway handed out (or one already released), is refused before the
%   library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoCallbackWait_internal: the compiled module is missing beside this help file.');
