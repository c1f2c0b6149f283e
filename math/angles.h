/// \file
/// The system's constant pi and the degree/radian conversions formed from it.
#pragma once

/// The system's pi. NOTE: one unit in the last place below the float nearest to pi
/// (0x40490FDA); every angle conversion uses this value, so 180 degrees is exactly this many
/// radians.
constexpr float pi = 3.14159250259399414f;

/// Degrees to radians. Both conversions run in double precision, multiply first, and round
/// once at the end.
constexpr float radians(float angleInDegrees)
{
    return static_cast<float>(static_cast<double>(angleInDegrees) * static_cast<double>(pi) / 180.0);
}

/// Radians to degrees, as radians() does it.
constexpr float degrees(float angleInRadians)
{
    return static_cast<float>(static_cast<double>(angleInRadians) * 180.0 / static_cast<double>(pi));
}
