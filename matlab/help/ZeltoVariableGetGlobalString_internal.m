% ZeltoVariableGetGlobalString_internal  Read a global string variable.
%
%   text = ZeltoVariableGetGlobalString_internal(handle, index, size)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     index   variable index: int32 or uint32, or a double holding a whole number
%     size    buffer size in bytes, the NUL included: int32 or uint32, or a double holding a whole number
%   Output
%     text  char row, the variable's text
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoVariableGetGlobalString_internal: the compiled module is missing beside this help file.');
