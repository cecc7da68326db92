% ZeltoMotionAdvancedSlice_internal  Slice move of two axes with seven values, sent in order.
%
%   ZeltoMotionAdvancedSlice_internal(handle, task, axis1, axis2, value1, value2, value3, value4, value5, value6, value7)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     task    controller task number: int32 or uint32, or a double holding a whole number
%     axis1   first axis index: int32 or uint32, or a double holding a whole number
%     axis2   second axis index: int32 or uint32, or a double holding a whole number
%     value1  value 1: real double
%     value2  value 2: real double
%     value3  value 3: real double
%     value4  value 4: real double
%     value5  value 5: real double
%     value6  value 6: real double
%     value7  value 7: real double
%   Outputs: none.
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoMotionAdvancedSlice_internal: the compiled module is missing beside this help file.');
