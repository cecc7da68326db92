% ZeltoConnect_internal  Connect to the controller, initialising it when needed.
%
%   handle = ZeltoConnect_internal()
%
%   Inputs: none.
%   Output
%     handle  uint64 connection handle; pass it to the other gateways
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoConnect_internal: the compiled module is missing beside this help file.');
