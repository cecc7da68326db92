% ZeltoGetLastBuildResults_internal  List the messages of the connection's last program build.
%
%   results = ZeltoGetLastBuildResults_internal(handle)
%
%   Inputs
%     handle   uint64 connection handle from ZeltoConnect_internal
%   Output
%     results  1-by-n struct array with fields FilePath (char), LineNumber
%              (double, unsigned), Kind (double, signed: 0 information, 1 warning,
%              2 error) and Message (char); 1-by-0 with all four fields when
%              the build left no message
%
%   A library failure raises an error whose identifier names it,
%   "Morvanel:Zelto:<ErrorName>:<LocationName>", with the library's text as
%   message. An input of the wrong number, class or size, or a handle no
%   gateway handed out (or one already released), is refused before the
%   library is called, with the identifier
%   "Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument".

% This file gives help only; the compiled module beside it is what runs.
error('ZeltoGetLastBuildResults_internal: the compiled module is missing beside this help file.');
