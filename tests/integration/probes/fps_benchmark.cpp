// Frames per second of the demo beside the ceiling of the same window: a loop that only
// clears and swaps (the framework's own render). Each runs its own window for a while.
#include "demo/demo.h"
#include "framework/gl3_application.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

// Counts the frames after the first warmUp ones for seconds, then closes the window.
template <typename Application>
class Timed : public Application {
public:
    explicit Timed(double seconds) : seconds(seconds) {}

    void update(float elapsedTimeSec) override {
        Application::update(elapsedTimeSec);
        ++frames;
        if (frames == warmUp) started = Clock::now();
        if (frames <= warmUp) return;
        const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
        if (elapsed >= seconds && !finished) {
            finished = true;
            framesPerSecond = (frames - warmUp) / elapsed;
            PostMessageA(this->hWnd, WM_CLOSE, 0, 0);
        }
    }

    static constexpr int warmUp = 30;
    const double seconds;
    int frames = 0;
    bool finished = false;
    Clock::time_point started;
    double framesPerSecond = 0;
};

template <typename Application>
double measure(double seconds) {
    Timed<Application> application(seconds);
    application.samples = -1;
    return application.run() == 0 ? application.framesPerSecond : 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const char* setting = std::getenv("LUMAREL_BENCHMARK_SECONDS");
    const double seconds = setting ? std::atof(setting) : 5.0;
    const double scene = measure<Demo>(seconds);
    const double ceiling = measure<GL3Application>(seconds);
    std::printf("scene: %.1f fps\nclear and swap only: %.1f fps\nscene / ceiling: %.0f%%\n", scene, ceiling,
                ceiling > 0 ? 100.0 * scene / ceiling : 0.0);
    return scene > 0 && ceiling > 0 ? 0 : 1;
}
