% ZeltoDataCollectionConfigAddSignal_internal  Add a signal to a data collection configuration.
%
%   ZeltoDataCollectionConfigAddSignal_internal(config, item, index, argument)
%
%   Inputs
%     config    uint64 configuration from ZeltoDataCollectionConfigCreate_internal
%     item      data item 0 to 448: int32 or uint32, or a double holding a whole number
%     index     index of the item: uint16, or a double holding a whole number from 0 to 65535
%     argument  argument of the item: int32 or uint32, or a double holding a whole number
%   Outputs: none.
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size, or a handle no
%   gateway handed out (or one already released), is refused before the
%   library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoDataCollectionConfigAddSignal_internal: the compiled module is missing beside this help file.');
