#pragma once

#include "ext.h"
#include "job.h"

#include <optional>

namespace mokusan {

class MathLib;

// Table-saw setting for a cove, in degrees.
struct CoveSetting {
    double fenceAngle; // 90 is the fence parallel to the blade
    double bladeAngle; // tilt of the blade from the vertical
};

// The fence angle and blade tilt that cut a cove of the given depth, width and
// apex offset (mm) with a blade of the given diameter (mm), or nothing when the
// search finds no setting within both tolerances, among them a depth beyond
// the blade's reach (D h - h^2 negative at the reference tilt), which is
// answered before any root of it is taken.
[[nodiscard]] std::optional<CoveSetting> FindCoveSetting(Ext diameter, Ext depth, Ext width,
                                                         Ext apexOffset, MathLib& math);

// A length as the cove search holds it from the moment it is read: in inches,
// as a double (EOverflow beyond the double range).
[[nodiscard]] double HoldCoveLength(Ext millimetres);

// The search of FindCoveSetting on inputs already held by HoldCoveLength:
// writes the fence angle, then the blade angle; throws ENoSetting, writing
// nothing, when there is no setting.
void CalcCove(double diameter, double depth, double width, double apexOffset,
              const ResultWriter& write, MathLib& math);

} // namespace mokusan
