#pragma once

#include "ext.h"
#include "leg.h"

namespace mokusan {

// Cut angles of the face boards of a splayed box or pyramid: from the tilt of
// a face (degrees) and the number of faces, writes the board's tilt toward its
// width side, then toward its thickness side (degrees). Throws EFaceCount for
// fewer than three faces, before anything is written.
void CalcBox(Ext faceTilt, Ext faceCount, const ResultWriter& write);

} // namespace mokusan
