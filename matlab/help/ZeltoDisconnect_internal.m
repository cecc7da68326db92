% ZeltoDisconnect_internal  Close a connection and release its handle.
%
%   ZeltoDisconnect_internal(handle)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%   Outputs: none.
%
%   After success the handle is released: a later use is refused.
%
%   An addition to the listed gateways (in both sets): it wraps ZeltoDisconnect with
%   the inputs of that function in order.
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoDisconnect_internal: the compiled module is missing beside this help file.');
