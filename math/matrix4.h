/// \file
/// A single-precision 4x4 matrix, stored column by column as glUniformMatrix4fv takes it,
/// with the projection, viewing and rotation transforms the scene builds every frame.
#pragma once

#include "math/vector3.h"

/// A 4x4 matrix, as the model, view and projection go to glUniformMatrix4fv (transpose
/// GL_FALSE).
struct Matrix4 {
    /// The elements, m[4 * column + row] of the matrix that multiplies column vectors: the translation sits
    /// in m[12..14]. A default matrix is the identity.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    /// A *= B makes A apply first and B second (B·A on column vectors); A *= A squares A.
    Matrix4& operator*=(const Matrix4& b);

    /// The following overwrite the whole matrix.
    /// fovx is the horizontal field of view in degrees, aspect is width / height.
    void perspective(float fovx, float aspect, float znear, float zfar);
    /// Eye to the origin, looking down -z; eye == target or up along the view gives non-finite values.
    void lookAt(const Vector3& eye, const Vector3& target, const Vector3& up);
    /// Counter-clockwise seen from the tip of axis; axis is used as given, not normalised.
    void rotate(const Vector3& axis, float angleInDegrees);
};

/// A copy of a multiplied by b: a applies first, b second.
Matrix4 operator*(const Matrix4& a, const Matrix4& b);
