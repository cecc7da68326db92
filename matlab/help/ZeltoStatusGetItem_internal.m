% ZeltoStatusGetItem_internal  Read one status item.
%
%   value = ZeltoStatusGetItem_internal(handle, index, item, argument)
%
%   Inputs
%     handle    uint64 connection handle from ZeltoConnect_internal
%     index     axis or task index: uint16, or a double holding a whole number from 0 to 65535
%     item      status item: int32 or uint32, or a double holding a whole number
%     argument  item argument: int32 or uint32, or a double holding a whole number
%   Output
%     value  double, the item's value
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoStatusGetItem_internal: the compiled module is missing beside this help file.');
