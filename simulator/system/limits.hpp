// Limits and zones of the simulated controller: the software limits, the
// end-of-travel limit switches and the safe zones, and where a planned move
// would first cross one of them.
#pragma once

#include <array>
#include <string_view>
#include <cstdint>
#include <optional>
#include <vector>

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

// How the axes move over the time a plan looks at.
class Trajectories {
 public:
  // Writes every axis's position at time t (ms).
  virtual void Positions(double t, double* out) const = 0;
  // Appends the times from from to to (ms) at which an axis is at position,
  // and those at which it turns without passing it.
  virtual void Meets(uint32_t axis, double position, double from, double to,
                     std::vector<double>& times) const = 0;

 protected:
  ~Trajectories() = default;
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
  // (ms); a crossing is a condition that did not hold at the start and holds
  // later. softLimits: whether the software limits apply to the move. The
  // times at which any axis meets a limit or a face of a zone that could
  // change are computed from the trajectories, put in order and looked at
  // from the first on: the first at which a condition holds is narrowed down
  // to the moment it starts to.
  std::optional<Crossing> FirstCrossing(uint32_t axes, bool softLimits, double start, double end,
                                        const Trajectories& trajectories) const;

 private:
  struct Violations {
    uint32_t softCw = 0, softCcw = 0, endCw = 0, endCcw = 0, zones = 0;
  };
  Violations Check(uint32_t axes, bool softLimits, const double* positions) const;
  // Appends the times from start to end at which a condition could
  // change: every axis of the move meeting a limit (a margin beyond it), and
  // every axis of a zone the move is bound by meeting a face of the zone.
  void Events(uint32_t axes, bool softLimits, double start, double end,
              const Trajectories& trajectories, std::vector<double>& times) const;

  std::array<SafeZone, kSafeZones> zones_{};
  mutable std::vector<double> events_;  // the times FirstCrossing looks at
};

}  // namespace qelsim
