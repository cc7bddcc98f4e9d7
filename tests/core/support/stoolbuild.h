#pragma once

// The stool built in space by the tests' own construction, apart from the
// calculator's: the stool tests and the drawings' tests measure against it.

#include "solid.h"
#include "stool.h"

#include <cmath>

namespace stoolbuild {

using namespace solid;
using mokusan::StoolInput;

// The stool built the long way: each leg's axis is where its plane seen from
// the front meets its plane seen from the side; the seat's underside is the
// plane through three mortise centres; every angle is read between vectors.
struct Leg {
    V mortise;
    V down; // unit, along the axis toward the floor
};

struct Built {
    Leg frontRight, frontLeft, backRight, backLeft;
    V seatUp;      // the seat's normal
    V seatForward; // along the seat toward its front
};

inline Leg buildLeg(const V& mortise, double splay, double rake, double sideX, double sideY)
{
    // Seen from the front the leg leans out to its side by the splay; seen
    // from the side, out to its end of the stool by the rake.
    const V seenFromFront{sideX * std::sin(splay * degree), 0.0, -std::cos(splay * degree)};
    const V seenFromSide{0.0, sideY * std::sin(rake * degree), -std::cos(rake * degree)};
    const Plane front = through(mortise, mortise + V{0, 1, 0}, mortise + seenFromFront);
    const Plane side = through(mortise, mortise + V{1, 0, 0}, mortise + seenFromSide);
    V down = common(front, side);
    if (down.z > 0)
        down = down * -1.0;
    return {mortise, down};
}

inline Built build(const StoolInput& in)
{
    Built b;
    // Front up for a positive seat tilt: the seat's forward line turned about x.
    b.seatForward = turnAboutX({0, 1, 0}, in.seatTilt);
    const V frontRight{in.spanLeftRight / 2, 0.0, in.height};
    const V frontLeft{-in.spanLeftRight / 2, 0.0, in.height};
    const V backRight = frontRight - b.seatForward * in.spanFrontBack;
    const V backLeft = frontLeft - b.seatForward * in.spanFrontBack;
    b.seatUp = through(frontRight, frontLeft, backRight).normal;
    if (b.seatUp.z < 0)
        b.seatUp = b.seatUp * -1.0;
    b.frontRight = buildLeg(frontRight, in.splay, in.rakeFront, 1, 1);
    b.frontLeft = buildLeg(frontLeft, in.splay, in.rakeFront, -1, 1);
    b.backRight = buildLeg(backRight, in.splay, in.rakeBack, 1, -1);
    b.backLeft = buildLeg(backLeft, in.splay, in.rakeBack, -1, -1);
    return b;
}

inline V foot(const Leg& leg) { return meet(leg.mortise, leg.down, {{0, 0, 1}, 0.0}); }
inline V joint(const Leg& leg, double height) { return meet(leg.mortise, leg.down, {{0, 0, 1}, height}); }

// The angle of `v` from the outward line, written as the legs tab writes a
// plan direction: the angle from that line or from its other way, whichever
// is nearer, negative when it turns away from its side; the legs are on the
// right.
inline double asPlanDirection(const V& v, const V& outward)
{
    const double fromLine = angle(v, outward);
    const double nearer = fromLine <= 90.0 ? fromLine : fromLine - 180.0;
    return v.x < 0 ? -nearer : nearer;
}

// The angle of `v` seen along the leg from `reference`, positive when it
// turns the way `inward` does.
inline double seenAlong(const Leg& leg, const V& v, const V& reference, const V& inward)
{
    const V r = across(reference, leg.down);
    const V s = across(v, leg.down);
    const V i = across(inward, leg.down);
    const double a = angle(r, s);
    const bool sameWay = dot(cross(r, s), leg.down) * dot(cross(r, i), leg.down) >= 0;
    return sameWay ? a : -a;
}

} // namespace stoolbuild
