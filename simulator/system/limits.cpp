// Limits and zones (see limits.hpp).
#include "simulator/system/limits.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ZeltoC.h"
#include "simulator/system/error_detail.hpp"
#include "simulator/include/sim_errors.hpp"
#include "simulator/system/tolerances.hpp"

namespace qelsim {
namespace {

// Keeps the safe zone settings and finds when a planned move first breaks a software limit, an
// end-of-travel limit or a safe zone. FirstCrossing drives the search: Events gathers the times at
// which a condition could change, Check judges the positions around them, and bisection narrows
// down the first change. Check and Events must use the same thresholds, or a change could fall
// between the times looked at. The zone setters only alter zones_, which the next search reads.
constexpr QelErrorValue kPastSoftwareLimit =
    ZELTO_ERROR(MoveTargetViolatesSoftwareLimit, NoLocation);
constexpr QelErrorValue kBadZone = ZELTO_ERROR(SafeZoneConfigurationError, InvalidSafeZoneIndex);
constexpr QelErrorValue kBadZoneType = ZELTO_ERROR(SafeZoneConfigurationError, InvalidSafeZoneType);
constexpr double kMargin = kLimitMargin;
// Halvings of the time between the last moment known clear and the first
// known crossed, at most, to place a crossing within kCrossingResolution.
constexpr int kCrossingBisections = 60;

}  // namespace

// Only axes whose bit is set are compared, and a position on a face counts as inside. With no bit
// set nothing is rejected and the answer is true, which is why Check skips zones without bounds.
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
  // The bounds may come in either order: 5 and -5 are stored as low -5 and high 5. With low above
  // high, Contains would reject every position.
  z.low[axis] = std::min(low, high);
  z.high[axis] = std::max(low, high);
  return 0;
}

QelErrorValue Limits::ClearZoneAxis(uint32_t zone, uint32_t axis) {
  if (zone >= kSafeZones) return kBadZone;
  // Only the bit goes; the old low and high stay behind, ignored until SetZoneBounds writes both
  // again.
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
    // One shared axis is enough to bind the move, but Contains then tests all the zone's axes,
    // including those this move does not name.
    if (!z.on || z.axes == 0 || (z.axes & axes) == 0) continue;
    const bool inside = z.Contains(positions);
    const bool noEnter = z.type == kNoEnter || z.type == kNoEnterFault;
    // A no-enter zone is broken from inside, a no-exit zone from outside. For kNoExit and a
    // position outside, both sides are false, so the bit is set.
    if (inside == noEnter) v.zones |= 1u << zone;
  }
  return v;
}

void Limits::Events(uint32_t axes, bool softLimits, double start, double end,
                    const Trajectories& trajectories, std::vector<double>& times) const {
  for (uint32_t axis = 0; axis < kLimitAxes; ++axis) {
    if ((axes & (1u << axis)) == 0) continue;
    const auto meet = [&](double limit) {
      trajectories.Meets(axis, limit + kMargin, start, end, times);
      trajectories.Meets(axis, -limit - kMargin, start, end, times);
    };
    if (softLimits) meet(kSoftwareLimit);
    meet(kEndOfTravel);
  }
  for (const SafeZone& z : zones_) {
    if (!z.on || z.axes == 0 || (z.axes & axes) == 0) continue;
    for (uint32_t axis = 0; axis < kLimitAxes; ++axis) {
      if ((z.axes & (1u << axis)) == 0) continue;
      trajectories.Meets(axis, z.low[axis], start, end, times);
      trajectories.Meets(axis, z.high[axis], start, end, times);
    }
  }
}

std::optional<Crossing> Limits::FirstCrossing(uint32_t axes, bool softLimits, double start,
                                              double end, const Trajectories& trajectories) const {
  std::array<double, kLimitAxes> at{};
  trajectories.Positions(start, at.data());
  const Violations before = Check(axes, softLimits, at.data());
  // What holds at t that did not at the start.
  const auto fresh = [&](double t) {
    trajectories.Positions(t, at.data());
    Violations now = Check(axes, softLimits, at.data());
    // A condition true at the start stays masked for the whole move, so an axis already past a
    // limit can be driven back.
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
  // Kept from move to move for its memory (a move is planned under the
  // controller's lock).
  std::vector<double>& events = events_;
  events.clear();
  Events(axes, softLimits, start, end, trajectories, events);
  // The end is an event too, so the final position is looked at even when no axis meets anything.
  events.push_back(end);
  std::sort(events.begin(), events.end());
  // Nothing changes between two events: each is looked at just after it
  // (a computed time may lie a little before the moment the positions show
  // the crossing), and the first that shows one is narrowed down between
  // the last moment known clear and there.
  double clear = start;
  for (const double event : events) {
    if (event < clear) continue;
    // The window grows with the size of the time, as the rounding of a double does, and never
    // falls below the resolution.
    const double window = std::max(kCrossingResolution, std::fabs(event) * kCrossingWindow);
    double hit = std::min(event + window, end);
    if (!any(fresh(hit))) {
      clear = std::max(clear, hit);
      continue;
    }
    const double before = std::max(clear, event - window);
    // When this point is clear, the search shrinks to about two windows; otherwise the older clear
    // time stays as the lower end.
    if (!any(fresh(before))) clear = before;
    // Throughout, clear shows nothing fresh and hit shows something, so the time returned lies on
    // the crossed side. The cap ends the loop where doubles are too coarse to reach the
    // resolution.
    for (int i = 0; i < kCrossingBisections && hit - clear > kCrossingResolution; ++i) {
      const double middle = (clear + hit) / 2;
      (any(fresh(middle)) ? hit : clear) = middle;
    }
    // The last probe may have been on the clear side, so the conditions are taken again at hit;
    // several can show at once.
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
        // Only the move's own axes fault: axes 0b011 against zone axes 0b110 gives 0b010.
        fault(axes & z.axes, AxisFault_SafeZoneFault);
      }
    }
    return crossing;
  }
  return std::nullopt;
}

}  // namespace qelsim
