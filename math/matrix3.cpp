// Transpose and inverse of Matrix3.
#include "math/matrix3.h"

#include <cmath>

Matrix3 Matrix3::transpose() const
{
    Matrix3 out;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            out.n[3 * column + row] = n[3 * row + column];
    return out;
}

// The adjugate over the determinant; the formula reads the same in either storage order.
Matrix3 Matrix3::inverse() const
{
    const float determinant =
        n[0] * (n[4] * n[8] - n[5] * n[7]) - n[1] * (n[3] * n[8] - n[5] * n[6]) + n[2] * (n[3] * n[7] - n[4] * n[6]);
    if (std::fabs(determinant) < 1e-6f)
        return Matrix3{};

    const float inv = 1.0f / determinant;
    // clang-format off
    return Matrix3{{(n[4] * n[8] - n[5] * n[7]) * inv,
                    (n[2] * n[7] - n[1] * n[8]) * inv,
                    (n[1] * n[5] - n[2] * n[4]) * inv,
                    (n[5] * n[6] - n[3] * n[8]) * inv,
                    (n[0] * n[8] - n[2] * n[6]) * inv,
                    (n[2] * n[3] - n[0] * n[5]) * inv,
                    (n[3] * n[7] - n[4] * n[6]) * inv,
                    (n[1] * n[6] - n[0] * n[7]) * inv,
                    (n[0] * n[4] - n[1] * n[3]) * inv}};
    // clang-format on
}
