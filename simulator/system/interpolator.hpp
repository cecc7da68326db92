// The coordinated interpolator: the path of a move through its axes, a
// straight line or a circular arc, as positions against distance along it.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "QelPlatform.h"

namespace qelsim {

inline constexpr uint32_t kPathAxes = 32;

struct Path {
  enum Shape : uint8_t { kLine, kArc };
  Shape shape = kLine;
  uint32_t count = 0;                    // coordinates of the path
  std::array<double, kPathAxes> from{};  // start position of each coordinate
  std::array<double, kPathAxes> to{};    // end position of each coordinate, exactly
  std::array<double, kPathAxes> unit{};  // line: direction per unit of distance
  double length = 0.0;                   // units along the path
  // Arc, in coordinates 0 and 1: centre, radius, start angle, signed sweep
  // (positive counterclockwise), radians.
  double centerX = 0.0, centerY = 0.0, radius = 0.0, angle = 0.0, sweep = 0.0;

  // A straight line from from to to over count coordinates.
  static Path Line(uint32_t count, const double* from, const double* to);
  // A line on that goes on without end, in direction +1 or -1, of one coordinate.
  static Path Endless(double from, double direction);

  // Position of a coordinate at distance s, and its rates of change at speed
  // v and acceleration a along the path.
  double Position(uint32_t coordinate, double s) const;
  double Velocity(uint32_t coordinate, double s, double v) const;
  // The most a coordinate changes per unit of distance along the path.
  double Rate(uint32_t coordinate) const {
    return shape == kLine ? std::fabs(unit[coordinate]) : 1.0;
  }
  double Acceleration(uint32_t coordinate, double s, double v, double a) const;
  // Appends the distances along the path (0 to its length) at which a
  // coordinate is at position: one on a line, on an arc every angle with
  // that cosine (or sine) in its sweep, and the angles at which the
  // coordinate turns, where it may touch the position without passing it.
  void Meets(uint32_t coordinate, double position, std::vector<double>& distances) const;
};

// The arc from (x0, y0) to (x1, y1), clockwise or not, given by its radius
// (negative: the longer way round) or by its centre relative to the start.
// 0 or the error that refuses it.
QelErrorValue ArcByRadius(double x0, double y0, double x1, double y1, double radius, bool clockwise,
                          Path& path);
QelErrorValue ArcByCenter(double x0, double y0, double x1, double y1, double i, double j,
                          bool clockwise, Path& path);

}  // namespace qelsim
