// Limits and zones of the simulated controller: the software limits, the
// end-of-travel limit switches and the safe zones, and where a planned move
// would first cross one of them.
#pragma once

#include <array>
#include <string_view>
#include <cstdint>
#include <functional>
#include <optional>

#include "QelPlatform.h"
#include "QelSimMachine.h"

namespace qelsim {

// Every axis has its software limits at +-1000 units and its end-of-travel
// limit switches at +-1010 units.
inline constexpr double kSoftwareLimit = QEL_SIM_SOFTWARE_LIMIT;
inline constexpr double kEndOfTravel = QEL_SIM_END_OF_TRAVEL;
inline constexpr uint32_t kSafeZones = 8;
inline constexpr uint32_t kLimitAxes = 32;

// The safe zone types, as SAFEZONE n TYPE takes them.
enum SafeZoneKind : int32_t { kNoEnter = 0, kNoExit = 1, kNoEnterFault = 2, kNoExitFault = 3 };

struct SafeZone {
  bool on = false;
  int32_t type = kNoEnter;
  uint32_t axes = 0;  // the axes the zone bounds; a zone without any bounds nothing
  std::array<double, kLimitAxes> low{}, high{};

  bool Contains(const double* positions) const;
};

// How an axis moves over a scan: at most speed units/ms until the time until
// (ms), and not at all after it (a speed of 0: not at all).
struct AxisMotion {
  double speed = 0.0;
  double until = 0.0;
};

// Where a move first crosses a limit or a zone.
struct Crossing {
  double time = 0.0;       // controller time, ms
  uint32_t faultAxes = 0;  // the axes that fault, and the bits they take
  uint32_t faultBits = 0;
  bool refused = false;  // a plain safe zone: the move is refused instead
};

class Limits {
 public:
  void Reset() { zones_ = {}; }

  // 0, or why a move to target is refused.
  // 176/0 with a detail naming the axis and the limit when target lies beyond one.
  static QelErrorValue CheckTarget(double target, std::string_view axisName);

  QelErrorValue SetZoneOn(uint32_t zone, bool on);
  QelErrorValue SetZoneType(uint32_t zone, int32_t type);
  QelErrorValue SetZoneBounds(uint32_t zone, uint32_t axis, double low, double high);
  QelErrorValue ClearZoneAxis(uint32_t zone, uint32_t axis);

  // The first crossing of a move of the axes (mask) between start and end
  // (ms), with positions(t, out) writing every axis's position at time t; a
  // crossing is a condition that did not hold at the start and holds later.
  // softLimits: whether the software limits apply to the move. motion[axis]
  // bounds how each axis moves over the time scanned: where no axis can reach
  // a limit or a zone boundary within a millisecond, the scan goes on by as
  // long as none can.
  using Positions = std::function<void(double, double*)>;
  std::optional<Crossing> Scan(uint32_t axes, bool softLimits, double start, double end,
                               const AxisMotion* motion, const Positions& positions) const;

 private:
  struct Violations {
    uint32_t softCw = 0, softCcw = 0, endCw = 0, endCcw = 0, zones = 0;
  };
  Violations Check(uint32_t axes, bool softLimits, const double* positions) const;
  // How far (units) an axis at position is from the nearest position at
  // which a limit or a zone's containment could change.
  double Clearance(uint32_t axis, double position) const;
  // How long (ms) the scan may go on from positions at time t with no
  // crossing on the way.
  double Step(double t, const double* positions, const AxisMotion* motion) const;

  std::array<SafeZone, kSafeZones> zones_{};
};

}  // namespace qelsim
