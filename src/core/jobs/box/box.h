#pragma once

#include "ext.h"
#include "job.h"

namespace mokusan {

// The face tilt as the box calculator holds it from the moment it is read: in
// radians, as a double (EOverflow beyond the double range).
[[nodiscard]] double HoldFaceTilt(Ext faceTilt);

// Cut angles of the face boards of a splayed box or pyramid: from the tilt of
// a face (held by HoldFaceTilt) and the number of faces, writes the board's
// tilt toward its width side, then toward its thickness side (degrees).
// Throws EFaceCount for fewer than three faces, before anything is written.
void CalcBox(double faceTiltRadians, double faceCount, const ResultWriter& write);

} // namespace mokusan

namespace mokusan {

// The saw settings of a face board lying flat, as the usual charts give them,
// and the angle between two adjacent faces, all in degrees, for a face tilt
// (degrees from the vertical) and a face count of three or more.
struct BoxFlatSettings {
    double mitre;    // mitre gauge from square
    double blade;    // blade tilt from vertical, for a mitred corner
    double dihedral; // inside the box, between adjacent faces
};
[[nodiscard]] BoxFlatSettings BoxFlat(double faceTiltDegrees, double faceCount);

} // namespace mokusan
