function text = numberText(value)
% numberText  A number as the controller's command lines read it.
%
%   15 significant digits, as the host library writes numbers into command
%   lines; an exponent is written as "(m*(10**(e)))", which the language reads.
  text = sprintf('%.15G', value);
  parts = regexp(text, '^(-?[0-9.]+)E([-+][0-9]+)$', 'tokens', 'once');
  if ~isempty(parts)
    text = sprintf('(%s*(10**(%d)))', parts{1}, str2double(parts{2}));
  end
end
