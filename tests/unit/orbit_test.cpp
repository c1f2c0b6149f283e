// The orbit example on the sim driver: scripted raw motion, buttons and wheel, frame by
// frame through the whole program, turn into the camera's angles and distance.
#include "orbit/orbit.h"
#include "sim/sim.h"
#include "support/sim_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the mouse does during one frame.
struct Frame {
    bool left = false;
    bool right = false;
    LONG dx = 0;
    LONG dy = 0;
    int wheel = 0;  // in WHEEL_DELTA units
};

std::vector<Frame> repeat(int count, Frame frame)
{
    return std::vector<Frame>(static_cast<std::size_t>(count), frame);
}

std::vector<Frame> operator+(std::vector<Frame> first, const std::vector<Frame>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Orbit, with each frame's input scripted in the update before it, so that it reaches the
// program through the message queue as a person's does; closes after the last frame.
class ScriptedOrbit : public Orbit {
public:
    explicit ScriptedOrbit(std::vector<Frame> frames) : frames_(std::move(frames)) {}

    void update(float elapsedTimeSec) override
    {
        Orbit::update(elapsedTimeSec);
        if (next_ == frames_.size()) {
            exitCode = 0;
            PostMessageA(hWnd, WM_CLOSE, 0, 0);
            return;
        }
        const Frame& frame = frames_[next_++];
        if (frame.left != left_)
            sim::button(platform::feed::MouseButton::left, left_ = frame.left);
        if (frame.right != right_)
            sim::button(platform::feed::MouseButton::right, right_ = frame.right);
        if (frame.dx || frame.dy)
            sim::rawMotion(frame.dx, frame.dy);
        if (frame.wheel)
            sim::wheel(frame.wheel * WHEEL_DELTA);
    }

private:
    std::vector<Frame> frames_;
    std::size_t next_ = 0;
    bool left_ = false;
    bool right_ = false;
};

struct Case {
    const char* name;
    std::vector<Frame> frames;
    float yaw, pitch, distance;
};

// The filter and the smoothing take the first few motions of a drag in part (about 0.75 of
// one motion in all), so 30 motions of 8 counts turn by a little less than 60 degrees.
constexpr float dragTolerance = 2.0f;

class OrbitProgram : public SimFixture {};

TEST_F(OrbitProgram, TheMouseMovesTheCamera)
{
    const Frame held{true};
    const Case cases[] = {
        {"a drag to the right turns the scene right", repeat(1, held) + repeat(30, {true, false, 8, 0}), 60.0f, 0.0f,
         3.0f},
        {"a drag to the left turns it left", repeat(1, held) + repeat(30, {true, false, -8, 0}), -60.0f, 0.0f, 3.0f},
        {"motion without the left button turns nothing", repeat(30, {false, false, 8, 4}), 0.0f, 0.0f, 3.0f},
        {"a held button with a still mouse turns no further",
         repeat(1, held) + repeat(30, {true, false, 8, 0}) + repeat(20, held), 60.0f, 0.0f, 3.0f},
        {"a drag down tilts the camera up, no further than 80 degrees",
         repeat(1, held) + repeat(40, {true, false, 0, 40}), 0.0f, 80.0f, 3.0f},
        {"a drag up tilts it down, no further than 80 degrees", repeat(1, held) + repeat(40, {true, false, 0, -40}),
         0.0f, -80.0f, 3.0f},
        {"two notches forward come nearer by one", repeat(2, {false, false, 0, 0, 1}), 0.0f, 0.0f, 2.0f},
        {"the wheel forward stops at the nearest distance", repeat(10, {false, false, 0, 0, 1}), 0.0f, 0.0f, 1.5f},
        {"the wheel back stops at the farthest", repeat(20, {false, false, 0, 0, -1}), 0.0f, 0.0f, 8.0f},
        {"the right button resets angles and distance",
         repeat(1, held) + repeat(20, {true, false, 8, 8, 1}) + repeat(1, {}) + repeat(1, {false, true}), 0.0f, 0.0f,
         3.0f},
    };
    for (const Case& c : cases) {
        startFresh();
        ScriptedOrbit orbit(c.frames);
        ASSERT_EQ(orbit.run(), 0) << c.name;
        EXPECT_NEAR(orbit.camera.yaw, c.yaw, dragTolerance) << c.name;
        EXPECT_NEAR(orbit.camera.pitch, c.pitch, dragTolerance) << c.name;
        EXPECT_FLOAT_EQ(orbit.camera.distance, c.distance) << c.name;
    }
}

TEST(OrbitCamera, TheEyeCirclesTheOriginAtItsDistance)
{
    struct EyeCase {
        float yaw, pitch;
        Vector3 eye;
    };
    // Turned right, the camera has gone round to the left (-x); tilted up, it looks down.
    for (const EyeCase& c : {EyeCase{0, 0, {0, 0, 2}}, EyeCase{90, 0, {-2, 0, 0}}, EyeCase{-90, 0, {2, 0, 0}},
                             EyeCase{180, 0, {0, 0, -2}}, EyeCase{0, 30, {0, 1, 1.7320508f}}}) {
        OrbitCamera camera;
        camera.yaw = c.yaw;
        camera.pitch = c.pitch;
        camera.distance = 2.0f;
        const Vector3 eye = camera.eye();
        EXPECT_NEAR(eye.x, c.eye.x, 1e-5f) << c.yaw << ", " << c.pitch;
        EXPECT_NEAR(eye.y, c.eye.y, 1e-5f) << c.yaw << ", " << c.pitch;
        EXPECT_NEAR(eye.z, c.eye.z, 1e-5f) << c.yaw << ", " << c.pitch;
    }
}

}  // namespace
