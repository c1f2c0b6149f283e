// OrbitCamera: the angles and distance from mouse motion and wheel notches, and the eye.
#include "orbit_camera.h"

#include "math/angles.h"

#include <algorithm>
#include <cmath>

void OrbitCamera::turn(float countsRight, float countsDown)
{
    // fmod keeps the sign, so yaw stays between -360 and 360: at 350, 80 counts add 20 and give
    // 10.
    yaw = static_cast<float>(std::fmod(static_cast<double>(yaw + countsRight * degreesPerCount), 360.0));
    pitch = std::clamp(pitch + countsDown * degreesPerCount, -pitchLimit, pitchLimit);
}

void OrbitCamera::zoom(float notchesForward)
{
    // From 3, four notches forward would give 1, which is held at 1.5.
    distance = std::clamp(distance - notchesForward * distancePerNotch, nearest, farthest);
}

void OrbitCamera::reset()
{
    *this = OrbitCamera{};
}

// Yaw 90, pitch 0 and distance 3 give about (-3, 0, 0).
Vector3 OrbitCamera::eye() const
{
    const float yawRadians = radians(yaw);
    const float pitchRadians = radians(pitch);
    const float across = distance * std::cos(pitchRadians);
    return {-across * std::sin(yawRadians), distance * std::sin(pitchRadians), across * std::cos(yawRadians)};
}
