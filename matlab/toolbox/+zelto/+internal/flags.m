function s = flags(value, word)
% flags  A status word as a struct of logical fields, one per named bit.
%
%   s = zelto.internal.flags(value, 'AxisStatus') has a field for each bit
%   of AxisStatus in ZeltoC.h (s.Homed, s.MoveDone, ...), true where value
%   has the bit set.
  bits = zelto.internal.machine('Flags', word);
  names = fieldnames(bits);
  s = struct();
  for k = 1:numel(names)
    s.(names{k}) = bitand(value, bits.(names{k})) ~= 0;
  end
end
