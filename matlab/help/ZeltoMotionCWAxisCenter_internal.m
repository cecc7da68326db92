% ZeltoMotionCWAxisCenter_internal  Clockwise arc of two axes around a centre, at a feed rate.
%
%   ZeltoMotionCWAxisCenter_internal(handle, task, axis1, end1, axis2, end2, centerI, centerJ, feedRate)
%
%   Inputs
%     handle    uint64 connection handle from ZeltoConnect_internal
%     task      controller task number: int32 or uint32, or a double holding a whole number
%     axis1     first axis index: int32 or uint32, or a double holding a whole number
%     end1      end point on the first axis: real double
%     axis2     second axis index: int32 or uint32, or a double holding a whole number
%     end2      end point on the second axis: real double
%     centerI   centre offset on the first axis: real double
%     centerJ   centre offset on the second axis: real double
%     feedRate  feed rate: real double
%   Outputs: none.
%
%   A companion gateway: it adds a step MATLAB code needs beside the listed
%   gateways, built in both sets.
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoMotionCWAxisCenter_internal: the compiled module is missing beside this help file.');
