% ZeltoVariableGetGlobalDouble_internal  Read one global variable.
%
%   value = ZeltoVariableGetGlobalDouble_internal(handle, index)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     index   variable index: int32 or uint32, or a double holding a whole number
%   Output
%     value  double, the variable's value
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoVariableGetGlobalDouble_internal: the compiled module is missing beside this help file.');
