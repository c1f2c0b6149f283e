// Demo::update: the key bindings, the cube's rotation and the light's distance.
#include "demo/demo.h"

#include "input/keyboard.h"
#include "math/angles.h"

#include <cmath>

namespace {

constexpr float rotationSpeed = 0.5f;  // of the elapsed time in radians: half a radian per second
constexpr float lightStep = 0.5f;
constexpr float nearestLight = 1.0f;

}  // namespace

void Demo::update(float elapsedTimeSec)
{
    if ((keyboard.keyDown(VK_LMENU) || keyboard.keyDown(VK_RMENU)) && keyboard.keyPressed(VK_RETURN))
        toggleFullScreen();

    if (keyboard.keyPressed(VK_ESCAPE)) {
        exitCode = 0;
        PostMessageA(hWnd, WM_CLOSE, 0, 0);
    }

    if (keyboard.keyPressed(VK_SPACE))
        isPaused = !isPaused;

    if (!isPaused) {
        const float step = degrees(elapsedTimeSec);
        const float turned = angle + rotationSpeed * step;
        angle = static_cast<float>(std::fmod(static_cast<double>(turned), 360.0));
    }

    if (keyboard.keyPressed(VK_UP)) {
        lightPosition.z -= lightStep;
        if (lightPosition.z < nearestLight)
            lightPosition.z = nearestLight;
    }

    if (keyboard.keyPressed(VK_DOWN)) {
        lightPosition.z += lightStep;
        if (lightPosition.z > lightRadius)
            lightPosition.z = lightRadius;
    }
}
