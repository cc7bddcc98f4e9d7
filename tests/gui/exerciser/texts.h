#pragma once

#include <QString>

#include <random>

// Texts the exerciser types and pastes. Each draws from the generator only, so
// a seed gives the same texts again.
namespace exerciser {

using Rng = std::mt19937_64;

enum class FieldKind { Angle, FaceCount, Length, BladeDiameter, CoveDepth, CoveWidth, CoveOffset };

// A number as a user would type it for a field of that kind: mostly ordinary
// values, sometimes the edges (zero, right angles, huge and tiny magnitudes).
QString NumberText(Rng& rng, FieldKind kind, QChar decimalSeparator);

// What a paste may bring: full-width and other non-ASCII digits, control and
// invisible characters, signs and exponents in odd places, and texts of
// 10,000 characters.
QString StrangeText(Rng& rng, QChar decimalSeparator);

} // namespace exerciser
