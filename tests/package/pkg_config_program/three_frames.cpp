// A scene of one's own on the installed framework: it loads the installed shaders and texture
// (run it in the folder that holds Content) and draws, into a framebuffer object and then onto
// the window, an indexed square in a colour given as a vector, a half-transparent one blended
// over it and a third in outline. After three frames (or as many as its first argument says)
// it reads the framebuffer object back and ends with exit code 7 when it holds that picture,
// 5 when it does not (saying why on stderr), or 3 when the content did not load.
#include "framework/gl3_application.h"
#include "opengl/gl.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char* const vertexShader = R"(#version 150
in vec2 position;
uniform vec4 place;  // offset in xy, scale in zw
out vec2 coordinate;
void main()
{
    coordinate = position * 0.5 + 0.5;
    gl_Position = vec4(position * place.zw + place.xy, 0.0, 1.0);
})";

const char* const fragmentShader = R"(#version 150
in vec2 coordinate;
uniform vec3 colour;
uniform float alpha;
uniform bool textured;
uniform sampler2D picture;
out vec4 fragment;
void main()
{
    fragment = textured ? texture(picture, coordinate) : vec4(colour, alpha);
})";

constexpr int side = 64;  // of the framebuffer object's picture

GLuint compiled(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

class ThreeFrames : public GL3Application {
public:
    void init(int argc, char** argv) override
    {
        if (argc > 1)
            lastFrame = std::atoi(argv[1]);
        contentProgram = loadShaderProgram("Content\\Shaders\\phong_point.vert", "Content\\Shaders\\phong_point.frag");
        texture = loadTexture("Content\\Textures\\classic_floor_tile_diffuse.jpg");

        program = glCreateProgram();
        const GLuint vertex = compiled(GL_VERTEX_SHADER, vertexShader);
        const GLuint fragment = compiled(GL_FRAGMENT_SHADER, fragmentShader);
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glBindAttribLocation(program, 0, "position");
        glLinkProgram(program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);

        const GLfloat corners[] = {-1, -1, 1, -1, 1, 1, -1, 1};
        const GLushort triangles[] = {0, 1, 2, 2, 3, 0};
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof triangles, triangles, GL_STATIC_DRAW);

        glGenTextures(1, &picture);
        glBindTexture(GL_TEXTURE_2D, picture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void update(float) override
    {
        if (++frames < lastFrame)
            return;
        exitCode = !contentProgram || !texture ? 3 : drawnAsMeant() ? 7 : 5;
        PostMessageA(hWnd, WM_CLOSE, 0, 0);
    }

    void render() override
    {
        glUseProgram(program);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, side, side);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glUniform1i(glGetUniformLocation(program, "textured"), GL_FALSE);
        const GLfloat red[] = {1, 0, 0}, green[] = {0, 1, 0}, blue[] = {0, 0, 1};
        square(-0.5f, 0.5f, 1.0f, red, 1.0f);  // the left half
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        square(0.0f, 1.0f, 1.0f, green, 0.5f);  // over all of it
        glDisable(GL_BLEND);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        square(0.0f, 0.5f, 0.5f, blue, 1.0f);  // the middle quarter, in outline
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth, windowHeight);
        glClearColor(0.2f, 0.6f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glUniform1i(glGetUniformLocation(program, "textured"), GL_TRUE);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, picture);
        glUniform1i(glGetUniformLocation(program, "picture"), 0);
        square(0.0f, 0.9f, 0.9f, red, 1.0f);
    }

    void shutdown() override
    {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &picture);
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteProgram(program);
        glDeleteProgram(contentProgram);
    }

private:
    void square(GLfloat x, GLfloat width, GLfloat height, const GLfloat* colour, GLfloat alpha)
    {
        glUniform4f(glGetUniformLocation(program, "place"), x, 0.0f, width, height);
        glUniform3fv(glGetUniformLocation(program, "colour"), 1, colour);
        glUniform1f(glGetUniformLocation(program, "alpha"), alpha);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    }

    // Left of the middle red under half green, right of it green alone over black, and across
    // the middle row the outline's two sides in blue, not a filled square.
    bool drawnAsMeant()
    {
        GLubyte row[side][4];
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glReadPixels(0, side * 5 / 8, side, 1, GL_RGBA, GL_UNSIGNED_BYTE, row);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        int outline = 0;
        for (const GLubyte* pixel : row)
            outline += pixel[2] > 200;
        const auto looksLike = [](const GLubyte* pixel, int red, int green) {
            return std::abs(pixel[0] - red) < 8 && std::abs(pixel[1] - green) < 8 && pixel[2] < 8;
        };
        const bool shown =
            complete && looksLike(row[4], 128, 128) && looksLike(row[side - 4], 0, 128) && outline >= 2 && outline <= 6;
        if (!shown)
            std::fprintf(stderr,
                         "three_frames: framebuffer %s, left (%d, %d, %d), right (%d, %d, %d), %d outline pixels\n",
                         complete ? "complete" : "incomplete", row[4][0], row[4][1], row[4][2], row[side - 4][0],
                         row[side - 4][1], row[side - 4][2], outline);
        return shown;
    }

    GLuint contentProgram = 0;
    Texture2D* texture = nullptr;
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint buffers[2] = {};
    GLuint picture = 0;
    GLuint framebuffer = 0;
    bool complete = false;
    int frames = 0;
    int lastFrame = 3;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    ThreeFrames scene;
    return scene.run();
}
