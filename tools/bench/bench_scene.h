// The scene that the benchmark's GLFW and SDL programs draw, as Lumarel draws its own. Made
// with the context current (the GL functions found through FIND), in the folder that holds
// Content; it ends the process with a message when the Content cannot be read or built.
#pragma once

#include <functional>
#include <memory>

class BenchScene {
public:
    explicit BenchScene(const std::function<void*(const char*)>& find);
    ~BenchScene();
    BenchScene(const BenchScene&) = delete;
    BenchScene& operator=(const BenchScene&) = delete;

    // One frame in a drawable of WIDTH x HEIGHT pixels, the cube turned for SECONDS since start.
    void draw(int width, int height, double seconds);

private:
    struct Objects;
    std::unique_ptr<Objects> objects_;
    float angle_ = 0.0f;
    double last_ = 0.0;
};
