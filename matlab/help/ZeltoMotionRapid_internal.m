% ZeltoMotionRapid_internal  Move the axes of a mask rapidly, each at its own speed.
%
%   ZeltoMotionRapid_internal(handle, task, axes, positions, speeds)
%
%   Inputs
%     handle     uint64 connection handle from ZeltoConnect_internal
%     task       controller task number: int32 or uint32, or a double holding a whole number
%     axes       axis mask, bit i for axis i: int32 or uint32, or a double holding a whole number
%     positions  real double array, one position per axis of the mask, lowest axis first
%     speeds     real double array, one speed per axis of the mask
%   Outputs: none.
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoMotionRapid_internal: the compiled module is missing beside this help file.');
