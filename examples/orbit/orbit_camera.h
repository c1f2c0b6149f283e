// OrbitCamera: a camera on a sphere around the origin, turned by mouse motion and moved
// nearer or farther by the wheel, within limits.
#pragma once

#include "math/vector3.h"

struct OrbitCamera {
    static constexpr float degreesPerCount = 0.25f;  // of mouse motion
    static constexpr float pitchLimit = 80.0f;       // degrees above or below the equator
    static constexpr float startDistance = 3.0f;
    static constexpr float nearest = 1.5f;
    static constexpr float farthest = 8.0f;
    static constexpr float distancePerNotch = 0.5f;

    // Motion to the right turns the scene to the right (the camera goes left around it),
    // motion down tilts its top towards the viewer (the camera goes up).
    void turn(float countsRight, float countsDown);
    // A notch forward moves the camera nearer.
    void zoom(float notchesForward);
    void reset();

    // The camera's position; it always looks at the origin.
    Vector3 eye() const;

    float yaw = 0.0f;    // degrees; 0 looks down -z from +z, positive goes round to -x
    float pitch = 0.0f;  // degrees; positive is above the equator
    float distance = startDistance;
};
