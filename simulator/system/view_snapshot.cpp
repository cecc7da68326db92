// The live view's snapshot: the controller's state read at one instant, then
// written as JSON outside the controller's lock.
#include "simulator/system/view_snapshot.hpp"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "QelSimMachine.h"
#include "ZeltoC.h"
#include "platform/task_state_names.hpp"
#include "simulator/system/controller.hpp"
#include "simulator/system/journal.hpp"
#include "simulator/view/service.hpp"

namespace qelsim {
namespace {

// One axis as read under the lock. The numbers are all double because StatusItemLocked writes its
// result into a double, and the two status words stay whole here until Bit picks flags out of
// them.
struct AxisView {
  std::string name;
  double command = 0, feedback = 0, velocity = 0, axisStatus = 0, driveStatus = 0, fault = 0;
};

struct TaskView {
  double state = 0, line = 0, errorCode = 0, errorLocation = 0;
};

// The status items read for each axis and each task, and where they go.
constexpr std::pair<uint16_t, double AxisView::*> kAxisItems[] = {
    {QelSimItem_PositionCommand, &AxisView::command},
    {QelSimItem_PositionFeedback, &AxisView::feedback},
    {QelSimItem_VelocityFeedback, &AxisView::velocity},
    {QelSimItem_AxisStatus, &AxisView::axisStatus},
    {QelSimItem_DriveStatus, &AxisView::driveStatus},
    {QelSimItem_AxisFault, &AxisView::fault},
};
// The pointer to member says which field receives the item, so a further item needs a field and a
// row here, plus a Field call in ViewSnapshot to reach the JSON.
constexpr std::pair<uint16_t, double TaskView::*> kTaskItems[] = {
    {QelSimItem_TaskState, &TaskView::state},
    {QelSimItem_TaskProgramLine, &TaskView::line},
    {QelSimItem_TaskErrorCode, &TaskView::errorCode},
    {QelSimItem_TaskErrorLocation, &TaskView::errorLocation},
};

void AppendNumber(std::string& out, double value) {
  // JSON has no NaN or infinity.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // 17 significant digits bring back the same double when read. The longest such text, with sign,
  // point and a three-digit exponent, is 24 characters and fits the 32 bytes.
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  out += text;
}

void AppendString(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass the test below
    // 0x20. As unsigned it is copied through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

const char* StateName(double state) {
  switch (static_cast<int64_t>(state)) {
#define ZELTO_TASK_STATE_CASE(value, name) \
  case value:                              \
    return name;
    ZELTO_TASK_STATE_NAMES(ZELTO_TASK_STATE_CASE)
#undef ZELTO_TASK_STATE_CASE
    default:
      return "Unknown";
  }
}

// Status words arrive as doubles. Going through int64_t keeps bit 31 and also takes a negative
// value: both 2147483648 and -2147483648 end as 0x80000000.
bool Bit(double word, uint32_t mask) {
  return (static_cast<uint32_t>(static_cast<int64_t>(word)) & mask) != 0;
}

// One "key":value member of an object; comma first unless it is the first.
void Key(std::string& out, const char* key, bool comma) {
  if (comma) out += ',';
  out += '"';
  out += key;
  out += "\":";
}
void Field(std::string& out, const char* key, double value, bool comma = true) {
  Key(out, key, comma);
  AppendNumber(out, value);
}
void Field(std::string& out, const char* key, const std::string& text, bool comma = true) {
  Key(out, key, comma);
  AppendString(out, text);
}
// A string literal or const char* passed as the value would choose this overload, since a pointer
// converts to bool before it converts to std::string. Wrap such text in std::string.
void Field(std::string& out, const char* key, bool flag, bool comma = true) {
  Key(out, key, comma);
  out += flag ? "true" : "false";
}

// The axes and the tasks as JSON arrays.
void AppendAxes(std::string& out, const std::vector<AxisView>& axes) {
  out += ",\"axes\":[";
  for (size_t i = 0; i < axes.size(); ++i) {
    const AxisView& a = axes[i];
    out += i == 0 ? "{" : ",{";
    Field(out, "name", a.name, false);
    Field(out, "positionCommand", a.command);
    Field(out, "positionFeedback", a.feedback);
    Field(out, "velocity", a.velocity);
    Field(out, "enabled", Bit(a.driveStatus, DriveStatus_Enabled));
    Field(out, "moving", Bit(a.driveStatus, DriveStatus_MoveActive));
    Field(out, "homed", Bit(a.axisStatus, AxisStatus_Homed));
    Field(out, "fault", a.fault);
    out += '}';
  }
  out += ']';
}

void AppendTasks(std::string& out, const std::vector<TaskView>& tasks) {
  out += ",\"tasks\":[";
  for (size_t i = 0; i < tasks.size(); ++i) {
    const TaskView& t = tasks[i];
    out += i == 0 ? "{" : ",{";
    Field(out, "task", static_cast<double>(i), false);
    Field(out, "state", std::string(StateName(t.state)));
    Field(out, "stateValue", t.state);
    Field(out, "line", t.line);
    Field(out, "errorCode", t.errorCode);
    Field(out, "errorLocation", t.errorLocation);
    out += '}';
  }
  out += ']';
}

}  // namespace

std::string ViewSnapshot() {
  Controller& controller = Controller::Instance();
  std::vector<AxisView> axes;
  std::vector<TaskView> tasks(kTaskCount);
  double time = 0;
  {
    // One look: everything as it is at one instant, the lock taken once. Like
    // any entry point it first brings the controller to the clock's time, so
    // the page moves while the host sleeps; a look runs no program line, so
    // what a program does is the same whether or not the view looks.
    const auto lock = controller.Enter();
    time = controller.TimeLocked();
    axes.resize(controller.AxisCountLocked());
    for (uint32_t axis = 0; axis < axes.size(); ++axis) {
      axes[axis].name = controller.AxisNameLocked(axis);
      for (const auto& [item, field] : kAxisItems) {
        controller.StatusItemLocked(static_cast<uint16_t>(axis), item, 0, time, axes[axis].*field);
      }
    }
    for (uint32_t task = 0; task < kTaskCount; ++task) {
      for (const auto& [item, field] : kTaskItems) {
        controller.StatusItemLocked(static_cast<uint16_t>(task), item, 0, time, tasks[task].*field);
      }
    }
  }
  const std::vector<std::string> lines = Journal::Instance().RecentCommands();

  std::string out;
  out.reserve(256 + 256 * axes.size() + 128 * tasks.size() + 64 * lines.size());
  out += "{\"timeMs\":";
  AppendNumber(out, time);
  AppendAxes(out, axes);
  AppendTasks(out, tasks);
  out += ",\"commands\":[";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i != 0) out += ',';
    AppendString(out, lines[i]);
  }
  out += "]}";
  return out;
}

// Hands over the function itself, not a finished text, so that a fresh snapshot can be made at
// each call.
void StartViewFromEnvironment() { view::StartFromEnvironment(ViewSnapshot); }

}  // namespace qelsim
