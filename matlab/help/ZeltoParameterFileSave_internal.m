% ZeltoParameterFileSave_internal  Save a parameter file.
%
%   ZeltoParameterFileSave_internal(file, fileName)
%
%   Inputs
%     file      uint64 parameter file handle from ZeltoParameterFileOpen_internal or ZeltoParameterFileGetDefaults_internal
%     fileName  file name: char row, or ''
%   Outputs: none.
%
%   An addition to the listed gateways (in both sets): it wraps ZeltoParameterFileSave with
%   the inputs of that function in order.
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoParameterFileSave_internal: the compiled module is missing beside this help file.');
