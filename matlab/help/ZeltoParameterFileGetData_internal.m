% ZeltoParameterFileGetData_internal  Read a named entry of a parameter file.
%
%   text = ZeltoParameterFileGetData_internal(file, key, size)
%
%   Inputs
%     file  uint64 parameter file handle from ZeltoParameterFileOpen_internal or ZeltoParameterFileGetDefaults_internal
%     key   entry name: char row, or ''
%     size  buffer size in bytes, the NUL included: int32 or uint32, or a double holding a whole number
%   Output
%     text  char row, the entry's text
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoParameterFileGetData_internal: the compiled module is missing beside this help file.');
