% ZeltoParameterFileGetAxisMask_internal  Read the axes a parameter file holds.
%
%   mask = ZeltoParameterFileGetAxisMask_internal(file)
%
%   Inputs
%     file  uint64 parameter file handle from ZeltoParameterFileOpen_internal or ZeltoParameterFileGetDefaults_internal
%   Output
%     mask  uint32 axis mask, bit i for axis i
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoParameterFileGetAxisMask_internal: the compiled module is missing beside this help file.');
