// Profiles of moves and the state of an axis at any time (see axis.hpp).
//
// A linear ramp of time T to the peak speed V runs at V/T; the S-curve ramp
// follows v = V (1 - cos(pi t/T)) / 2, which covers the same distance V T / 2
// in the same time with a peak acceleration pi/2 times higher.
#include "simulator/system/axis.hpp"

#include <algorithm>
#include <cmath>

#include "simulator/system/tolerances.hpp"

namespace qelsim {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Enough halvings of a ramp to narrow a root down to the last place of any
// time it can hold.
constexpr int kRootBisections = 200;

// Speed, distance and acceleration a time into a ramp up from rest to peak.
ProfilePoint RampUp(RampShape shape, double peak, double length, double t) {
  ProfilePoint point;
  point.phase = Phase::kAccel;
  if (shape == RampShape::kLinear) {
    point.a = peak / length;
    point.v = point.a * t;
    point.s = point.a * t * t / 2;
  } else {
    const double w = kPi / length;
    point.v = peak * (1 - std::cos(w * t)) / 2;
    point.s = peak / 2 * (t - std::sin(w * t) / w);
    point.a = peak * w / 2 * std::sin(w * t);
  }
  return point;
}

// The same a time into a ramp down from peak to rest.
ProfilePoint RampDown(RampShape shape, double peak, double length, double t) {
  ProfilePoint point;
  point.phase = Phase::kDecel;
  if (shape == RampShape::kLinear) {
    point.a = -peak / length;
    point.v = peak + point.a * t;
    point.s = peak * t + point.a * t * t / 2;
  } else {
    const double w = kPi / length;
    point.v = peak * (1 + std::cos(w * t)) / 2;
    point.s = peak / 2 * (t + std::sin(w * t) / w);
    point.a = -peak * w / 2 * std::sin(w * t);
  }
  return point;
}

// The time into a ramp of length up to (or, down, from) peak at which it has
// covered distance (0 to peak length / 2). A linear ramp solves its
// quadratic; the S-curve's distance rises monotonically over the ramp, so
// its root is bracketed by the ramp and found by bisection to the last place.
double RampTimeTo(RampShape shape, double peak, double length, double distance, bool down) {
  if (shape == RampShape::kLinear) {
    const double a = peak / length;
    if (!down) return std::sqrt(2 * distance / a);
    // peak t - a t^2 / 2 = distance, the earlier root, written without the
    // cancellation of length - sqrt(...).
    const double root = std::sqrt(std::max(0.0, peak * peak - 2 * a * distance));
    return 2 * distance / (peak + root);
  }
  double low = 0.0, high = length;
  for (int i = 0; i < kRootBisections; ++i) {
    const double middle = low + (high - low) / 2;
    if (!(middle > low && middle < high)) break;
    const ProfilePoint point =
        down ? RampDown(shape, peak, length, middle) : RampUp(shape, peak, length, middle);
    (point.s < distance ? low : high) = middle;
  }
  return high;
}

}  // namespace

Profile Profile::Move(double distance, double speed, double accel, double decel, RampShape shape) {
  Profile profile;
  profile.shape = shape;
  if (!(distance > 0.0) || !(speed > 0.0)) return profile;
  // Ramp distances at the full speed: v^2 / 2a each (the S-curve's too).
  const double up = speed * speed / (2 * accel);
  const double down = speed * speed / (2 * decel);
  double peak = speed;
  if (up + down > distance) peak = std::sqrt(2 * distance * accel * decel / (accel + decel));
  profile.peak = peak;
  profile.accelTime = peak / accel;
  profile.decelTime = peak / decel;
  const double ramps = peak * (profile.accelTime + profile.decelTime) / 2;
  profile.cruiseTime = std::max(0.0, (distance - ramps) / peak);
  return profile;
}

Profile Profile::Endless(double speed, double accel, RampShape shape) {
  Profile profile;
  profile.shape = shape;
  profile.peak = speed;
  profile.accelTime = speed / accel;
  profile.cruiseTime = kForever;
  return profile;
}

Profile Profile::Stop(double speed, double decel, RampShape shape) {
  Profile profile;
  profile.shape = shape;
  if (!(speed > 0.0)) return profile;
  profile.peak = speed;
  profile.decelTime = speed / decel;
  return profile;
}

double Profile::Distance() const { return peak * (accelTime / 2 + cruiseTime + decelTime / 2); }

double Profile::TimeTo(double distance) const {
  distance = std::max(distance, 0.0);
  const double up = peak * accelTime / 2;
  if (distance <= up) return RampTimeTo(shape, peak, accelTime, distance, false);
  if (distance - up <= peak * cruiseTime) return accelTime + (distance - up) / peak;
  const double cruise = up + peak * cruiseTime;
  if (distance - cruise > peak * decelTime / 2) return kForever;
  return accelTime + cruiseTime + RampTimeTo(shape, peak, decelTime, distance - cruise, true);
}

ProfilePoint Profile::At(double t) const {
  t = std::max(t, 0.0);
  if (t < accelTime) return RampUp(shape, peak, accelTime, t);
  const double up = peak * accelTime / 2;
  t -= accelTime;
  if (t < cruiseTime) return {up + peak * t, peak, 0.0, Phase::kCruise};
  const double cruise = up + peak * cruiseTime;
  t -= cruiseTime;
  if (t < decelTime) {
    ProfilePoint point = RampDown(shape, peak, decelTime, t);
    point.s += cruise;
    return point;
  }
  return {Distance(), 0.0, 0.0, Phase::kDone};
}

void Move::Rescale(double newRate, double t) {
  const double profileNow = ProfileTime(t);
  const double profileFault = std::isfinite(faultTime) ? ProfileTime(faultTime) : kForever;
  start = t;
  from = profileNow;
  rate = newRate;
  if (std::isfinite(profileFault)) faultTime = ClockTime(profileFault);
}

double Move::End() const { return std::min(ClockTime(profile.Duration()), faultTime); }

ProfilePoint Move::At(double t) const {
  ProfilePoint point = profile.At(ProfileTime(std::min(t, faultTime)));
  point.v *= rate;
  point.a *= rate * rate;
  point.s = std::min(point.s + offset, path.length);
  // A move that ran its whole course ends on its end point.
  const bool whole = offset + profile.Distance() >= path.length * (1 - kWholePath);
  if (point.phase == Phase::kDone && t < faultTime && whole) point.s = path.length;
  if (t >= faultTime) {
    point.v = point.a = 0.0;
    point.phase = Phase::kDone;
  }
  return point;
}

void Move::Meets(uint32_t c, double position, double from, double to,
                 std::vector<double>& times) const {
  const double end = std::min(to, End());
  if (!(end >= from)) return;
  // The path's distances go at the end of times, and become times there.
  const size_t first = times.size();
  path.Meets(c, position, times);
  size_t kept = first;
  for (size_t i = first; i < times.size(); ++i) {
    const double s = times[i];
    if (s < offset) continue;  // behind where the profile starts (a stop)
    const double t = ClockTime(profile.TimeTo(s - offset));
    if (t >= from && t <= end) times[kept++] = t;
  }
  times.resize(kept);
}

AxisSample SampleAxis(const Axis& axis, double t) {
  AxisSample sample;
  if (!axis.move) {
    sample.position = axis.position;
    return sample;
  }
  const Move& move = *axis.move;
  const ProfilePoint point = move.At(t);
  const uint32_t c = axis.coordinate;
  sample.position = move.path.Position(c, point.s);
  sample.velocity = move.path.Velocity(c, point.s, point.v);
  sample.acceleration = move.path.Acceleration(c, point.s, point.v, point.a);
  sample.phase = point.phase;
  sample.moving = t < move.End();
  return sample;
}

}  // namespace qelsim
