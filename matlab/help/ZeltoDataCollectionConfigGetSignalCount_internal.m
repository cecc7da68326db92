% ZeltoDataCollectionConfigGetSignalCount_internal  Read how many signals a configuration holds.
%
%   count = ZeltoDataCollectionConfigGetSignalCount_internal(config)
%
%   Inputs
%     config  uint64 configuration from ZeltoDataCollectionConfigCreate_internal
%   Output
%     count   uint16
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size, or a handle no
%   gateway handed out (or one already released), is refused before the
%   library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoDataCollectionConfigGetSignalCount_internal: the compiled module is missing beside this help file.');
