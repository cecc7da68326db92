% ZeltoProgramGetAddedPrograms_internal  List the programs added to the controller.
%
%   programs = ZeltoProgramGetAddedPrograms_internal(handle)
%
%   Inputs
%     handle    uint64 connection handle from ZeltoConnect_internal
%   Output
%     programs  1-by-n struct array with fields Name (char) and AssociatedTasks
%               (double); 1-by-0 with both fields when none is added
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size, or a handle no
%   gateway handed out (or one already released), is refused before the
%   library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoProgramGetAddedPrograms_internal: the compiled module is missing beside this help file.');
