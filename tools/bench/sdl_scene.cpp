// The benchmark's SDL2 program: the benchmark's scene in the window that Lumarel asks for
// (half the display, centred, a 3.2 core forward-compatible context with 4 samples, 24 depth
// and 8 stencil bits, swap interval 0), on whichever video driver SDL picks
// (SDL_VIDEODRIVER=wayland for its Wayland driver).
#include "bench_scene.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench: %s: %s\n", what, SDL_GetError());
    std::exit(1);
}

}  // namespace

int main(int, char**)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        fail("SDL_Init");
    SDL_DisplayMode screen{};
    if (SDL_GetCurrentDisplayMode(0, &screen) != 0)
        fail("SDL_GetCurrentDisplayMode");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("SDL scene", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.w / 2,
                                          screen.h / 2, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        fail("SDL_CreateWindow");
    if (!SDL_GL_CreateContext(window))
        fail("SDL_GL_CreateContext");
    SDL_GL_SetSwapInterval(0);
    BenchScene scene(SDL_GL_GetProcAddress);
    const Uint64 start = SDL_GetPerformanceCounter();
    for (bool running = true; running;) {
        for (SDL_Event event; SDL_PollEvent(&event);)
            running = running && event.type != SDL_QUIT;
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        scene.draw(width, height,
                   static_cast<double>(SDL_GetPerformanceCounter() - start) /
                       static_cast<double>(SDL_GetPerformanceFrequency()));
        SDL_GL_SwapWindow(window);
    }
    SDL_Quit();
    return 0;
}
