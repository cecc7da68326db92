% Runs the gateway case table through Octave's gateway modules: every row of a
% gateway in the set, then each gateway with bad inputs in every place. Prints
% "N passed, N failed" and ends Octave with status 1 when anything failed.
%   run_gateway_cases(casesFile, gatewayList)  gatewayList: the set's gateways, comma-separated
function run_gateway_cases(casesFile, gatewayList)
  inSet = strsplit(gatewayList, ',');
  [rows, badInputs] = read_cases(casesFile);
  % Octave can pass two kinds the stand-in host cannot make.
  badInputs = [badInputs, {sparse(1), @sin}];

  zelto_sim('reset');
  ctx.h = ZeltoConnect_internal();
  ctx.stale = ZeltoConnect_internal();
  zelto_sim('forget', ctx.stale);

  passed = 0;
  failed = 0;
  for i = 1:numel(rows)
    row = rows{i};
    if ~any(strcmp(row.gateway, inSet)) || has_token(row.setup, 'allocfail:')
      continue;
    end
    problem = run_row(row, ctx);
    if isempty(problem)
      passed = passed + 1;
    else
      failed = failed + 1;
      printf('FAILED line %d (%s): %s\n', row.line, row.gateway, problem);
    end
  end

  % Bad inputs in every place of each gateway's first successful row.
  done = {};
  for i = 1:numel(rows)
    row = rows{i};
    if ~any(strcmp(row.gateway, inSet)) || any(strcmp(row.gateway, done)) ...
        || ~strcmp(row.expect{1}, 'ok') || has_token(row.setup, 'allocfail:')
      continue;
    end
    done{end + 1} = row.gateway;
    variants = bad_variants(row, badInputs, ctx);
    for v = 1:numel(variants)
      bad = row;
      bad.inputs = {};
      bad.expect = {'refused', '"."'};
      bad.sent = '';
      problem = run_call(bad, variants{v}.inputs, ctx);
      if isempty(problem)
        passed = passed + 1;
      else
        failed = failed + 1;
        printf('FAILED bad input of %s (%s): %s\n', row.gateway, variants{v}.what, problem);
      end
    end
  end

  printf('%d passed, %d failed\n', passed, failed);
  if failed > 0
    exit(1);
  end
end

% ---- The table ----------------------------------------------------------------

function [rows, badInputs] = read_cases(file)
  lines = strsplit(fileread(file), "\n");
  rows = {};
  badInputs = {};
  for n = 1:numel(lines)
    line = strtrim(lines{n});
    if isempty(line) || line(1) == '#'
      continue;
    end
    if strncmp(line, 'badinputs:', 10)
      tokens = split_tokens(line(11:end));
      badInputs = cellfun(@(t) make_value(t, []), tokens, 'UniformOutput', false);
      continue;
    end
    fields = strtrim(strsplit(line, '|'));
    if numel(fields) ~= 6
      error('cases:format', '%s line %d: %d columns, not 6', file, n, numel(fields));
    end
    rows{end + 1} = struct('line', n, 'gateway', fields{1}, 'nargout', str2double(fields{2}), ...
                           'inputs', {split_tokens(fields{3})}, 'setup', {split_tokens(fields{4})}, ...
                           'expect', {split_tokens(fields{5})}, 'sent', fields{6});
  end
end

% Blank-separated tokens; a double-quoted part may hold blanks.
function tokens = split_tokens(text)
  tokens = regexp(text, '(?:[^\s"]|"[^"]*")+', 'match');
end

function found = has_token(tokens, prefix)
  found = any(strncmp(tokens, prefix, numel(prefix)));
end

% The texts between double quotes in token, in order.
function texts = quoted(token)
  texts = regexp(token, '"([^"]*)"', 'tokens');
  texts = cellfun(@(t) t{1}, texts, 'UniformOutput', false);
end

function value = make_value(token, ctx)
  switch token
    case 'H'
      value = ctx.h;
      return;
    case 'Hhigh'
      value = bitxor(ctx.h, uint64(2^32));
      return;
    case 'stale'
      value = ctx.stale;
      return;
    case 'Hnew'
      % A connection of its own, for a row that releases it.
      value = ZeltoConnect_internal();
      return;
    case 'F'
      % A parameter file of its own (the defaults), for a row that may close it.
      value = ZeltoParameterFileGetDefaults_internal();
      return;
    case 'C'
      % A data collection configuration of its own, for a row that may free it.
      % Made before the row's set-up: no fault of an earlier row may hit it.
      zelto_sim('reset');
      value = ZeltoDataCollectionConfigCreate_internal(ctx.h);
      return;
  end
  colon = find(token == ':', 1);
  kind = token(1:colon - 1);
  text = token(colon + 1:end);
  switch kind
    case 'cell'
      value = {};
    case 'struct'
      value = struct();
    case 'error'
      % error:<code>/<location>: 1-by-1, double fields.
      parts = strsplit(text, '/');
      value = struct('Code', numbers(parts{1}), 'Location', numbers(parts{2}));
    case 'errors'
      % errors:<n>: 1-by-n, every Code and Location 0.
      value = repmat(struct('Code', 0, 'Location', 0), 1, str2double(text));
    case 'complex'
      parts = str2double(strsplit(text, ','));
      value = complex(parts(1), parts(2));
    case 'char'
      value = quoted(text){1};
    case 'chars'
      value = char(quoted(text));
    case 'logical'
      value = logical(numbers(text));
    otherwise
      value = cast(numbers(text), kind);
  end
end

% [a,b,...] is a row, [a;b;...] a column.
function values = numbers(text)
  text = regexprep(text, '[\[\]]', '');
  if isempty(text)
    values = zeros(0, 0);
  elseif any(text == ';')
    values = str2double(strsplit(text, ';'))';
  else
    values = str2double(strsplit(text, ','));
  end
end

% ---- Running one call -------------------------------------------------------------

function problem = run_row(row, ctx)
  inputs = cellfun(@(t) make_value(t, ctx), row.inputs, 'UniformOutput', false);
  problem = run_call(row, inputs, ctx);
end

function problem = run_call(row, inputs, ctx)
  zelto_sim('reset');
  % Command lines first: a platform fault set up for the call must not hit them.
  for s = row.setup
    if strncmp(s{1}, 'command:', 8)
      ZeltoCommandExecute_internal(ctx.h, 1, quoted(s{1}){1});
    end
  end
  for s = row.setup
    setting = s{1};
    if strncmp(setting, 'fail:', 5)
      parts = regexp(setting, '^fail:(\w+)=(\d+)/(\d+)$', 'tokens'){1};
      zelto_sim('fail', parts{1}, str2double(parts{2}), str2double(parts{3}));
    elseif strcmp(setting, 'result:none')
      zelto_sim('result', 0, 0);
    elseif strncmp(setting, 'result:', 7)
      zelto_sim('result', 1, str2double(setting(8:end)));
    elseif strncmp(setting, 'initialized:', 12)
      zelto_sim('initialized', str2double(setting(13:end)));
    elseif strncmp(setting, 'advance:', 8)
      zelto_sim('advance', str2double(setting(9:end)));
    end
  end
  zelto_sim('clear_journal');

  [outputs, failure] = call_gateway(row.gateway, row.nargout, inputs);
  calls = zelto_sim('journal_count');
  sent = zelto_sim('commands');

  problem = check_outcome(row, outputs, failure, calls, ctx);
  if isempty(problem)
    problem = check_sent(row.sent, sent);
  end
end

function [outputs, failure] = call_gateway(name, count, inputs)
  outputs = {};
  failure = [];
  try
    if count == 0
      feval(name, inputs{:});
      % A value a call places without being asked becomes ans.
      if exist('ans', 'var')
        outputs = {ans};
      end
    else
      outputs = cell(1, count);
      [outputs{:}] = feval(name, inputs{:});
    end
  catch err
    failure = err;
  end
end

function problem = check_outcome(row, outputs, failure, calls, ctx)
  problem = '';
  verb = row.expect{1};
  if strcmp(verb, 'ok')
    if ~isempty(failure)
      problem = sprintf('raised %s: %s', failure.identifier, failure.message);
      return;
    end
    wanted = row.expect(2:end);
    if numel(outputs) ~= numel(wanted)
      problem = sprintf('%d outputs, expected %d', numel(outputs), numel(wanted));
      return;
    end
    for k = 1:numel(wanted)
      problem = check_output(wanted{k}, outputs{k}, ctx);
      if ~isempty(problem)
        problem = sprintf('output %d: %s', k, problem);
        return;
      end
    end
    return;
  end

  if isempty(failure)
    problem = 'raised no error';
    return;
  end
  if strcmp(verb, 'refused')
    identifier = 'Morvanel:Zelto:InvalidLibraryArgument:InvalidLibArgument';
    ending = quoted(row.expect{2}){1};
    if calls ~= 0
      problem = sprintf('refused after %d platform calls', calls);
      return;
    end
  else
    identifier = row.expect{2};
    if strcmp(identifier, '-')
      identifier = '';
    end
    ending = quoted(row.expect{3}){1};
  end
  if ~strcmp(failure.identifier, identifier)
    problem = sprintf('identifier %s, expected %s (%s)', failure.identifier, identifier, ...
                      failure.message);
  elseif numel(failure.message) < numel(ending) ...
      || ~strcmp(failure.message(end - numel(ending) + 1:end), ending)
    problem = sprintf('message "%s" does not end in "%s"', failure.message, ending);
  end
end

function problem = check_output(wanted, got, ctx)
  problem = '';
  if strcmp(wanted, 'newhandle')
    if ~isa(got, 'uint64') || ~isscalar(got) || got == 0
      problem = sprintf('not a handle: %s %s', class(got), mat2str(size(got)));
      return;
    end
    % The gateways know it: a call with it reaches the controller.
    try
      ZeltoCommandExecute_internal(got, 1, 'ENABLE X');
    catch err
      problem = sprintf('new handle refused: %s', err.message);
    end
    return;
  end
  if strcmp(wanted, 'newfile')
    if ~isa(got, 'uint64') || ~isscalar(got) || got == 0
      problem = sprintf('not a handle: %s %s', class(got), mat2str(size(got)));
      return;
    end
    % The gateways know it as a parameter file: it can be read and closed.
    try
      ZeltoParameterFileGetAxisMask_internal(got);
      ZeltoParameterFileClose_internal(got);
    catch err
      problem = sprintf('new parameter file refused: %s', err.message);
    end
    return;
  end
  if strncmp(wanted, 'structs0:', 9)
    % A 1-by-0 struct array with exactly these fields, in this order.
    names = strsplit(wanted(10:end), ',');
    if ~isstruct(got) || ~isequal(size(got), [1 0]) || ~isequal(fieldnames(got)', names)
      problem = sprintf('not a 1-by-0 struct array with fields %s', wanted(10:end));
    end
    return;
  end
  if strncmp(wanted, 'struct:', 7) && ~strcmp(wanted, 'struct:{}')
    pairs = strsplit(wanted(8:end), ',');
    if ~isstruct(got) || ~isequal(size(got), [1 1]) || numel(fieldnames(got)) ~= numel(pairs)
      problem = sprintf('not a 1-by-1 struct of %d fields', numel(pairs));
      return;
    end
    for p = 1:numel(pairs)
      nameValue = strsplit(pairs{p}, '=');
      if ~isfield(got, nameValue{1}) || ~isa(got.(nameValue{1}), 'double') ...
          || got.(nameValue{1}) ~= str2double(nameValue{2})
        problem = sprintf('field %s is not %s', nameValue{1}, nameValue{2});
        return;
      end
    end
    return;
  end
  expected = make_value(wanted, ctx);
  if ~strcmp(class(got), class(expected)) || ~isequal(size(got), size(expected)) ...
      || ~isequaln(got, expected)
    problem = sprintf('%s %s, expected %s', class(got), mat2str(got), wanted);
  end
end

function problem = check_sent(expected, sent)
  problem = '';
  if isempty(expected)
    return;
  end
  if strcmp(expected, 'none')
    wanted = {};
  else
    wanted = quoted(expected);
  end
  if ~isequal(sent(:)', wanted(:)') && ~(isempty(sent) && isempty(wanted))
    problem = sprintf('sent {%s}, expected {%s}', strjoin(sent, '; '), strjoin(wanted, '; '));
  end
end

% ---- Bad inputs -------------------------------------------------------------------

function variants = bad_variants(row, badInputs, ctx)
  good = cellfun(@(t) make_value(t, ctx), row.inputs, 'UniformOutput', false);
  variants = {};
  for place = 1:numel(good)
    for b = 1:numel(badInputs)
      inputs = good;
      inputs{place} = badInputs{b};
      variants{end + 1} = struct('inputs', {inputs}, ...
                                 'what', sprintf('%s in place %d', class(badInputs{b}), place));
    end
  end
  % One input too few, and one too many.
  if ~isempty(good)
    variants{end + 1} = struct('inputs', {good(1:end - 1)}, 'what', 'one input too few');
  end
  variants{end + 1} = struct('inputs', {[good, {1}]}, 'what', 'one input too many');
end
