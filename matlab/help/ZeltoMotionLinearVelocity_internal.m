% ZeltoMotionLinearVelocity_internal  Move the axes of a mask in a straight line at a feed rate.
%
%   ZeltoMotionLinearVelocity_internal(handle, task, axes, positions, feedRate)
%
%   Inputs
%     handle     uint64 connection handle from ZeltoConnect_internal
%     task       controller task number: int32 or uint32, or a double holding a whole number
%     axes       axis mask, bit i for axis i: int32 or uint32, or a double holding a whole number
%     positions  real double array, one position per axis of the mask, lowest axis first
%     feedRate   feed rate: real double
%   Outputs: none.
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoMotionLinearVelocity_internal: the compiled module is missing beside this help file.');
