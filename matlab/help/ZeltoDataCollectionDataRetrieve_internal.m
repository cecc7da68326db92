% ZeltoDataCollectionDataRetrieve_internal  Fetch collected samples, signal by signal.
%
%   data = ZeltoDataCollectionDataRetrieve_internal(handle, signals, samples)
%
%   Inputs
%     handle   uint64 connection handle from ZeltoConnect_internal
%     signals  signal count: uint16, or a double holding a whole number from 0 to 65535
%     samples  sample count: int32 or uint32, or a double holding a whole number
%   Output
%     data     (signals*samples)-by-1 double; element s*samples+n+1 is signal s+1 in
%           sample n+1. A product the host cannot hold raises the out-of-memory
%           error "Morvanel:Zelto:OutOfMemory:Location_0" before the library is called
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size, or a handle no
%   gateway handed out (or one already released), is refused before the
%   library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoDataCollectionDataRetrieve_internal: the compiled module is missing beside this help file.');
