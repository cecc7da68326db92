% ZeltoIsInitialized_internal  Tell whether the controller is initialised.
%
%   initialized = ZeltoIsInitialized_internal()
%
%   Inputs: none.
%   Output
%     initialized  logical, true when the controller is initialised
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoIsInitialized_internal: the compiled module is missing beside this help file.');
