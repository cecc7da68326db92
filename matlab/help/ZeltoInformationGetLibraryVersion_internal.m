% ZeltoInformationGetLibraryVersion_internal  Read the host library's version.
%
%   version = ZeltoInformationGetLibraryVersion_internal()
%
%   Inputs: none.
%   Output
%     version  1-by-1 struct with double fields Major, Minor, Patch, Build
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoInformationGetLibraryVersion_internal: the compiled module is missing beside this help file.');
