/// \file
/// A single-precision three-component vector with the few operations the scene needs.
#pragma once

/// A point or a direction in single precision; a default vector is (0, 0, 0).
struct Vector3 {
    float x = 0.0f;  ///< The first component.
    float y = 0.0f;  ///< The second component.
    float z = 0.0f;  ///< The third component.

    /// Scales to unit length; a zero vector has no direction and comes out non-finite.
    void normalize();
};

/// a - b, component by component.
Vector3 operator-(const Vector3& a, const Vector3& b);
/// The dot product of a and b.
float dot(const Vector3& a, const Vector3& b);
/// a x b: the order of the operands decides the sign.
Vector3 cross(const Vector3& a, const Vector3& b);
