% ZeltoMotionWaitForMotionDone_internal  Wait until the motion of some axes is done, or a time-out passes.
%
%   timedOut = ZeltoMotionWaitForMotionDone_internal(handle, axes, waitOption, timeout)
%
%   Inputs
%     handle      uint64 connection handle from ZeltoConnect_internal
%     axes        axis mask, bit i for axis i: int32 or uint32, or a double holding a whole number
%     waitOption  0 move done, 1 in position: int32 or uint32, or a double holding a whole number
%     timeout     time-out in milliseconds: int32 or uint32, or a double holding a whole number
%   Output
%     timedOut  logical, true when the wait timed out before the motion was done
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoMotionWaitForMotionDone_internal: the compiled module is missing beside this help file.');
