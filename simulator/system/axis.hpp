// An axis of the simulated controller and its profile generator: how far
// along a move it is at any time, from the move's speed and ramps, and when
// it reaches a given position. The motion model counts time in milliseconds
// throughout: speeds are units/ms and accelerations units/ms^2; the commands'
// and status items' units/s and units/s^2 are converted where they come in
// and go out.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "simulator/system/interpolator.hpp"

namespace qelsim {

inline constexpr double kMsPerSecond = 1000.0;

// A speed in units/s in the model's units/ms, and back; an acceleration in
// units/ms^2 in units/s^2.
constexpr double PerMs(double perSecond) { return perSecond / kMsPerSecond; }
constexpr double PerSecond(double perMs) { return perMs * kMsPerSecond; }
constexpr double PerSecondSquared(double perMsSquared) {
  return perMsSquared * (kMsPerSecond * kMsPerSecond);
}

enum class RampShape : uint8_t { kLinear, kSine };

// The ramp settings of an axis, or of a task's coordinated moves, as the
// commands set them: rates in units/s^2, times in seconds.
struct RampSettings {
  RampShape shape = RampShape::kLinear;
  bool timeMode = false;      // RAMP MODE TIME: the ramp times apply, else the rates
  double accelRate = 1000.0;  // units/s^2
  double decelRate = 1000.0;
  double accelTime = 0.1;  // s
  double decelTime = 0.1;

  // The acceleration and deceleration (units/ms^2) of a move at speed v
  // (units/ms).
  double Accel(double v) const {
    return timeMode ? v / (accelTime * kMsPerSecond) : accelRate / (kMsPerSecond * kMsPerSecond);
  }
  double Decel(double v) const {
    return timeMode ? v / (decelTime * kMsPerSecond) : decelRate / (kMsPerSecond * kMsPerSecond);
  }
};

// Which part of its profile a move is in.
enum class Phase : uint8_t { kAccel, kCruise, kDecel, kDone };

// Distance, speed and acceleration along a move at one instant.
struct ProfilePoint {
  double s = 0.0;  // units from the start
  double v = 0.0;  // units/ms
  double a = 0.0;  // units/ms^2
  Phase phase = Phase::kDone;
};

// A ramp up from rest to a peak speed, a cruise and a ramp down to rest: the
// trapezoid (or its S-curve form) that covers the distance.
struct Profile {
  RampShape shape = RampShape::kLinear;
  double peak = 0.0;       // units/ms
  double accelTime = 0.0;  // ms
  double cruiseTime = 0.0;
  double decelTime = 0.0;

  // A move of distance at speed with the ramps given: the peak speed if the
  // ramps leave room for it, else a triangle with the highest peak they allow.
  static Profile Move(double distance, double speed, double accel, double decel, RampShape shape);
  // Up to speed and on without end (a free run).
  static Profile Endless(double speed, double accel, RampShape shape);
  // From speed down to rest (a stop).
  static Profile Stop(double speed, double decel, RampShape shape);

  double Duration() const { return accelTime + cruiseTime + decelTime; }
  double Distance() const;
  ProfilePoint At(double ms) const;
  // The time (ms from the profile's start) at which it has covered distance
  // (0 to Distance()), phase by phase: the root of the quadratic of a linear
  // ramp, a bracketed root of the S-curve's ramp, the line of the cruise.
  // Infinity for a distance it never covers.
  double TimeTo(double distance) const;
};

inline constexpr double kForever = std::numeric_limits<double>::infinity();

// What an axis is doing: one move (its own, or its part of a coordinated one).
struct Move {
  enum Kind : uint8_t { kPoint, kCoordinated, kHome, kFreeRun, kToLimit };
  Kind kind = kPoint;
  uint64_t id = 0;     // the axes of one coordinated move share it
  uint32_t axes = 0;   // every axis of the move
  Path path;           // where it goes
  Profile profile;     // how it goes along the path
  double start = 0.0;  // controller time (ms) at which the profile is at time from
  double from = 0.0;   // profile time (ms) at start
  // Profile ms per controller ms: 1, or a task's feedrate override (MFO) on
  // its coordinated moves.
  double rate = 1.0;
  uint32_t task = 0;    // the task of a coordinated move
  double offset = 0.0;  // path distance at the profile's start (a stop goes on from there)
  double decel = 0.0;   // units/ms^2 along the path, for a stop
  // The axis of each coordinate of the path; with count 0, the axes of the
  // mask in ascending order.
  struct Order {
    uint32_t count = 0;
    std::array<uint32_t, kPathAxes> axes{};
  } order;
  // A fault the move runs into: at that time every axis of the move stops
  // where it is and takes its bits.
  double faultTime = kForever;
  uint32_t faultAxes = 0;  // axes whose fault word takes the bits
  uint32_t faultBits = 0;

  // The profile's time at controller time t, and the controller's time at
  // profile time ms (both ms).
  double ProfileTime(double t) const { return from + rate * (t - start); }
  double ClockTime(double ms) const { return start + (ms - from) / rate; }
  // Profile time runs at rate from controller time t on (the override
  // changed): the fault, planned in profile time, keeps its place on the path.
  void Rescale(double rate, double t);
  // Time (ms) at which the move is over, by its end or a fault.
  double End() const;
  // Path distance and motion along the path at time t (ms), a fault included.
  ProfilePoint At(double t) const;
  // Appends the times (ms) from from to to at which coordinate c of the path
  // is at position, and those at which it turns (an arc's coordinate at its
  // extreme), before the move is over.
  void Meets(uint32_t c, double position, double from, double to, std::vector<double>& times) const;
};

// One axis's state between and during moves.
struct Axis {
  bool enabled = false;
  bool homed = false;
  bool servo = true;
  bool brake = false;        // BRAKE: the brake holds the axis
  uint32_t faults = 0;       // AxisFault_* bits
  double position = 0.0;     // where it rests (when no move runs)
  double external = 0.0;     // the external position SETEXTPOS sets
  double offset = 0.0;       // POSOFFSET: program position = position - offset
  std::optional<Move> move;  // the motion in progress
  uint32_t coordinate = 0;   // this axis's coordinate of the move's path
  RampSettings ramp;         // its point-to-point ramps
};

// An axis's kinematics at one instant (units, units/ms, units/ms^2).
struct AxisSample {
  double position = 0.0;
  double velocity = 0.0;
  double acceleration = 0.0;
  Phase phase = Phase::kDone;
  bool moving = false;
};
AxisSample SampleAxis(const Axis& axis, double t);

}  // namespace qelsim
