% ZeltoTuningSetGain_internal  Set four servo gains of an axis.
%
%   ZeltoTuningSetGain_internal(handle, task, axis, real1, real2, real3, real4)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     task    controller task number: int32 or uint32, or a double holding a whole number
%     axis    axis index: int32 or uint32, or a double holding a whole number
%     real1   real double
%     real2   real double
%     real3   real double
%     real4   real double
%   Outputs: none.
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoTuningSetGain_internal: the compiled module is missing beside this help file.');
