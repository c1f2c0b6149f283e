/// \file
/// A single-precision 3x3 matrix, stored column by column as glUniformMatrix3fv takes it.
#pragma once

/// A 3x3 matrix, as the normal matrix of a scene goes to glUniformMatrix3fv (transpose GL_FALSE).
struct Matrix3 {
    /// The elements, n[3 * column + row]; a default matrix is the identity.
    float n[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    /// The matrix with rows and columns exchanged.
    Matrix3 transpose() const;
    /// A matrix whose determinant is below 1e-6 in magnitude counts as singular: its inverse is
    /// the identity.
    Matrix3 inverse() const;
};
