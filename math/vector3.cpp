// Vector3 arithmetic, each formula evaluated left to right in single precision.
#include "math/vector3.h"

#include <cmath>

void Vector3::normalize()
{
    const float length = std::sqrt(x * x + y * y + z * z);
    // A zero length makes this infinite, and zero times infinity then turns each component into
    // NaN.
    const float inverseLength = 1.0f / length;
    x *= inverseLength;
    y *= inverseLength;
    z *= inverseLength;
}

Vector3 operator-(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 cross(const Vector3& a, const Vector3& b)
{
    // The x axis crossed with the y axis gives (0, 0, 1), the right-handed result that lookAt
    // builds its axes on.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
