% ZeltoParameterFileGetDefaults_internal  Make a parameter file of the default values.
%
%   file = ZeltoParameterFileGetDefaults_internal()
%
%   Inputs: none.
%   Output
%     file  uint64 parameter file handle; release it with ZeltoParameterFileClose_internal
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoParameterFileGetDefaults_internal: the compiled module is missing beside this help file.');
