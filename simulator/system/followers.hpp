// Axes whose command follows something other than a move of their own:
// electronic gearing to a master axis, a cam table of master to slave
// positions, and the sine of OSCILLATE. Each is closed form in the master's
// motion (or in time), so a follower is exact at any instant, as a move is.
// Cam tables hold at most kCamPoints points each, in memory taken with the
// controller: loading one takes none.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "QelPlatform.h"
#include "simulator/system/axis.hpp"

namespace qelsim {

inline constexpr uint32_t kCamTables = 16;    // table numbers 0 to 15
inline constexpr uint32_t kCamPoints = 1024;  // points in one table at most

// A table of slave positions against master positions (both units), master
// positions strictly increasing, linear between its points.
struct CamTable {
  bool loaded = false;
  uint32_t slave = 0, master = 0;
  uint32_t source = 0;  // GearingTrackingMode of the master's position
  bool wrap = false;    // WRAP: the master's position taken modulo the table's span
  uint32_t count = 0;
  std::array<double, kCamPoints> masterAt{}, slaveAt{};

  // The slave's position and its slope (slave units per master unit) at a
  // master position: outside the table, wrapped or held at its ends.
  void Value(double master, double& position, double& slope) const;
  // Which straight piece of the table a master position is on (counting the
  // table's repeats when it wraps; the ends held count as pieces of their
  // own), and the master positions where that piece begins and ends.
  int64_t Piece(double master, double& low, double& high) const;
};

// Reads a cam table file (simulator/README.md, Cam tables): 0 or the error
// that refuses it (118/x, 129/2 for a file it cannot open), with the table
// filled on success. It reads through a fixed line buffer.
QelErrorValue ReadCamFile(const char* path, CamTable& table);

// What an axis follows, and from when.
struct Follower {
  enum Kind : uint8_t { kNone, kGear, kCam, kOscillate };
  // GEAR <axis> MASTERCONFIG and RATIO: the set-up, kept while gearing is off.
  bool configured = false;
  uint32_t gearMaster = 0;
  uint32_t gearSource = 0;  // GearingTrackingMode
  double ratio = 1.0;       // slave units per master unit

  Kind kind = kNone;
  uint32_t master = 0;   // the master axis it follows now (gear or cam)
  uint32_t source = 0;   // which of the master's positions
  double since = 0.0;    // controller ms at which it took over
  double master0 = 0.0;  // the master's position then
  double slave0 = 0.0;   // the slave's position then
  double filter = 0.0;   // GEAR ON FILTERED: ms over which the ratio ramps in (0: none)
  uint32_t table = 0;    // CAMSYNC: the table
  double camBase = 0.0;  // the slave's position less the table's value (relative mode)
  // OSCILLATE: peak-to-peak distance (units), angular frequency (rad/ms),
  // and the time it ends.
  double distance = 0.0, omega = 0.0, until = 0.0;

  bool Engaged() const { return kind != kNone; }
};

// The command of a follower at time t from its master's sample there (gear,
// cam) or from time alone (oscillation); moving while its master moves, the
// filter ramps or it oscillates.
AxisSample FollowGear(const Follower& f, const AxisSample& master, double t);
AxisSample FollowCam(const Follower& f, const CamTable& table, const AxisSample& master);
AxisSample FollowOscillation(const Follower& f, double t);

}  // namespace qelsim
