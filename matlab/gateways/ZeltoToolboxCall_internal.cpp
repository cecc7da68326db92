// Gateway ZeltoToolboxCall_internal: the fast path of the toolbox's motion
// methods. It takes the zelto.Controller object, the method's name and the
// method's inputs as its caller gave them; reads the connection, the task and
// the axis names from the object's properties; and, when every input is in
// the one form the fast path takes, calls the method's export and returns
// true. Anything else (another form or class, a name the object does not
// hold, options, a closed controller, a method without a fast path) it
// declines before any library call, returning false, and the method's M code
// then checks, refuses or converts as it always did. A first input that is no
// such object is refused, as on a host without objects. A library failure
// raises as every gateway's does.
#include <cstring>

#include "matlab/gateway.hpp"

namespace {

using zmex::ToolboxCall;

struct Method {
  const char* name;
  // Calls the export when the inputs (after the object and the name) are in
  // the fast form: true once it has been called, false to decline.
  bool (*call)(const ToolboxCall& call);
};

const Method kMethods[] = {
    {"moveAbs",
     [](const ToolboxCall& call) {
       AxisIndex axis = 0;
       double position = 0, speed = 0;
       return call.Inputs(3) && call.Axis(0, &axis) && call.Finite(1, &position) &&
              call.Finite(2, &speed) &&
              call.Done(ZeltoMotionMoveAbs(call.Handle(), call.Task(), axis, position, speed));
     }},
    {"moveInc",
     [](const ToolboxCall& call) {
       AxisIndex axis = 0;
       double distance = 0, speed = 0;
       return call.Inputs(3) && call.Axis(0, &axis) && call.Finite(1, &distance) &&
              call.Finite(2, &speed) &&
              call.Done(ZeltoMotionMoveInc(call.Handle(), call.Task(), axis, distance, speed));
     }},
    {"freeRun",
     [](const ToolboxCall& call) {
       AxisIndex axis = 0;
       double speed = 0;
       return call.Inputs(2) && call.Axis(0, &axis) && call.Finite(1, &speed) &&
              call.Done(ZeltoMotionFreeRun(call.Handle(), call.Task(), axis, speed));
     }},
    {"freeRunStop",
     [](const ToolboxCall& call) {
       AxisIndex axis = 0;
       return call.Inputs(1) && call.Axis(0, &axis) &&
              call.Done(ZeltoMotionFreeRunStop(call.Handle(), call.Task(), axis));
     }},
    {"enable",
     [](const ToolboxCall& call) {
       AxisMask axes = 0;
       return call.Inputs(1) && call.Axes(0, &axes) &&
              call.Done(ZeltoMotionEnable(call.Handle(), call.Task(), axes));
     }},
    {"disable",
     [](const ToolboxCall& call) {
       AxisMask axes = 0;
       return call.Inputs(1) && call.Axes(0, &axes) &&
              call.Done(ZeltoMotionDisable(call.Handle(), call.Task(), axes));
     }},
    {"home",
     [](const ToolboxCall& call) {
       AxisMask axes = 0;
       return call.Inputs(1) && call.Axes(0, &axes) &&
              call.Done(ZeltoMotionHome(call.Handle(), call.Task(), axes));
     }},
    {"abort",
     [](const ToolboxCall& call) {
       AxisMask axes = 0;
       return call.Inputs(1) && call.Axes(0, &axes) &&
              call.Done(ZeltoMotionAbort(call.Handle(), axes));
     }},
};

}  // namespace

ZELTO_GATEWAY_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const zmex::Call checked{"ZeltoToolboxCall_internal", 1, nlhs, plhs, nrhs, prhs};
  const ToolboxCall call{checked, nrhs, prhs};
  bool done = false;
  if (call.Open()) {
    for (const Method& method : kMethods) {
      if (call.Named(method.name)) {
        done = method.call(call);
        break;
      }
    }
  }
  checked.Place(0, zmex::LogicalFlag(done ? 1 : 0));
}
