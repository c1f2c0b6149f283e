// A single-precision 3x3 matrix, stored column by column as glUniformMatrix3fv takes it.
#pragma once

struct Matrix3 {
    // n[3 * column + row]; a default matrix is the identity.
    float n[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    Matrix3 transpose() const;
    // A matrix whose determinant is below 1e-6 in magnitude counts as singular: its inverse is
    // the identity.
    Matrix3 inverse() const;
};
