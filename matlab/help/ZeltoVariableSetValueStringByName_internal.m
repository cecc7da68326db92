% ZeltoVariableSetValueStringByName_internal  Write a string variable by name.
%
%   ZeltoVariableSetValueStringByName_internal(handle, task, name, text)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     task    controller task number: int32 or uint32, or a double holding a whole number
%     name    variable name: char row, or ''
%     text    the text: char row, or ''
%   Outputs: none.
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoVariableSetValueStringByName_internal: the compiled module is missing beside this help file.');
