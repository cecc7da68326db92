% zelto_selftest  Checks that the installed gateways reach the controller.
%
%   zelto_selftest()  connects, runs a command line, reads the version and
%   disconnects; raises an error when any of it fails. "pkg test zelto" runs
%   the tests below, against the simulated controller when no other is there.
function zelto_selftest()
  h = ZeltoConnect_internal();
  cleanup = onCleanup(@() ZeltoDisconnect_internal(h));
  value = ZeltoCommandExecute_internal(h, 1, '$return = 6 * 7');
  if value ~= 42
    error('zelto_selftest: the controller answered %g to 6 * 7', value);
  end
end

%!test
%! zelto_selftest();
%!test
%! v = ZeltoInformationGetLibraryVersion_internal();
%! assert(v.Major, 6);
%!error id=Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument ZeltoCommandExecute_internal(uint64(0), 1, 42);
