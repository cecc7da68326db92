% ZeltoIOAnalogInput_internal  Read an analog input.
%
%   value = ZeltoIOAnalogInput_internal(handle, task, index, axis)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     task    controller task number: int32 or uint32, or a double holding a whole number
%     index   input number: int32 or uint32, or a double holding a whole number
%     axis    axis index: int32 or uint32, or a double holding a whole number
%   Output
%     value  double, the input's value
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoIOAnalogInput_internal: the compiled module is missing beside this help file.');
