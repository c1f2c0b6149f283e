// A scene of one's own on the installed framework: it loads the installed shaders and texture
// (run it in the folder that holds Content), draws three frames and ends with exit code 7, or
// with 3 when the content did not load.
#include "framework/gl3_application.h"
#include "opengl/gl.h"

namespace {

class ThreeFrames : public GL3Application {
public:
    void init(int, char**) override
    {
        program = loadShaderProgram("Content\\Shaders\\phong_point.vert", "Content\\Shaders\\phong_point.frag");
        texture = loadTexture("Content\\Textures\\classic_floor_tile_diffuse.jpg");
    }

    void update(float) override
    {
        if (++frames == 3) {
            exitCode = program && texture ? 7 : 3;
            PostMessageA(hWnd, WM_CLOSE, 0, 0);
        }
    }

    void render() override
    {
        glClearColor(0.2f, 0.6f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void shutdown() override { glDeleteProgram(program); }

private:
    GLuint program = 0;
    Texture2D* texture = nullptr;
    int frames = 0;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    ThreeFrames scene;
    return scene.run();
}
