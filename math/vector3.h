// A single-precision three-component vector with the few operations the scene needs.
#pragma once

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Scales to unit length; a zero vector has no direction and comes out non-finite.
    void normalize();
};

Vector3 operator-(const Vector3& a, const Vector3& b);
float dot(const Vector3& a, const Vector3& b);
// a x b: the order of the operands decides the sign.
Vector3 cross(const Vector3& a, const Vector3& b);
