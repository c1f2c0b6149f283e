// Matrix4 product and the perspective, look-at and rotation transforms.
#include "math/matrix4.h"

#include "math/angles.h"

#include <cmath>

Matrix4& Matrix4::operator*=(const Matrix4& b)
{
    // Into a temporary first, so that b may be this very matrix.
    Matrix4 product;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            product.m[4 * i + j] = m[4 * i + 0] * b.m[0 + j] + m[4 * i + 1] * b.m[4 + j] + m[4 * i + 2] * b.m[8 + j] +
                                   m[4 * i + 3] * b.m[12 + j];
    *this = product;
    return *this;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b)
{
    Matrix4 product = a;
    product *= b;
    return product;
}

// The horizontal angle is kept exactly; the vertical one follows from the aspect ratio.
void Matrix4::perspective(float fovx, float aspect, float znear, float zfar)
{
    const float aspectInv = 1.0f / aspect;
    const float e = 1.0f / std::tan(0.5f * radians(fovx));
    const float fovy = 2.0f * std::atan(aspectInv / e);
    const float f = 1.0f / std::tan(0.5f * fovy);

    // clang-format off
    *this = Matrix4{{f / aspect, 0, 0, 0,
                     0, f, 0, 0,
                     0, 0, (zfar + znear) / (znear - zfar), -1,
                     0, 0, (2 * zfar * znear) / (znear - zfar), 0}};
    // clang-format on
}

void Matrix4::lookAt(const Vector3& eye, const Vector3& target, const Vector3& up)
{
    Vector3 backward = eye - target;
    backward.normalize();
    Vector3 right = cross(up, backward);
    right.normalize();
    Vector3 upward = cross(backward, right);
    upward.normalize();

    // clang-format off
    *this = Matrix4{{right.x, upward.x, backward.x, 0,
                     right.y, upward.y, backward.y, 0,
                     right.z, upward.z, backward.z, 0,
                     -dot(right, eye), -dot(upward, eye), -dot(backward, eye), 1}};
    // clang-format on
}

void Matrix4::rotate(const Vector3& axis, float angleInDegrees)
{
    const float theta = radians(angleInDegrees);
    // NOTE: evaluated in double and rounded, cosine before sine.
    const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
    const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
    const float t = 1.0f - c;
    const float x = axis.x;
    const float y = axis.y;
    const float z = axis.z;

    // clang-format off
    *this = Matrix4{{c + t * x * x, t * x * y + s * z, t * x * z - s * y, 0,
                     t * x * y - s * z, c + t * y * y, t * y * z + s * x, 0,
                     t * x * z + s * y, t * y * z - s * x, c + t * z * z, 0,
                     0, 0, 0, 1}};
    // clang-format on
}
