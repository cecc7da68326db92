% ZeltoParameterFileGetValueString_internal  Read a parameter of a parameter file as text.
%
%   text = ZeltoParameterFileGetValueString_internal(file, identifier, index, size)
%
%   Inputs
%     file        uint64 parameter file handle from ZeltoParameterFileOpen_internal or ZeltoParameterFileGetDefaults_internal
%     identifier  parameter identifier: int32 or uint32, or a double holding a whole number
%     index       axis or task index of the parameter: int32 or uint32, or a double holding a whole number
%     size        buffer size in bytes, the NUL included: int32 or uint32, or a double holding a whole number
%   Output
%     text  char row, the parameter's value
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoParameterFileGetValueString_internal: the compiled module is missing beside this help file.');
