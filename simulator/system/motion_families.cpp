// The brake, gearing, camming, feedrate override and servo loop commands of
// the simulated controller, one handler per command id, each reading its
// line and handing it to the model (see simulator/README.md, Followers,
// Brake, Feedrate override and Servo).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "ZeltoC.h"
#include "simulator/include/sim_errors.hpp"
#include "simulator/include/sim_parameters.hpp"
#include "simulator/system/error_detail.hpp"
#include "simulator/system/motion.hpp"
#include "simulator/system/services.hpp"

namespace qelsim {
namespace {

constexpr QelErrorValue kMotionActive = ZELTO_ERROR(MotionActive, NoLocation);
constexpr QelErrorValue kNotSimulated = ZELTO_ERROR_CODE(ServiceNotImplemented);
constexpr QelErrorValue kNoMaster = ZELTO_ERROR(MasterSlaveConfiguration, GearInvalidMasterAxis);
constexpr QelErrorValue kCamBadTable = ZELTO_ERROR(CamTableError, CamInvalidTableNum);
constexpr QelErrorValue kCamBadMode = ZELTO_ERROR(CamTableError, CamInvalidMode);
constexpr QelErrorValue kCamBadSource = ZELTO_ERROR(CamTableError, CamInvalidTrackMode);
constexpr QelErrorValue kCamInUse = ZELTO_ERROR(CamTableError, CamTableInUse);
constexpr QelErrorValue kCamBadInterpolation = ZELTO_ERROR(CamTableError, CamInvalidInterpType);
constexpr QelErrorValue kCamOtherSlave = ZELTO_ERROR(CamTableError, CamSlaveHasNoMaster);
constexpr QelErrorValue kCamSynced = ZELTO_ERROR(CamTableError, CamAlreadySynced);
constexpr QelErrorValue kCamOutOfOrder = ZELTO_ERROR(CamFileError, CamFileOutOfOrderValue);
constexpr QelErrorValue kOscillateDistance =
    ZELTO_ERROR(OscillateCommandArgumentIncorrect, DistanceArgument);
constexpr QelErrorValue kOscillateFrequency =
    ZELTO_ERROR(OscillateCommandArgumentIncorrect, FrequencyArgument);
constexpr QelErrorValue kOscillateCycles =
    ZELTO_ERROR(OscillateCommandArgumentIncorrect, CyclesArgument);
constexpr QelErrorValue kOscillateIterations =
    ZELTO_ERROR(OscillateCommandArgumentIncorrect, NumIterationsArgument);

constexpr double kPi = 3.14159265358979323846;
// The highest frequency OSCILLATE and LOOPTRANS take, Hz: a fifth of the
// servo loop's rate, so that a period spans several of its steps.
constexpr double kHighestFrequency = 800.0;
constexpr double kHighestOverride = 200.0;  // MFO, percent
// The longest OSCILLATE or LOOPTRANS, s: the loop steps every period while
// one runs, so a longer one would make a single long wait that much slower.
constexpr double kLongestExcitation = 600.0;

// An enumeration's value as the number a line gives it.
constexpr double Value(uint32_t value) { return static_cast<double>(value); }

bool Whole(double value) { return std::isfinite(value) && value == std::floor(value); }

}  // namespace

// BRAKE <axes> <value>: nonzero engages the brake of each axis, 0 releases it.
QelErrorValue Motion::Brake(uint32_t, Line& line, double now, uint32_t&) {
  uint32_t mask = 0;
  while (line.words.size() - line.next > 1) {
    uint32_t axis = 0;
    if (QelErrorValue error = line.NextAxis(axis)) return error;
    mask |= 1u << axis;
  }
  double value = 0.0;
  if (mask == 0) return kSyntaxError;
  if (QelErrorValue error = line.NextNumber(value)) return error;
  const bool engage = value != 0.0;
  for (uint32_t i = 0; engage && i < kMotionAxes; ++i) {
    if ((mask & (1u << i)) && Command(i, now).moving) {
      return Raise(kMotionActive,
                   "Axis " + names_.Name(i) + " is moving; its brake engages at rest.");
    }
  }
  for (uint32_t i = 0; i < kMotionAxes; ++i) {
    if (mask & (1u << i)) axes_[i].brake = engage;
  }
  return 0;
}

// GEAR <axis> MASTERCONFIG <master> <source> | RATIO <slave> <master> | ON
// [FILTERED] | OFF.
QelErrorValue Motion::Gear(uint32_t, Line& line, double now, uint32_t&) {
  uint32_t axis = 0;
  if (QelErrorValue error = line.NextAxis(axis)) return error;
  Follower& f = followers_[axis];
  const std::string_view what = line.Next();
  if (what == "MASTERCONFIG") {
    uint32_t master = 0;
    int64_t source = 0;
    if (QelErrorValue error = line.NextAxis(master)) return error;
    if (QelErrorValue error = line.NextInteger(0, 2, source)) return error;
    if (QelErrorValue error = line.End()) return error;
    if (source == GearingTrackingMode_AuxiliaryEncoder) {
      return Raise(kNotSimulated, "The simulated controller has no auxiliary encoder to gear to.");
    }
    if (f.kind == Follower::kGear) return CanMove(axis, now);  // the error of a geared axis
    f.configured = true;
    f.gearMaster = master;
    f.gearSource = static_cast<uint32_t>(source);
    return 0;
  }
  if (what == "RATIO") {
    int64_t slave = 0, master = 0;
    if (QelErrorValue error = line.NextInteger(INT32_MIN, INT32_MAX, slave)) return error;
    if (QelErrorValue error = line.NextInteger(INT32_MIN, INT32_MAX, master)) return error;
    if (QelErrorValue error = line.End()) return error;
    if (master == 0) return Raise(kBadArgument, "A gear ratio's master count cannot be 0.");
    if (f.kind == Follower::kGear) {
      // The new ratio holds from here: both stand where they are now.
      f.slave0 = Command(axis, now).position;
      f.master0 = MasterSample(f, now).position;
      f.since = now;
      f.filter = 0.0;
    }
    f.ratio = static_cast<double>(slave) / static_cast<double>(master);
    return 0;
  }
  if (what == "OFF") {
    if (QelErrorValue error = line.End()) return error;
    if (f.kind == Follower::kGear) Disengage(axis, now);
    return 0;
  }
  if (what != "ON") return kSyntaxError;
  const bool filtered = line.Take("FILTERED");
  if (QelErrorValue error = line.End()) return error;
  return GearOn(axis, filtered, now);
}

QelErrorValue Motion::GearOn(uint32_t axis, bool filtered, double now) {
  Follower& f = followers_[axis];
  if (!f.configured) {
    return Raise(kNoMaster, "Axis " + names_.Name(axis) + " has no master: GEAR " +
                                names_.Name(axis) + " MASTERCONFIG names one.");
  }
  if (QelErrorValue error = CanFollow(axis, f.gearMaster, now)) return error;
  f.kind = Follower::kGear;
  f.master = f.gearMaster;
  f.source = f.gearSource;
  f.since = now;
  f.master0 = MasterSample(f, now).position;
  f.slave0 = axes_[axis].position;
  // A filtered start ramps the ratio in over the slave's acceleration ramp time.
  f.filter = filtered ? axes_[axis].ramp.accelTime * kMsPerSecond : 0.0;
  return 0;
}

QelErrorValue Motion::CamNumber(Line& line, uint32_t& table) {
  double number = 0.0;
  if (QelErrorValue error = line.NextNumber(number)) return error;
  if (!Whole(number) || number < 0.0 || number >= kCamTables) {
    return Raise(kCamBadTable, "The cam tables are 0 to " + std::to_string(kCamTables - 1) + ".");
  }
  table = static_cast<uint32_t>(number);
  return 0;
}

QelErrorValue Motion::CamHead(Line& line, uint32_t& table, CamTable& head, double) const {
  double source = 0.0, interpolation = 0.0;
  QelErrorValue error = 0;
  if ((error = line.NextAxis(head.slave)) || (error = CamNumber(line, table)) ||
      (error = line.NextAxis(head.master)) || (error = line.NextNumber(source)) ||
      (error = line.NextNumber(interpolation))) {
    return error;
  }
  if (source != Value(GearingTrackingMode_PositionFeedback) &&
      source != Value(GearingTrackingMode_PositionCommand)) {
    return Raise(kCamBadSource, "A cam follows its master's position feedback (0) or command (1).");
  }
  if (interpolation != Value(CammingInterpolationType_Linear)) {
    return Raise(kCamBadInterpolation,
                 "The simulated controller interpolates cam tables linearly (0) only.");
  }
  if (head.slave == head.master) {
    return Raise(ZELTO_ERROR(MasterSlaveConfiguration, GearCircularReference),
                 "A cam table's slave cannot be its own master.");
  }
  for (const Follower& f : followers_) {
    if (f.kind == Follower::kCam && f.table == table) {
      return Raise(kCamInUse, "Cam table " + std::to_string(table) + " is in use.");
    }
  }
  head.source = static_cast<uint32_t>(source);
  return 0;
}

QelErrorValue Motion::CamTail(Line& line, bool& wrap) const {
  bool nowrap = false;
  if (QelErrorValue error = line.Either("NOWRAP", "WRAP", nowrap)) return error;
  wrap = !nowrap;
  return line.End();
}

// LOADCAMTABLE <slave>, <table>, <master>, <source>, <interpolation>, "<file>" WRAP|NOWRAP.
QelErrorValue Motion::LoadCamTable(uint32_t, Line& line, double now, uint32_t&) {
  CamTable loaded;
  uint32_t table = 0;
  if (QelErrorValue error = CamHead(line, table, loaded, now)) return error;
  // The file stands between the line's first two double quotes, blanks and all.
  const size_t open = line.rest.find('"');
  const size_t close = open == std::string_view::npos ? open : line.rest.find('"', open + 1);
  if (close == std::string_view::npos) return kSyntaxError;
  if (line.Empty() || line.Peek().data() != line.rest.data() + open) return kSyntaxError;
  while (!line.Empty() && line.Peek().data() <= line.rest.data() + close) line.Next();
  bool wrap = false;
  if (QelErrorValue error = CamTail(line, wrap)) return error;
  char path[1024];
  const size_t length = close - open - 1;
  if (length >= sizeof path) return Raise(kBadArgument, "The cam file's name is too long.");
  std::memcpy(path, line.rest.data() + open + 1, length);
  path[length] = '\0';
  if (QelErrorValue error = ReadCamFile(path, loaded)) return error;
  loaded.loaded = true;
  loaded.wrap = wrap;
  cams_[table] = loaded;
  return 0;
}

// LOADCAMVAR <slave>, <table>, <master>, <source>, <interpolation> RANGE
// <first>, <last>, $global[<i>], <points> UNITS|COUNTS WRAP|NOWRAP: points
// master positions evenly from first to last, the slave's positions from
// $global[i] on.
QelErrorValue Motion::LoadCamVar(uint32_t task, Line& line, double now, uint32_t&) {
  CamTable loaded;
  uint32_t table = 0;
  double first = 0.0, last = 0.0, index = 0.0;
  int64_t points = 0;
  QelErrorValue error = 0;
  if ((error = CamHead(line, table, loaded, now))) return error;
  if (!line.Take("RANGE")) return kSyntaxError;
  if ((error = line.NextNumber(first)) || (error = line.NextNumber(last))) return error;
  const std::string_view global = line.Next();
  constexpr std::string_view kGlobal = "$global[";
  if (global.substr(0, kGlobal.size()) != kGlobal || global.back() != ']') return kSyntaxError;
  if ((error =
           line.Number(global.substr(kGlobal.size(), global.size() - kGlobal.size() - 1), index))) {
    return error;
  }
  if ((error = line.NextInteger(2, kCamPoints, points))) return error;
  bool units = false, wrap = false;
  if ((error = line.Either("UNITS", "COUNTS", units)) || (error = CamTail(line, wrap))) {
    return error;
  }
  if (!(last > first)) return Raise(kCamOutOfOrder, "A cam range must rise.");
  const double masterScale = units ? 1.0 : ServoSettingsOf(loaded.master).counts;
  const double slaveScale = units ? 1.0 : ServoSettingsOf(loaded.slave).counts;
  for (int64_t k = 0; k < points; ++k) {
    char name[48];
    std::snprintf(name, sizeof name, "$global[%.17g]", index + static_cast<double>(k));
    double value = 0.0;
    if ((error = evaluator_.Evaluate(name, value, task))) return error;
    const auto at = static_cast<size_t>(k);
    loaded.masterAt[at] =
        (first + (last - first) * static_cast<double>(k) / static_cast<double>(points - 1)) /
        masterScale;
    loaded.slaveAt[at] = value / slaveScale;
  }
  loaded.count = static_cast<uint32_t>(points);
  loaded.loaded = true;
  loaded.wrap = wrap;
  cams_[table] = loaded;
  return 0;
}

// CAMSYNC <slave>, <table>, <mode>: 0 releases the slave where it stands, 1
// follows the table from where the slave stands (relative), 2 takes the
// table's positions as they are (absolute).
QelErrorValue Motion::CamSync(uint32_t, Line& line, double now, uint32_t&) {
  uint32_t axis = 0, table = 0;
  double mode = 0.0;
  QelErrorValue error = 0;
  if ((error = line.NextAxis(axis)) || (error = CamNumber(line, table)) ||
      (error = line.NextNumber(mode)) || (error = line.End())) {
    return error;
  }
  if (!Whole(mode) || mode < Value(CammingSyncMode_Stop) ||
      mode > Value(CammingSyncMode_Velocity)) {
    return Raise(kCamBadMode, "CAMSYNC's modes are 0 to 3.");
  }
  Follower& f = followers_[axis];
  if (mode == Value(CammingSyncMode_Stop)) {
    if (f.kind == Follower::kCam) Disengage(axis, now);
    return 0;
  }
  if (mode == Value(CammingSyncMode_Velocity)) {
    return Raise(kNotSimulated, "The simulated controller does not simulate velocity camming.");
  }
  const CamTable& cam = cams_[table];
  const std::string slave = names_.Name(axis);
  if (!cam.loaded) return Raise(kCamBadTable, "Cam table " + std::to_string(table) + " is empty.");
  if (cam.slave != axis) {
    return Raise(kCamOtherSlave, "Cam table " + std::to_string(table) + " is not " + slave + "'s.");
  }
  if (f.kind == Follower::kCam)
    return Raise(kCamSynced, "Axis " + slave + " already follows a cam.");
  if ((error = CanFollow(axis, cam.master, now))) return error;
  f.kind = Follower::kCam;
  f.master = cam.master;
  f.source = cam.source;
  f.table = table;
  f.since = now;
  f.master0 = MasterSample(f, now).position;
  f.slave0 = axes_[axis].position;
  double position = 0.0, slope = 0.0;
  cam.Value(f.master0, position, slope);
  f.camBase = mode == Value(CammingSyncMode_Relative) ? f.slave0 - position : 0.0;
  return 0;
}

// FREECAMTABLE <table>: empties a table no slave follows.
QelErrorValue Motion::FreeCamTable(uint32_t, Line& line, double, uint32_t&) {
  uint32_t table = 0;
  if (QelErrorValue error = CamNumber(line, table)) return error;
  if (QelErrorValue error = line.End()) return error;
  for (const Follower& f : followers_) {
    if (f.kind == Follower::kCam && f.table == table) {
      return Raise(kCamInUse, "Cam table " + std::to_string(table) + " is in use.");
    }
  }
  cams_[table].loaded = false;
  return 0;
}

// MFO <task>, <percent>: the task's coordinated moves run at that share of
// their time, those under way from now on along the rest of their path.
QelErrorValue Motion::FeedrateOverride(uint32_t, Line& line, double now, uint32_t&) {
  double task = 0.0, percent = 0.0;
  QelErrorValue error = 0;
  if ((error = line.NextNumber(task)) || (error = line.NextNumber(percent)) ||
      (error = line.End())) {
    return error;
  }
  if (!Whole(task) || task < 0.0 || task >= kMotionTasks) {
    return RaiseBadTask(task >= 0.0 && task < 4294967296.0 ? static_cast<uint32_t>(task)
                                                           : kMotionTasks);
  }
  if (!(percent > 0.0 && percent <= kHighestOverride)) {
    return Raise(kBadArgument, "MFO takes a percentage above 0, up to 200.");
  }
  const auto which = static_cast<uint32_t>(task);
  const double rate = percent / 100.0;
  tasks_[which].override = rate;
  for (Axis& axis : axes_) {
    if (axis.move && axis.move->kind == Move::kCoordinated && axis.move->task == which) {
      axis.move->Rescale(rate, now);
    }
  }
  return 0;
}

// SET <axis> GAIN <kp>, <ki>, <kd>, <kvff> [, <kaff>, and five more kept].
QelErrorValue Motion::SetGain(uint32_t, Line& line, double, uint32_t&) {
  uint32_t axis = 0;
  if (QelErrorValue error = line.NextAxis(axis)) return error;
  if (!line.Take("GAIN")) return kSyntaxError;
  double gains[10] = {};
  size_t count = 0;
  while (!line.Empty() && count < 10) {
    if (QelErrorValue error = line.NextNumber(gains[count])) return error;
    if (!std::isfinite(gains[count++])) return kBadArgument;
  }
  if ((count != 4 && count != 10) || !line.Empty()) return kSyntaxError;
  ServoGains& g = gains_[axis];
  g.kp = gains[0];
  g.ki = gains[1];
  g.kd = gains[2];
  g.kvff = gains[3];
  if (count == 10) {
    g.kaff = gains[4];
    for (size_t k = 0; k < g.kept.size(); ++k) g.kept[k] = gains[5 + k];
  }
  return 0;
}

// LOOPTRANS <axis>, <on>, <amplitude>, <frequency>, <cycles>: with on 1 a
// sine of amplitude (force) at frequency (Hz) is added to the loop's output
// for cycles periods (at most 600 s in all); with on 0 it stops.
QelErrorValue Motion::LoopTrans(uint32_t, Line& line, double now, uint32_t&) {
  uint32_t axis = 0;
  double on = 0.0, amplitude = 0.0, frequency = 0.0, cycles = 0.0;
  QelErrorValue error = 0;
  if ((error = line.NextAxis(axis)) || (error = line.NextNumber(on)) ||
      (error = line.NextNumber(amplitude)) || (error = line.NextNumber(frequency)) ||
      (error = line.NextNumber(cycles)) || (error = line.End())) {
    return error;
  }
  Injection& injection = injections_[axis];
  if (on == 0.0) {
    injection.on = false;
    return 0;
  }
  if (on != 1.0 || !std::isfinite(amplitude) || !(frequency > 0.0) ||
      frequency > kHighestFrequency || !Whole(cycles) || cycles < 1.0 ||
      cycles / frequency > kLongestExcitation) {
    return Raise(kBadArgument,
                 "LOOPTRANS takes on 0 or 1, a finite amplitude, a frequency above "
                 "0 up to 800 Hz and from 1 cycle up to 600 s of them.");
  }
  ServoAt(axis, now);  // the loop reaches now before the sine starts
  injection.on = true;
  injection.amplitude = amplitude;
  injection.omega = 2 * kPi * frequency / kMsPerSecond;
  injection.since = now;
  injection.until = now + cycles * kMsPerSecond / frequency;
  return 0;
}

// OSCILLATE <axis>, <distance>, <frequency>, <cycles>, <iterations>: the
// command swings from where the axis stands out by distance and back at
// frequency (Hz), cycles times, the whole repeated iterations times (at most
// 600 s in all).
QelErrorValue Motion::Oscillate(uint32_t, Line& line, double now, uint32_t&) {
  uint32_t axis = 0;
  double distance = 0.0, frequency = 0.0, cycles = 0.0, iterations = 0.0;
  QelErrorValue error = 0;
  if ((error = line.NextAxis(axis)) || (error = line.NextNumber(distance)) ||
      (error = line.NextNumber(frequency)) || (error = line.NextNumber(cycles)) ||
      (error = line.NextNumber(iterations)) || (error = line.End())) {
    return error;
  }
  if (!(distance != 0.0) || !std::isfinite(distance)) return kOscillateDistance;
  if (!(frequency > 0.0) || frequency > kHighestFrequency) return kOscillateFrequency;
  if (!Whole(cycles) || cycles < 1.0 || cycles > 1e6) return kOscillateCycles;
  if (!Whole(iterations) || iterations < 1.0 || iterations > 1e6) return kOscillateIterations;
  if (cycles * iterations / frequency > kLongestExcitation) return kOscillateCycles;
  if ((error = CanMove(axis, now))) return error;
  const double from = axes_[axis].position;
  if ((error = Limits::CheckTarget(from + distance, names_.Name(axis)))) return error;
  Follower& f = followers_[axis];
  f.kind = Follower::kOscillate;
  f.since = now;
  f.slave0 = from;
  f.distance = distance;
  f.omega = 2 * kPi * frequency / kMsPerSecond;
  f.until = now + cycles * iterations * kMsPerSecond / frequency;
  return 0;
}

}  // namespace qelsim
