#pragma once

// The splayed leg and its tilted seat built in space, for tests: independent
// of the calculator's formulas.

#include <array>
#include <cmath>
#include <numbers>

namespace seatframe {

using Vec = std::array<double, 3>;

inline double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
inline double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// Turns v about the left-right (x) axis by the angle a, the back (+y) going down.
inline Vec turnedAboutX(const Vec& v, double a)
{
    return {v[0], v[1] * std::cos(a) + v[2] * std::sin(a), -v[1] * std::sin(a) + v[2] * std::cos(a)};
}

// The leg and the seat built in space: x to the right, y to the back, z up.
// The leg runs down from the seat so that seen from the front (on the x-z
// plane) and from the side (on the y-z plane) its foot leans out by the two
// tilts, toward +x and +y. The seat is the level board turned about the x
// axis by its tilt, lowered toward the side the leg leans out to. Its frame
// is the level frame turned with it; the leg's direction is read in that frame.
struct SeatFrameAngles {
    double plan;   // from the seat's front-back line toward the leg's side lean
    double tilt;   // from the seat's perpendicular
    double length; // from the seat's height down to the floor
    double lean;   // the leg's own, from the vertical
};

inline SeatFrameAngles construct(double front, double side, double seat, double height)
{
    const Vec down{std::tan(radians(front)), std::tan(radians(side)), -1.0};
    const double t = radians(seat);
    const Vec across = turnedAboutX({1, 0, 0}, t);
    const Vec alongSeat = turnedAboutX({0, 1, 0}, t);
    const Vec seatDown = turnedAboutX({0, 0, -1}, t);
    const double a = dot(down, across);
    const double b = dot(down, alongSeat);
    const double c = dot(down, seatDown);
    const double norm = std::sqrt(dot(down, down));
    return {degrees(std::atan(a / b)), degrees(std::acos(c / norm)), height * norm,
            degrees(std::acos(dot(down, {0, 0, -1}) / norm))};
}

// Which way the foot lies from the top of the leg, seen square to the seat:
// the foot projected onto the seat's plane, its angle (degrees) from the way
// the side tilt leans it toward the leg's side (+x).
inline double footBearing(double front, double side, double seat)
{
    const Vec foot{std::tan(radians(front)), std::tan(radians(side)), -1.0};
    const double t = radians(seat);
    const Vec up = turnedAboutX({0, 0, 1}, t);
    const double off = dot(foot, up);
    const Vec onSeat{foot[0] - off * up[0], foot[1] - off * up[1], foot[2] - off * up[2]};
    return degrees(std::atan2(dot(onSeat, turnedAboutX({1, 0, 0}, t)), dot(onSeat, turnedAboutX({0, 1, 0}, t))));
}

} // namespace seatframe
