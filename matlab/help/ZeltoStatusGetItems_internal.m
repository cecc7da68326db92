% ZeltoStatusGetItems_internal  Read several status items at once.
%
%   values = ZeltoStatusGetItems_internal(handle, count, indexes, items, arguments)
%
%   Inputs
%     handle     uint64 connection handle from ZeltoConnect_internal
%     count      number of items: int32 or uint32, or a double holding a whole number
%     indexes    uint16 array of axis or task indexes, at least count elements
%     items      uint32 array of status items, at least count elements
%     arguments  uint32 array of item arguments, at least count elements
%   Output
%     values  count-by-1 double column, one value per item
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoStatusGetItems_internal: the compiled module is missing beside this help file.');
