% ZeltoToolboxCall_internal  The fast path of a zelto.Controller motion method.
%
%   done = ZeltoToolboxCall_internal(controller, method, inputs...)
%
%   Inputs
%     controller  the zelto.Controller object: its Handle, Task and AxisList
%                 (the controller's axis names, each followed by a space)
%     method      the method's name: 'moveAbs', 'moveInc', 'freeRun',
%                 'freeRunStop', 'enable', 'disable', 'home' or 'abort'
%     inputs      the method's inputs as its caller gave them
%   Outputs
%     done        true once the method's library function was called; false
%                 when it declined, having called nothing
%
%   It calls the library only when every input is in the one form it takes:
%   an axis as one of the object's names or a double index, axes as a char
%   row of names separated by spaces or commas, numbers as finite real
%   doubles, no options, an open controller. Anything else it declines, and
%   the method checks (and refuses, naming the input) in M code. A library
%   failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message.

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoToolboxCall_internal: the compiled module is missing beside this help file.');
