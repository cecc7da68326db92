% The main session through the toolbox (zelto.Controller), in Octave or
% MATLAB: connect, enable and home X and Y, collect the time and both
% positions while the controller program pattern.pgm draws its pattern,
% answer the messages it sends (callback 1001), then plot X and Y against
% time and the path of the axes into a PNG file.
%   octave_toolbox_session(programFile, workDir)
%     programFile  the controller program (examples/pattern.pgm)
%     workDir      a folder for the plot, octave_toolbox_session.png
function octave_toolbox_session(programFile, workDir)
  c = zelto.Controller();
  c.enable('X Y');
  c.home('X Y');  % returns once both are home

  % The time and both positions every 10 ms, for up to 40 s.
  periodMs = 10;
  dc = c.dataCollection({'DataCollectionClock', 0; 'PositionFeedback', 'X'; ...
                         'PositionFeedback', 'Y'}, periodMs, 4000);
  dc.start();
  fprintf('Running %s on task %d\n', programFile, c.Task);
  c.runProgram(programFile);

  % The program sends callback 1001 with a kind, a number and its text.
  handlers = {1001, @(kind, number, varargin) showMessage(c.Task, number, varargin)};
  answered = c.answerCallbacks(handlers, 'Timeout', 60000);
  state = c.taskState();
  if state.Value ~= zelto.Controller.taskStates().ProgramComplete
    e = c.taskError();
    error('octave_toolbox_session: the program stopped (%s): %s', state.Name, e.message);
  end
  dc.stop();
  [data, t] = dc.retrieve();
  x = c.position('X');
  y = c.position('Y');
  delete(dc);
  c.close();

  % Drawn off screen: octave-cli has no window, so Octave draws with gnuplot
  % (and says it would rather have a window: that warning is turned off).
  if exist('OCTAVE_VERSION', 'builtin')
    warning('off', 'Octave:gnuplot-graphics');
  end
  figure('visible', 'off', 'position', [0 0 1200 520]);
  subplot(1, 2, 1);
  plot(t, data(:, 2), t, data(:, 3), 'linewidth', 2);
  grid on;
  legend('X', 'Y', 'location', 'northwest');
  xlabel('time (s)');
  ylabel('position (units)');
  title('X and Y against time');
  subplot(1, 2, 2);
  plot(data(:, 2), data(:, 3), 'linewidth', 2);
  axis equal;
  grid on;
  xlabel('X (units)');
  ylabel('Y (units)');
  title('Path of the axes (Y against X)');
  plotFile = fullfile(workDir, 'octave_toolbox_session.png');
  print('-dpng', '-r100', plotFile);
  close();

  fprintf('\n  %-26s %10d\n', 'messages answered', answered);
  fprintf('  %-26s %10.4f\n', 'final X', x, 'final Y', y);
  fprintf('  %-26s %10d\n', 'samples collected', size(data, 1));
  fprintf('  %-26s %10.2f s\n', 'motion time collected', size(data, 1) * periodMs / 1000);
  fprintf('\nPlot written to %s\n', plotFile);
end

function showMessage(task, number, parts)
  % Numbers as %g, texts as they are, blank-separated.
  for k = 1:numel(parts)
    if isnumeric(parts{k})
      parts{k} = sprintf('%g', parts{k});
    end
  end
  fprintf('  controller (task %d, message %g): %s\n', task, number, strjoin(parts, ' '));
end
