% ZeltoVariableSetValueByName_internal  Write a variable by name.
%
%   ZeltoVariableSetValueByName_internal(handle, task, name, value)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     task    controller task number: int32 or uint32, or a double holding a whole number
%     name    variable name: char row, or ''
%     value   real double
%   Outputs: none.
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoVariableSetValueByName_internal: the compiled module is missing beside this help file.');
