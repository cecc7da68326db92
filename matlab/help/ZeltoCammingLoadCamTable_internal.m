% ZeltoCammingLoadCamTable_internal  Load a cam table from a file.
%
%   ZeltoCammingLoadCamTable_internal(handle, task, axis, int1, master, int2, int3, text, wrap)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     task    controller task number: int32 or uint32, or a double holding a whole number
%     axis    axis index: int32 or uint32, or a double holding a whole number
%     int1    int32 or uint32, or a double holding a whole number
%     master  master axis index: int32 or uint32, or a double holding a whole number
%     int2    int32 or uint32, or a double holding a whole number
%     int3    int32 or uint32, or a double holding a whole number
%     text    cam table file name: char row, or ''
%     wrap    int32 or uint32, or a double holding a whole number
%   Outputs: none.
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoCammingLoadCamTable_internal: the compiled module is missing beside this help file.');
