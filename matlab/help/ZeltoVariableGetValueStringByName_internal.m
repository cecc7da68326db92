% ZeltoVariableGetValueStringByName_internal  Read a string variable by name.
%
%   text = ZeltoVariableGetValueStringByName_internal(handle, task, name, size)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     task    controller task number: int32 or uint32, or a double holding a whole number
%     name    variable name: char row, or ''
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
error('ZeltoVariableGetValueStringByName_internal: the compiled module is missing beside this help file.');
