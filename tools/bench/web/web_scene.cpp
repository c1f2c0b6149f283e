// The benchmark's scene written directly on Emscripten's HTML5 API, for the browser rows: a
// WebGL 2 context on the page's canvas (half the viewport, in physical pixels) and one frame an
// animation frame (emscripten_set_main_loop), with no framework, no model and no ASYNCIFY.
// Desktop GL's forms go through the web driver's entry points, as the program's do.
#include "bench_scene.h"
#include "platform/web/webgl_entry_points.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstring>

namespace {

BenchScene* scene = nullptr;
double start = 0;
int width = 0, height = 0;

void* find(const char* name)
{
    if (std::strcmp(name, "glShaderSource") == 0)
        return reinterpret_cast<void*>(&platform::web::shaderSource);
    if (std::strcmp(name, "glTexImage2D") == 0)
        return reinterpret_cast<void*>(&platform::web::texImage2D);
    return reinterpret_cast<void*>(platform::web::webglEntryPoint(name));
}

void frame()
{
    // NOTE: a frame is shown when the callback after it starts, as the program's swap returns.
    EM_ASM({ window.bench.frameShown(); });
    scene->draw(width, height, (emscripten_get_now() - start) / 1000.0);
}

}  // namespace

int main()
{
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    width = static_cast<int>(cssWidth * ratio + 0.5);
    height = static_cast<int>(cssHeight * ratio + 0.5);
    emscripten_set_canvas_element_size("#canvas", width, height);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.alpha = true;
    attributes.premultipliedAlpha = false;
    attributes.stencil = true;
    attributes.antialias = true;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        std::fprintf(stderr, "web_scene: no WebGL 2 context\n");
        return 1;
    }
    scene = new BenchScene(find);
    start = emscripten_get_now();
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
