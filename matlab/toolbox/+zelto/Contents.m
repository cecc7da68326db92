% zelto  The controller as MATLAB and Octave objects, over the Zelto gateways.
%
% Classes
%   zelto.Controller      - A connection to the controller, with named methods.
%   zelto.DataCollection  - A data collection: signals sampled every period.
%
% Start with
%   c = zelto.Controller();
%   c.enable('X'); c.moveAbs('X', 10, 5); c.waitForMotionDone('X');
%   c.position('X')
%   help zelto.Controller
%
% The toolbox calls the Zelto<Function>_internal gateway modules beside its
% folder; they remain the layer below, for calls the classes do not offer.
% A compiled gateway cannot be interrupted while it runs: the toolbox waits
% in calls of at most 100 ms, and ZeltoCallbackWait_internal with -1 (no
% time-out) cannot be stopped with Ctrl-C.
