// The tolerances of the simulated controller's motion model, in one place:
// how close two positions, angles or times must be to count as the same.
// Positions are in units, angles in radians, times in milliseconds (the one
// time unit of the motion model).
#pragma once

namespace qelsim {

// A position this close beyond a software limit or an end-of-travel switch
// counts as on it, not past it.
inline constexpr double kLimitMargin = 1e-9;
// An axis this close to an end-of-travel switch is on it (its input is on,
// MOVEOUTLIM moves it off).
inline constexpr double kOnSwitch = 1e-6;
// Two radii or points of an arc this close are the same; an arc radius
// below it is none.
inline constexpr double kSamePoint = 1e-6;
// A sweep this close to a whole turn is none, for an arc that is not a full
// circle (relative, radians).
inline constexpr double kWholeTurn = 1e-12;
// A move whose profile covers its path to within this part of the length
// ran its whole course and ends on its end point exactly.
inline constexpr double kWholePath = 1e-12;
// A crossing of a limit or a zone is placed within this time after the
// moment it happens (ms).
inline constexpr double kCrossingResolution = 1e-9;
// How far (relative to the time, ms) a computed crossing time may lie from
// the moment the crossing is seen at positions computed along the profile.
inline constexpr double kCrossingWindow = 1e-9;

}  // namespace qelsim
