% ZeltoDataCollectionConfigCreate_internal  Make a data collection configuration with the controller's defaults.
%
%   config = ZeltoDataCollectionConfigCreate_internal(handle)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%   Output
%     config  uint64 configuration; release it with
%             ZeltoDataCollectionConfigFree_internal
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size, or a handle no
%   gateway handed out (or one already released), is refused before the
%   library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoDataCollectionConfigCreate_internal: the compiled module is missing beside this help file.');
