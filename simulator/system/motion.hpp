// The motion of the simulated controller: its axes, what each task sets up
// for its moves, the motion commands (one handler per command id, each
// reading its line in motion_commands.cpp and handing it to the model here)
// and what status items and waits see of the motion at any time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "QelPlatform.h"
#include "QelSimMachine.h"
#include "simulator/system/axis.hpp"
#include "simulator/system/command_outcome.hpp"
#include "simulator/language/expression.hpp"
#include "simulator/language/keywords.hpp"
#include "simulator/system/axes.hpp"
#include "simulator/system/followers.hpp"
#include "simulator/system/limits.hpp"
#include "simulator/system/motion_line.hpp"
#include "simulator/system/servo.hpp"

namespace qelsim {

inline constexpr uint32_t kMotionAxes = 32;
inline constexpr uint32_t kMotionTasks = QEL_SIM_TASK_COUNT;

// The per-axis status items this part serves (simulator/README.md lists them).
enum MotionItem : uint16_t {
  kPositionCommandItem = QelSimItem_PositionCommand,
  kPositionFeedbackItem = QelSimItem_PositionFeedback,
  kAxisStatusItem = QelSimItem_AxisStatus,
  kDriveStatusItem = QelSimItem_DriveStatus,
  kVelocityCommandItem = QelSimItem_VelocityCommand,
  kVelocityFeedbackItem = QelSimItem_VelocityFeedback,
  kAccelerationCommandItem = QelSimItem_AccelerationCommand,
  kAxisFaultItem = QelSimItem_AxisFault,
  kExternalPositionItem = QelSimItem_ExternalPosition,
  kFollowingErrorItem = QelSimItem_FollowingError,
  kFollowingItem = QelSimItem_Following,
};

class Motion {
 public:
  // axes: the controller's axes, by which lines name them; evaluator: how
  // the numbers of a line's arguments are read.
  Motion(const Axes& axes, const Evaluator& evaluator) : names_(axes), evaluator_(evaluator) {}

  void Reset();

  // The motion commands, one handler each: the controller's table of
  // command ids routes the lines of the motion family to them.
  using Line = MotionLine;
  using Handler = QelErrorValue (Motion::*)(uint32_t task, Line& line, double now, uint32_t& hold);

  QelErrorValue AxisState(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue Home(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue PointToPoint(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue FreeRun(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue Coordinated(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue Arc(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue Ramp(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue Scurve(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue Mode(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue PosOffset(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue SetExtPos(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue Servo(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue ToLimit(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue OutOfLimit(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue Zone(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue Refuse(uint32_t task, Line& line, double now, uint32_t& hold);
  // Brake, gearing, camming, feedrate override and the servo loop's commands
  // (motion_families.cpp).
  QelErrorValue Brake(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue Gear(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue LoadCamTable(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue LoadCamVar(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue CamSync(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue FreeCamTable(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue FeedrateOverride(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue SetGain(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue LoopTrans(uint32_t task, Line& line, double now, uint32_t& hold);
  QelErrorValue Oscillate(uint32_t task, Line& line, double now, uint32_t& hold);
  // Runs a command line of the motion family with its handler at controller
  // time now.
  CommandOutcome Execute(uint32_t task, const Keyword& keyword, Handler handler,
                         std::string_view rest, double now);

  // Finishes every move that is over at time t.
  void Settle(double t);
  // One of the items above for an axis at time t; false for another item.
  bool StatusItem(uint32_t axis, uint16_t item, double t, double& value) const;
  // Whether every axis of the mask has finished its motion at time t.
  bool Done(uint32_t axes, double t) const;
  // Once the homes of the axes of the mask are over: 0 when every axis is
  // homed, else why one is not (raised with its detail): faulted on the way
  // (77), disabled or its servo loop off (52), stopped short (158, an abort).
  QelErrorValue HomeResult(uint32_t axes) const;
  // Whether an axis of the mask runs without end (free run).
  bool Endless(uint32_t axes) const;
  // The time (ms) by which every axis of the mask will have finished, or t.
  double DoneTime(uint32_t axes, double t) const;
  // Whether any axis moves at time t.
  bool Moving(double t) const;
  // Brings the moves of the axes to a stop with their ramps, from time t.
  void Abort(uint32_t axes, double t);

  // What an axis is commanded to do at time t: its move, or what it follows.
  // Exact at any t at or after the last time the controller was brought to.
  AxisSample Command(uint32_t axis, double t) const;
  double Position(uint32_t axis, double t) const { return Command(axis, t).position; }
  // The position feedback at time t: the command, or with the servo model on
  // the encoder's reading of the loop's last period at or before t (t at or
  // after the controller's time; earlier, the reading it has).
  double Feedback(uint32_t axis, double t) const;
  bool Enabled(uint32_t axis) const { return axes_[axis].enabled; }
  // The move an axis is on, if any, and its coordinate of that move's path,
  // for the parts that read the motion (PSO).
  const std::optional<Move>& MoveOf(uint32_t axis) const { return axes_[axis].move; }
  uint32_t CoordinateOf(uint32_t axis) const { return axes_[axis].coordinate; }

 private:
  // What a task sets up for its coordinated moves.
  struct TaskSetup {
    RampSettings ramp;
    bool incremental = false;
    bool minutes = false;
    std::optional<double> feed;  // units/s, once a line gave one
    double override = 1.0;       // MFO: profile time per controller time of its coordinated moves
  };

  // 0 when the axis may start a move at time now, else why not.
  QelErrorValue CanMove(uint32_t axis, double now) const;
  // Starts a move of the axes of the mask (coordinate k of the path is the
  // k-th axis of the mask), after checking its path against the limits.
  QelErrorValue Start(Move move, bool softLimits, double now);
  // The first limit or zone the move would cross, planned from time now.
  std::optional<Crossing> Plan(const Move& move, const uint32_t* order, bool softLimits,
                               double now) const;
  // A move of one axis from where it rests to target at speed (units/ms)
  // with its own ramps: a point-to-point move, a home, a move to a switch.
  QelErrorValue StartSingle(Move::Kind kind, uint32_t axis, double target, double speed,
                            bool softLimits, double now);
  QelErrorValue StartHomes(uint32_t mask, bool conditional, double now);
  QelErrorValue StartFreeRun(uint32_t axis, double speed, double now);
  // A task's coordinated move along the path of move (its axes and order set)
  // at speed v (units/s) with the task's ramps; it holds the task.
  QelErrorValue StartPath(uint32_t task, Move move, double v, double now, uint32_t& hold);
  // The targets and speeds a LINEAR or RAPID line names.
  struct PathWords;
  static QelErrorValue ReadPathWords(Line& line, bool rapid, PathWords& words);
  // RAMP TYPE|MODE and RAMP RATE|TIME: the two forms of RAMP.
  QelErrorValue RampShapeOrMode(uint32_t task, std::string_view what, Line& line);
  QelErrorValue RampValues(uint32_t task, std::string_view what, Line& line);
  // Followers: whether slave may follow master from time now; the master's
  // position as the follower reads it; ending a follower where it stands.
  QelErrorValue CanFollow(uint32_t slave, uint32_t master, double now) const;
  AxisSample MasterSample(const Follower& follower, double t) const;
  void Disengage(uint32_t axis, double t);
  // GEAR <axis> ON [FILTERED]: the slave follows its configured master from now.
  QelErrorValue GearOn(uint32_t axis, bool filtered, double now);
  // Finishes the followers and servo loops that are over or faulted at t.
  void SettleFollowers(double t);
  void SettleServos(double t);
  // The servo loop of an axis brought to the last servo period at or before
  // t, or null without the model. A look at the motion may bring it on: its
  // steps depend on the command alone, so the state of a period is the same
  // whoever brings it there.
  const ServoState* ServoAt(uint32_t axis, double t) const;
  ServoSettings ServoSettingsOf(uint32_t axis) const;
  static ServoSettings ReadServoSettings(uint32_t axis);
  void StepServo(uint32_t axis, ServoState& servo, const ServoSettings& settings, double t) const;
  static bool TimesOutAtRest(ServoState& servo, const AxisSample& command,
                             const ServoSettings& settings, double grid);
  bool InPosition(uint32_t axis, double t) const;
  // An axis enabled with the servo model: its command takes the feedback.
  void CloseLoop(uint32_t axis, double t);
  // The phase of an axis's command at t, as the servo loop tells one from
  // another (kUnsettledPhase for one it never settles in), and when it ends.
  uint64_t PhaseOf(uint32_t axis, double t) const;
  double PhaseEnd(uint32_t axis, double t) const;
  // The cam table a line names (0 to 15), or the error that refuses it.
  static QelErrorValue CamNumber(Line& line, uint32_t& table);
  // The part of LOADCAMTABLE and LOADCAMVAR before the table's source:
  // slave, table, master, master source and interpolation.
  QelErrorValue CamHead(Line& line, uint32_t& table, CamTable& head, double now) const;
  QelErrorValue CamTail(Line& line, bool& wrap) const;
  uint32_t AxisStatusBits(uint32_t index, const AxisSample& sample, double t) const;
  uint32_t DriveStatusBits(uint32_t index, const AxisSample& sample, double t) const;
  // Stops the moves of the axes of the mask where they are.
  void Halt(uint32_t axes, double t);
  // The feed rate of an F value in units/s.
  double Feed(uint32_t task, double value) const;
  // The speed of coordinated moves when no line gave one.
  double DefaultFeed(uint32_t task) const;
  // Program positions mapped to the machine's: the targets of a task's
  // coordinated moves (absolute or incremental).
  double Target(uint32_t task, uint32_t axis, double value) const;

  const Axes& names_;
  const Evaluator& evaluator_;
  std::array<Axis, kMotionAxes> axes_{};
  std::array<TaskSetup, kMotionTasks> tasks_{};
  std::array<Follower, kMotionAxes> followers_{};
  std::array<CamTable, kCamTables> cams_{};
  std::array<ServoGains, kMotionAxes> gains_{};
  std::array<Injection, kMotionAxes> injections_{};
  mutable std::array<ServoState, kMotionAxes> servos_{};
  mutable std::array<ServoSettings, kMotionAxes> servoSettings_{};
  mutable uint64_t settingsGeneration_ = ~uint64_t{0};
  mutable std::vector<double> meets_;  // the times a cam's piece ends, kept for their memory
  Limits limits_;
  uint64_t nextMove_ = 1;
  // The words of the line being run, kept from line to line for their memory.
  std::vector<std::string_view> words_;
};

}  // namespace qelsim
