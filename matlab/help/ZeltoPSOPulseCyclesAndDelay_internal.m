% ZeltoPSOPulseCyclesAndDelay_internal  Set the PSO pulse with cycles and delay.
%
%   ZeltoPSOPulseCyclesAndDelay_internal(handle, task, axis, time1, time2, cycles, delay)
%
%   Inputs
%     handle  uint64 connection handle from ZeltoConnect_internal
%     task    controller task number: int32 or uint32, or a double holding a whole number
%     axis    axis index: int32 or uint32, or a double holding a whole number
%     time1   real double
%     time2   real double
%     cycles  real double
%     delay   real double
%   Outputs: none.
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size is refused before
%   the library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoPSOPulseCyclesAndDelay_internal: the compiled module is missing beside this help file.');
