function id = identifier(error, location)
% identifier  The MATLAB error identifier of an error of the list, by name, from ErrorTags.
%
%   id = zelto.internal.identifier('ProgramTimeout', 'WaitMoveTimeout') is
%   the identifier the gateways raise that error value with; the codes and
%   locations come from machine.m, the identifier from ErrorTags
%   (ZeltoGetErrorIdentifier_internal), asked once per error.
  persistent known
  if isempty(known)
    known = struct();
  end
  key = [error '_' location];
  if ~isfield(known, key)
    codes = zelto.internal.machine('ErrorCode');
    locations = zelto.internal.machine('ErrorLocation');
    known.(key) = ZeltoGetErrorIdentifier_internal(codes.(error), locations.(error).(location));
  end
  id = known.(key);
end
