// Gearing, cam tables and oscillation (see followers.hpp and
// simulator/README.md, Followers).
#include "simulator/system/followers.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "simulator/include/sim_errors.hpp"
#include "simulator/system/error_detail.hpp"

namespace qelsim {
namespace {

constexpr QelErrorValue kCamFileUnreadable = ZELTO_ERROR(CamFileError, NoLocation);
constexpr QelErrorValue kCamFileBadValue = ZELTO_ERROR(CamFileError, CamFileBadPositionValue);
constexpr QelErrorValue kCamFileOutOfOrder = ZELTO_ERROR(CamFileError, CamFileOutOfOrderValue);
constexpr QelErrorValue kCamFileTooFew = ZELTO_ERROR(CamFileError, CamFileTooFewPoints);
constexpr QelErrorValue kCamFileTooMany = ZELTO_ERROR(CamFileError, CamFileTooManyPoints);

// The longest line of a cam file, its line break included.
constexpr size_t kCamLine = 256;

// Reads one number at text, moving text past it; false when there is none.
bool ReadNumber(const char*& text, double& value) {
  // strtod does not clear errno, so that is done first. Text without a number leaves end at text,
  // 1e999 sets ERANGE, and "nan" or "inf" parse but are refused as not finite. On failure text has
  // not moved.
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text, &end);
  if (end == text || errno == ERANGE || !std::isfinite(value)) return false;
  text = end;
  return true;
}

QelErrorValue FileError(QelErrorValue error, const char* path, unsigned line, const char* what) {
  return Raise(
      error, std::string("The cam file ") + path + ", line " + std::to_string(line) + ": " + what);
}

// One line of a cam file: nothing (a comment or a blank line), or a point.
QelErrorValue ReadCamLine(const char* text, const char* path, unsigned number, CamTable& table) {
  while (*text == ' ' || *text == '\t') ++text;
  if (*text == '#' || *text == '\0' || *text == '\n' || *text == '\r') return 0;
  double master = 0.0, slave = 0.0;
  if (!ReadNumber(text, master) || !ReadNumber(text, slave)) {
    return FileError(kCamFileBadValue, path, number, "a point is two numbers.");
  }
  while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n') ++text;
  if (*text != '\0' && *text != '#') {
    return FileError(kCamFileBadValue, path, number, "a point is two numbers.");
  }
  if (table.count == kCamPoints) {
    return FileError(kCamFileTooMany, path, number, "a table has at most 1024 points.");
  }
  // Equal positions are refused too: strictly rising masters keep the divisor dm in Value above
  // zero and the array sorted for upper_bound.
  if (table.count > 0 && !(master > table.masterAt[table.count - 1])) {
    return FileError(kCamFileOutOfOrder, path, number, "master positions must rise.");
  }
  table.masterAt[table.count] = master;
  table.slaveAt[table.count] = slave;
  ++table.count;
  return 0;
}

}  // namespace

// Interpolates linearly between points and needs at least two of them, which ReadCamFile ensures
// when it succeeds. Beyond the ends of a table that does not wrap, the slave holds its end value
// with slope 0.
void CamTable::Value(double master, double& position, double& slope) const {
  const double first = masterAt[0], last = masterAt[count - 1];
  if (wrap) {
    const double span = last - first;
    // fmod keeps the sign of its first operand, so a master before the table needs one more span:
    // with masters from 0 to 360, -30 stays -30 here and then becomes 330.
    master = first + std::fmod(master - first, span);
    if (master < first) master += span;
  } else if (master <= first || master >= last) {
    position = master <= first ? slaveAt[0] : slaveAt[count - 1];
    slope = 0.0;
    return;
  }
  // The segment [k - 1, k] that holds the master's position.
  const double* end = masterAt.data() + count;
  size_t k = static_cast<size_t>(std::upper_bound(masterAt.data(), end, master) - masterAt.data());
  // upper_bound gives count when master equals last, which rounding in the wrap can cause; the
  // clamp keeps both k - 1 and k on existing points.
  k = std::clamp<size_t>(k, 1, count - 1);
  const double dm = masterAt[k] - masterAt[k - 1];
  slope = (slaveAt[k] - slaveAt[k - 1]) / dm;
  position = slaveAt[k - 1] + slope * (master - masterAt[k - 1]);
}

// Finds the stretch around master on which the table is one straight line, and numbers it so that
// repeats differ. With wrap, masters 0, 90, 360 and master 400: turns is 1, shift 360, the local
// position 40 and k 1, so low is 360, high 450 and the number 1 * 3 + 1 = 4.
int64_t CamTable::Piece(double master, double& low, double& high) const {
  const double first = masterAt[0], last = masterAt[count - 1];
  double shift = 0.0;
  int64_t repeat = 0;
  if (wrap) {
    const double span = last - first;
    const double turns = std::floor((master - first) / span);
    shift = turns * span;
    // The clamp keeps the conversion defined and leaves room for the multiplication by count: 1e15
    // * 1024 is about 1e18, below the int64_t limit of about 9.2e18.
    repeat = static_cast<int64_t>(std::clamp(turns, -1e15, 1e15));
    master -= shift;
  } else if (master < first || master >= last) {
    low = master < first ? -kForever : last;
    high = master < first ? first : kForever;
    return master < first ? -1 : static_cast<int64_t>(count);
  }
  const double* end = masterAt.data() + count;
  size_t k = static_cast<size_t>(std::upper_bound(masterAt.data(), end, master) - masterAt.data());
  k = std::clamp<size_t>(k, 1, count - 1);
  low = masterAt[k - 1] + shift;
  high = masterAt[k] + shift;
  return repeat * static_cast<int64_t>(count) + static_cast<int64_t>(k);
}

QelErrorValue ReadCamFile(const char* path, CamTable& table) {
  if (*path == '\0') return Raise(kCamFileUnreadable, "No cam file was named.");
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) {
    return Raise(kCamFileUnreadable, std::string("The cam file ") + path + " cannot be opened.");
  }
  table.count = 0;
  char line[kCamLine];
  unsigned number = 0;
  QelErrorValue error = 0;
  while (error == 0 && std::fgets(line, sizeof line, file) != nullptr) {
    ++number;
    const size_t length = std::strlen(line);
    // fgets stores at most 255 characters here. A full buffer without a line break means the line
    // goes on, and its rest would otherwise be read as a line of its own.
    if (length == sizeof line - 1 && line[length - 1] != '\n' && !std::feof(file)) {
      error = FileError(kCamFileBadValue, path, number, "the line is too long.");
      break;
    }
    error = ReadCamLine(line, path, number, table);
  }
  std::fclose(file);
  if (error == 0 && table.count < 2) {
    error =
        Raise(kCamFileTooFew, std::string("The cam file ") + path + " has fewer than two points.");
  }
  return error;
}

AxisSample FollowGear(const Follower& f, const AxisSample& master, double t) {
  // The ratio ramps in linearly over the filter time: g from 0 to 1.
  double g = 1.0, rate = 0.0;
  if (f.filter > 0.0 && t - f.since < f.filter) {
    g = std::max(0.0, (t - f.since) / f.filter);
    rate = 1.0 / f.filter;
  }
  const double travel = master.position - f.master0;
  AxisSample sample;
  sample.position = f.slave0 + f.ratio * g * travel;
  // Velocity and acceleration are the derivatives of g * travel by the product rule; g is linear,
  // so only the 2 * rate cross term is added. Halfway through the ramp, ratio 2 and travel 10 put
  // the slave 2 * 0.5 * 10 = 10 from slave0.
  sample.velocity = f.ratio * (g * master.velocity + rate * travel);
  sample.acceleration = f.ratio * (g * master.acceleration + 2 * rate * master.velocity);
  // While the ratio ramps, the slave moves even if the master stands still, provided the master
  // has left master0.
  sample.moving = master.moving || (rate != 0.0 && travel != 0.0);
  sample.phase = master.phase;
  return sample;
}

AxisSample FollowCam(const Follower& f, const CamTable& table, const AxisSample& master) {
  double position = 0.0, slope = 0.0;
  table.Value(master.position, position, slope);
  AxisSample sample;
  sample.position = f.camBase + position;
  // The slope is constant within a segment, so the chain rule leaves no further term for the
  // acceleration.
  sample.velocity = slope * master.velocity;
  sample.acceleration = slope * master.acceleration;
  sample.moving = master.moving;
  sample.phase = master.phase;
  return sample;
}

AxisSample FollowOscillation(const Follower& f, double t) {
  AxisSample sample;
  if (t >= f.until) {  // a whole number of cycles ends where it began
    sample.position = f.slave0;
    return sample;
  }
  const double tau = t - f.since;
  const double half = f.distance / 2;
  // Starts at slave0 with zero velocity, since the cosine is 1. For distance 10, half is 5: half a
  // cycle later the cosine is -1 and the axis is at slave0 + 10, then it returns.
  sample.position = f.slave0 + half * (1 - std::cos(f.omega * tau));
  sample.velocity = half * f.omega * std::sin(f.omega * tau);
  sample.acceleration = half * f.omega * f.omega * std::cos(f.omega * tau);
  sample.moving = true;
  sample.phase = Phase::kCruise;
  return sample;
}

}  // namespace qelsim
