% ZeltoVariableGetGlobalDoubles_internal  Read consecutive global variables.
%
%   values = ZeltoVariableGetGlobalDoubles_internal(handle, first, count)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     first   index of the first variable: int32 or uint32, or a double holding a whole number
%     count   number of variables: int32 or uint32, or a double holding a whole number
%   Output
%     values  count-by-1 double column of the values
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoVariableGetGlobalDoubles_internal: the compiled module is missing beside this help file.');
