// Limits and zones (see limits.hpp).
#include "simulator/system/limits.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "ZeltoC.h"
#include "simulator/system/error_detail.hpp"
#include "simulator/include/sim_errors.hpp"

namespace qelsim {
namespace {

constexpr QelErrorValue kPastSoftwareLimit =
    ZELTO_ERROR(MoveTargetViolatesSoftwareLimit, NoLocation);
constexpr QelErrorValue kBadZone = ZELTO_ERROR(SafeZoneConfigurationError, InvalidSafeZoneIndex);
constexpr QelErrorValue kBadZoneType = ZELTO_ERROR(SafeZoneConfigurationError, InvalidSafeZoneType);
// Positions this close to a limit count as on it, not past it.
constexpr double kMargin = 1e-9;
// The scan looks at the path at least every millisecond where a crossing
// could come, then narrows a crossing down.
constexpr double kScanStep = 1.0;

// The next time the scan looks at: step on from t, but by at least a few
// units in the last place of t (far from 0 a step can be below its
// resolution; a bound taken apart from the sum also moves on where x87
// arithmetic would keep t + step at t), and never past end.
double Next(double t, double step, double end) {
  return std::min(t + std::max(step, std::fabs(t) * 1e-15), end);
}

}  // namespace

bool SafeZone::Contains(const double* positions) const {
  for (uint32_t axis = 0; axis < kLimitAxes; ++axis) {
    if ((axes & (1u << axis)) == 0) continue;
    if (positions[axis] < low[axis] || positions[axis] > high[axis]) return false;
  }
  return true;
}

QelErrorValue Limits::CheckTarget(double target, std::string_view axisName) {
  const bool cw = target > kSoftwareLimit + kMargin;
  if (!cw && !(target < -kSoftwareLimit - kMargin)) return 0;
  char text[160];
  std::snprintf(text, sizeof text,
                "The target %.15G of axis %.*s lies beyond its %s software limit %G.", target,
                static_cast<int>(axisName.size()), axisName.data(),
                cw ? "clockwise" : "counterclockwise", cw ? kSoftwareLimit : -kSoftwareLimit);
  return Raise(kPastSoftwareLimit, text);
}

QelErrorValue Limits::SetZoneOn(uint32_t zone, bool on) {
  if (zone >= kSafeZones) return kBadZone;
  zones_[zone].on = on;
  return 0;
}

QelErrorValue Limits::SetZoneType(uint32_t zone, int32_t type) {
  if (zone >= kSafeZones) return kBadZone;
  if (type < kNoEnter || type > kNoExitFault) return kBadZoneType;
  zones_[zone].type = type;
  return 0;
}

QelErrorValue Limits::SetZoneBounds(uint32_t zone, uint32_t axis, double low, double high) {
  if (zone >= kSafeZones) return kBadZone;
  SafeZone& z = zones_[zone];
  z.axes |= 1u << axis;
  z.low[axis] = std::min(low, high);
  z.high[axis] = std::max(low, high);
  return 0;
}

QelErrorValue Limits::ClearZoneAxis(uint32_t zone, uint32_t axis) {
  if (zone >= kSafeZones) return kBadZone;
  zones_[zone].axes &= ~(1u << axis);
  return 0;
}

Limits::Violations Limits::Check(uint32_t axes, bool softLimits, const double* positions) const {
  Violations v;
  for (uint32_t axis = 0; axis < kLimitAxes; ++axis) {
    const uint32_t bit = 1u << axis;
    if ((axes & bit) == 0) continue;
    const double p = positions[axis];
    if (softLimits && p > kSoftwareLimit + kMargin) v.softCw |= bit;
    if (softLimits && p < -kSoftwareLimit - kMargin) v.softCcw |= bit;
    if (p > kEndOfTravel + kMargin) v.endCw |= bit;
    if (p < -kEndOfTravel - kMargin) v.endCcw |= bit;
  }
  for (uint32_t zone = 0; zone < kSafeZones; ++zone) {
    const SafeZone& z = zones_[zone];
    if (!z.on || z.axes == 0 || (z.axes & axes) == 0) continue;
    const bool inside = z.Contains(positions);
    const bool noEnter = z.type == kNoEnter || z.type == kNoEnterFault;
    if (inside == noEnter) v.zones |= 1u << zone;
  }
  return v;
}

double Limits::Clearance(uint32_t axis, double position) const {
  double nearest = std::numeric_limits<double>::infinity();
  const auto from = [&](double boundary) {
    nearest = std::min(nearest, std::fabs(position - boundary));
  };
  from(kSoftwareLimit);
  from(-kSoftwareLimit);
  from(kEndOfTravel);
  from(-kEndOfTravel);
  for (const SafeZone& z : zones_) {
    if (!z.on || (z.axes & (1u << axis)) == 0) continue;
    from(z.low[axis]);
    from(z.high[axis]);
  }
  // The limits count from a margin beyond them.
  return nearest - 2 * kMargin;
}

double Limits::Step(double t, const double* positions, const AxisMotion* motion) const {
  // Half the time the first axis could take to reach a boundary; an axis
  // that no longer moves crosses nothing. Near a boundary an axis still gets
  // on by the plain step, or by the time it takes to move the margin if that
  // is longer: an axis that creeps would otherwise take millions of steps to
  // get through the margin around a boundary it starts on.
  double step = std::numeric_limits<double>::infinity();
  for (uint32_t axis = 0; axis < kLimitAxes; ++axis) {
    const AxisMotion& m = motion[axis];
    if (m.speed == 0.0 || m.until <= t) continue;
    const double least = std::max(kScanStep, kMargin / m.speed);
    const double time = Clearance(axis, positions[axis]) / m.speed / 2;
    step = std::min(step, time > least ? time : least);  // not a number included
  }
  return step;
}

std::optional<Crossing> Limits::Scan(uint32_t axes, bool softLimits, double start, double end,
                                     const AxisMotion* motion, const Positions& positions) const {
  std::array<double, kLimitAxes> at{};
  positions(start, at.data());
  const Violations before = Check(axes, softLimits, at.data());
  // What holds at t that did not at the start.
  const auto fresh = [&](double t) {
    positions(t, at.data());
    Violations now = Check(axes, softLimits, at.data());
    now.softCw &= ~before.softCw;
    now.softCcw &= ~before.softCcw;
    now.endCw &= ~before.endCw;
    now.endCcw &= ~before.endCcw;
    now.zones &= ~before.zones;
    return now;
  };
  const auto any = [](const Violations& v) {
    return (v.softCw | v.softCcw | v.endCw | v.endCcw | v.zones) != 0;
  };
  double clear = start;
  for (double t = start;; t = Next(t, Step(t, at.data(), motion), end)) {
    if (any(fresh(t))) {
      // Narrow the crossing down to well below a microsecond.
      double hit = t;
      for (int i = 0; i < 60 && hit - clear > 1e-9; ++i) {
        const double middle = (clear + hit) / 2;
        (any(fresh(middle)) ? hit : clear) = middle;
      }
      const Violations v = fresh(hit);
      Crossing crossing;
      crossing.time = hit;
      const auto fault = [&](uint32_t mask, uint32_t bits) {
        if (mask == 0) return;
        crossing.faultAxes |= mask;
        crossing.faultBits |= bits;
      };
      fault(v.softCw, AxisFault_CwSoftwareLimitFault);
      fault(v.softCcw, AxisFault_CcwSoftwareLimitFault);
      fault(v.endCw, AxisFault_CwEndOfTravelLimitFault);
      fault(v.endCcw, AxisFault_CcwEndOfTravelLimitFault);
      for (uint32_t zone = 0; zone < kSafeZones; ++zone) {
        if ((v.zones & (1u << zone)) == 0) continue;
        const SafeZone& z = zones_[zone];
        if (z.type == kNoEnter || z.type == kNoExit) {
          crossing.refused = true;
        } else {
          fault(axes & z.axes, AxisFault_SafeZoneFault);
        }
      }
      return crossing;
    }
    clear = t;
    if (t >= end) return std::nullopt;
  }
}

}  // namespace qelsim
