#pragma once

namespace mokusan {

// A point or direction in the drawing plane, in millimetres.
struct Point {
    double x = 0.0;
    double y = 0.0;
};

} // namespace mokusan
