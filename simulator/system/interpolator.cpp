// The coordinated interpolator (see interpolator.hpp).
#include "simulator/system/interpolator.hpp"

#include <cmath>

#include "simulator/include/sim_errors.hpp"
#include "simulator/system/tolerances.hpp"

namespace qelsim {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTolerance = kSamePoint;

constexpr QelErrorValue kZeroRadius = ZELTO_ERROR(CircularRadiusError, CircRadiusErrorZeroRadius);
constexpr QelErrorValue kRadiusTooShort = ZELTO_ERROR(CircularRadiusError, CircRadiusShortError);
constexpr QelErrorValue kRadiusSamePoints =
    ZELTO_ERROR(CircularMotionError, CircRadiusAndSamePoints);
constexpr QelErrorValue kWrongCenter =
    ZELTO_ERROR(CircularRadiusError, CircRadiusIncorrectCenterPoint);

// An arc around (cx, cy) from the start point to the end point.
void MakeArc(double x0, double y0, double x1, double y1, double cx, double cy, bool clockwise,
             bool full, Path& path) {
  path = Path{};
  path.shape = Path::kArc;
  path.count = 2;
  path.from = {x0, y0};
  path.to = {x1, y1};
  path.centerX = cx;
  path.centerY = cy;
  path.radius = std::hypot(x0 - cx, y0 - cy);
  path.angle = std::atan2(y0 - cy, x0 - cx);
  double sweep = std::atan2(y1 - cy, x1 - cx) - path.angle;
  // Counterclockwise sweeps are positive, clockwise ones negative.
  if (clockwise) {
    while (sweep >= 0.0) sweep -= 2 * kPi;
  } else {
    while (sweep <= 0.0) sweep += 2 * kPi;
  }
  if (!full && std::fabs(std::fabs(sweep) - 2 * kPi) < kWholeTurn) sweep = 0.0;
  path.sweep = sweep;
  path.length = path.radius * std::fabs(sweep);
}

}  // namespace

Path Path::Line(uint32_t count, const double* from, const double* to) {
  Path path;
  path.count = count;
  double squares = 0.0;
  for (uint32_t i = 0; i < count; ++i) {
    path.from[i] = from[i];
    path.to[i] = to[i];
    squares += (to[i] - from[i]) * (to[i] - from[i]);
  }
  path.length = std::sqrt(squares);
  for (uint32_t i = 0; i < count && path.length > 0.0; ++i) {
    path.unit[i] = (to[i] - from[i]) / path.length;
  }
  return path;
}

Path Path::Endless(double from, double direction) {
  Path path;
  path.count = 1;
  path.from[0] = from;
  path.unit[0] = direction < 0 ? -1.0 : 1.0;
  path.length = HUGE_VAL;
  return path;
}

double Path::Position(uint32_t c, double s) const {
  // The end is where the command said, not where rounding would put it.
  if (s >= length) return to[c];
  if (shape == kLine) return from[c] + unit[c] * s;
  const double theta = angle + (sweep < 0 ? -s : s) / radius;
  return c == 0 ? centerX + radius * std::cos(theta) : centerY + radius * std::sin(theta);
}

double Path::Velocity(uint32_t c, double s, double v) const {
  if (shape == kLine) return unit[c] * v;
  const double turn = sweep < 0 ? -1.0 : 1.0;
  const double theta = angle + turn * s / radius;
  return turn * v * (c == 0 ? -std::sin(theta) : std::cos(theta));
}

double Path::Acceleration(uint32_t c, double s, double v, double a) const {
  if (shape == kLine) return unit[c] * a;
  const double turn = sweep < 0 ? -1.0 : 1.0;
  const double theta = angle + turn * s / radius;
  const double tangent = turn * (c == 0 ? -std::sin(theta) : std::cos(theta));
  const double toward = -(c == 0 ? std::cos(theta) : std::sin(theta)) / radius;
  return tangent * a + toward * v * v;
}

void Path::Meets(uint32_t c, double position, std::vector<double>& distances) const {
  if (shape == kLine) {
    if (unit[c] == 0.0) return;
    const double s = (position - from[c]) / unit[c];
    if (s >= 0.0 && s <= length) distances.push_back(s);
    return;
  }
  if (!(radius > 0.0)) return;
  // The angles at which the coordinate is at position (x = cx + r cos, y =
  // cy + r sin), and those of its extremes; each taken in the sweep, counted
  // from the start angle in the direction of travel.
  const double turn = sweep < 0 ? -1.0 : 1.0;
  const auto at = [&](double theta) {
    double u = std::fmod(turn * (theta - angle), 2 * kPi);
    if (u < 0.0) u += 2 * kPi;
    for (; u <= std::fabs(sweep); u += 2 * kPi) distances.push_back(u * radius);
  };
  const double k = (position - (c == 0 ? centerX : centerY)) / radius;
  if (std::fabs(k) <= 1.0) {
    const double base = c == 0 ? std::acos(k) : std::asin(k);
    at(base);
    at(c == 0 ? -base : kPi - base);
  }
  const double extreme = c == 0 ? 0.0 : kPi / 2;
  at(extreme);
  at(extreme + kPi);
}

// With R > 0 the arc takes the shorter way (at most half a circle), with
// R < 0 the longer one; the centre lies on the chord's bisector.
QelErrorValue ArcByRadius(double x0, double y0, double x1, double y1, double radius, bool clockwise,
                          Path& path) {
  const double r = std::fabs(radius);
  if (r < kTolerance) return kZeroRadius;
  const double chord = std::hypot(x1 - x0, y1 - y0);
  if (chord < kTolerance) return kRadiusSamePoints;
  if (chord > 2 * r + kTolerance) return kRadiusTooShort;
  const double half = chord / 2;
  const double rise = std::sqrt(std::fmax(r * r - half * half, 0.0));
  const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
  // Unit normal of the chord, to the left of the travel from start to end.
  const double nx = -(y1 - y0) / chord, ny = (x1 - x0) / chord;
  // A short counterclockwise arc turns left around a centre on the left.
  const double side = (clockwise ? -1.0 : 1.0) * (radius > 0 ? 1.0 : -1.0);
  MakeArc(x0, y0, x1, y1, mx + side * rise * nx, my + side * rise * ny, clockwise, false, path);
  return 0;
}

// I and J give the centre relative to the start; an end on the start makes a
// full circle.
QelErrorValue ArcByCenter(double x0, double y0, double x1, double y1, double i, double j,
                          bool clockwise, Path& path) {
  const double cx = x0 + i, cy = y0 + j;
  const double r0 = std::hypot(i, j);
  if (r0 < kTolerance) return kZeroRadius;
  if (std::fabs(std::hypot(x1 - cx, y1 - cy) - r0) > kTolerance * std::fmax(1.0, r0)) {
    return kWrongCenter;
  }
  const bool full = std::hypot(x1 - x0, y1 - y0) < kTolerance;
  MakeArc(x0, y0, x1, y1, cx, cy, clockwise, full, path);
  return 0;
}

}  // namespace qelsim
