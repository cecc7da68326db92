% ZeltoMotionCCWAxisRadius_internal  Counterclockwise arc of two axes with a radius, at a feed rate.
%
%   ZeltoMotionCCWAxisRadius_internal(handle, task, axis1, end1, axis2, end2, radius, feedRate)
%
%   Inputs
%     handle    uint64 connection handle from ZeltoConnect_internal
%     task      controller task number: int32 or uint32, or a double holding a whole number
%     axis1     first axis index: int32 or uint32, or a double holding a whole number
%     end1      end point on the first axis: real double
%     axis2     second axis index: int32 or uint32, or a double holding a whole number
%     end2      end point on the second axis: real double
%     radius    radius: real double
%     feedRate  feed rate: real double
%   Outputs: none.
%
%   Listed in the 64-bit set, and a companion in the other, so that MATLAB
%   code has every arc in both.
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoMotionCCWAxisRadius_internal: the compiled module is missing beside this help file.');
