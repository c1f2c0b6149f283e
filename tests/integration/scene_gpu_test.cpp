// The scene's GPU side on the real driver: shader programs and textures built on Mesa, the
// shaders in each context version the program may get, and the first frame drawn.
#include "demo/demo.h"
#include "opengl/gl.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The demo in its window with its OpenGL 3 context current and GDI+ started, as run()
// has it before init.
class SceneOnMesa : public Demo {
public:
    // Each step needs the one before it: GDI+ is started first, and the context is made for the
    // window. init() is left to the test, so a test can use the loaders alone. A throw here ends
    // the calling test, or becomes exit status 1 in the child of inContextOfVersion.
    SceneOnMesa()
    {
        const Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr);
        if (!createWindow())
            throw std::runtime_error("no window");
        createGL3Context();
    }

    ~SceneOnMesa() override
    {
        // Takes things down in the reverse of the constructor's order: the scene first, then the
        // window it was drawn in, and GDI+ last.
        shutdown();
        teardown();
        if (hWnd)
            DestroyWindow(hWnd);
        Gdiplus::GdiplusShutdown(gdiplusToken);
    }

private:
    ULONG_PTR gdiplusToken = 0;
};

struct Rgb {
    int r, g, b;
};

// The back buffer as rendered, bottom row first.
class Frame {
public:
    // Needs the context current, and copies the pixels at once, so a Frame stays valid after later
    // renders. The rows are packed without padding, four bytes a pixel, which is the layout that
    // at() computes with.
    Frame(int width, int height) : width(width), height(height), bytes(static_cast<std::size_t>(width) * height * 4)
    {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    }

    // x from the left, y from the top, as on the screen.
    Rgb at(int x, int y) const
    {
        // GL's first row is the bottom one, so y is turned over: in a frame 540 high, y = 0 reads
        // row 539. Nothing checks the range, so x and y must lie inside the frame.
        const unsigned char* p = &bytes[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    // Each channel may be off by 2 to allow for rounding: (79, 126, 230) still counts as
    // background, (80, 128, 230) does not.
    bool isBackground(int x, int y) const
    {
        const Rgb c = at(x, y);
        return std::abs(c.r - 77) <= 2 && std::abs(c.g - 128) <= 2 && std::abs(c.b - 230) <= 2;
    }

    // The mean channel value, 0 to 255, of a square whose top left corner is (x0, y0). The size
    // must be above zero, since the sum is divided by it.
    double brightness(int x0, int y0, int size) const
    {
        double sum = 0;
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x) {
                const Rgb c = at(x, y);
                sum += c.r + c.g + c.b;
            }
        return sum / (3.0 * size * size);
    }

    const int width;
    const int height;
    std::vector<unsigned char> bytes;
};

// Sets the angle by hand and calls render() without update(), so the test chooses the angle and
// not the clock. Other state, such as the light's position, stays as the test left it.
Frame renderAt(Demo& demo, float angle)
{
    demo.angle = angle;
    demo.render();
    glFinish();
    return Frame(demo.windowWidth, demo.windowHeight);
}

TEST(SceneOnMesaTest, AtAngleZeroTheFrontFaceStandsSquareOnInTheCentre)
{
    SceneOnMesa demo;
    demo.init(0, nullptr);
    // The pixel positions and sizes below hold for this window size only, so another size stops
    // the test here.
    ASSERT_EQ(demo.windowWidth, 960);
    ASSERT_EQ(demo.windowHeight, 540);
    const Frame frame = renderAt(demo, 0.0f);

    EXPECT_TRUE(frame.isBackground(2, 2));
    EXPECT_TRUE(frame.isBackground(957, 537));
    // The face at z = 0.5 seen from 3.5 away with a 90 degree horizontal view: 0.5 / 3.5 of
    // half the width each side, 68.6 pixels, and as much vertically.
    int left = frame.width, right = -1, top = frame.height, bottom = -1;
    // The box around everything that is not background. The start values are inside out, so the
    // first such pixel sets all four edges; if nothing was drawn, the width comes out as -1 - 960
    // + 1 = -960 and the check fails.
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (!frame.isBackground(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Twice 68.6 is 137.2, and the + 1 counts both edge pixels. The centre of columns 0 to 959 is
    // 479.5, and of rows 0 to 539 it is 269.5.
    EXPECT_NEAR(right - left + 1, 137, 2);
    EXPECT_NEAR(bottom - top + 1, 137, 2);
    EXPECT_NEAR((left + right) / 2.0, 479.5, 1.5);
    EXPECT_NEAR((top + bottom) / 2.0, 269.5, 1.5);
}

TEST(SceneOnMesaTest, TheFaceIsTexturedLitByTheLightAndChangesAsTheCubeTurns)
{
    SceneOnMesa demo;
    demo.init(0, nullptr);
    const Frame square = renderAt(demo, 0.0f);

    // The texture shows: the face holds both the cream and the terracotta tiles.
    int reddish = 0, pale = 0;
    // These 120 x 120 pixels lie inside the face, which covers about 411 to 548 across and 201 to
    // 338 down, so no background is counted. Each threshold of 1000 is about 7% of the 14,400
    // pixels.
    for (int y = 210; y < 330; ++y)
        for (int x = 420; x < 540; ++x) {
            const Rgb c = square.at(x, y);
            // No pixel counts as both: (180, 100, 80) is reddish, (200, 190, 170) is pale, and a
            // dark grey is neither because of the limit on green.
            reddish += (c.r > c.g + 30) ? 1 : 0;
            pale += (std::abs(c.r - c.g) < 30 && c.g > 90) ? 1 : 0;
        }
    EXPECT_GT(reddish, 1000);
    EXPECT_GT(pale, 1000);

    const double lit = square.brightness(450, 240, 60);
    // The face is at z = 0.5, so the light is 7.5 away here and 0.5 away at z = 1. The same middle
    // patch is measured each time, and the margin of 5 keeps rounding from passing as a change.
    demo.lightPosition.z = 8.0f;
    const double far = renderAt(demo, 0.0f).brightness(450, 240, 60);
    demo.lightPosition.z = 1.0f;
    const double near = renderAt(demo, 0.0f).brightness(450, 240, 60);
    EXPECT_LT(far + 5, lit);
    EXPECT_GT(near, lit + 5);

    // Moves the light back from z = 1, which alone would make the frames differ, so that the turn
    // is what the comparison sees.
    demo.lightPosition.z = 4.0f;
    EXPECT_NE(renderAt(demo, 30.0f).bytes, square.bytes);
}

TEST(SceneOnMesaTest, ShaderFailuresCarryMesasInfoLog)
{
    SceneOnMesa demo;
    const ScratchFolder folder{"scene_gpu_test"};
    const std::string good =
        folder.write("good.vert", "#version 130\nin vec3 p;\nvoid main() { gl_Position = vec4(p, 1.0); }\n");
    const std::string bad = folder.write("bad.frag", "#version 130\nout vec4 c;\nvoid main() { c = undeclared; }\n");
    // This one compiles, since a missing main is only found when the program is linked, and so it
    // reaches the other error message.
    const std::string noMain =
        folder.write("no_main.frag", "#version 130\nout vec4 c;\nvoid helper() { c = vec4(1.0); }\n");

    EXPECT_EQ(demo.loadShaderProgram(good.c_str(), bad.c_str()), 0u);
    const std::string heading = "Error compiling GLSL fragment shader: '" + bad + "'\n\nShader info log:\n";
    // rfind from position 0 can match only at the start, so this tests for a prefix. The search
    // below begins after the heading, so the word must come from the driver's log.
    ASSERT_EQ(demo.compileErrorMessage.rfind(heading, 0), 0u) << demo.compileErrorMessage;
    EXPECT_NE(demo.compileErrorMessage.find("undeclared", heading.size()), std::string::npos);

    EXPECT_EQ(demo.loadShaderProgram(good.c_str(), noMain.c_str()), 0u);
    const std::string linkHeading = "Error linking GLSL shaders into a shader program.\nGLSL vertex shader: '" + good +
                                    "'\nGLSL fragment shader: '" + noMain + "'\n\nProgram info log:\n";
    ASSERT_EQ(demo.linkErrorMessage.rfind(linkHeading, 0), 0u) << demo.linkErrorMessage;
    // The + 1 means that a log of a single character, such as a lone line break, is not enough.
    EXPECT_GT(demo.linkErrorMessage.size(), linkHeading.size() + 1);
}

TEST(SceneOnMesaTest, ATextureIsUploadedUprightMipmappedAndRepeating)
{
    SceneOnMesa demo;
    const ScratchFolder folder{"scene_gpu_test"};
    // 4 x 2 pixels: a red top row over a blue bottom row.
    const std::string picture = folder.file("rows.png");
    // Colour type 6 is RGBA, asked for because the picture has no transparency that would call for
    // it.
    ASSERT_EQ(std::system(("convert -size 4x2 xc:blue -fill red -draw 'point 0,0 point 1,0 point 2,0 point 3,0' "
                           "-define png:color-type=6 " +
                           picture)
                              .c_str()),
              0);

    Texture2D* first = demo.loadTexture(picture.c_str());
    Texture2D* second = demo.loadTexture(picture.c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Loading the same path twice makes two separate textures; neither replaces the other.
    EXPECT_NE(first->id, second->id);
    EXPECT_EQ(demo.textures.size(), 2u);
    // A name from glGenTextures counts as a texture only once it has been bound, so this shows
    // more than that a name was reserved.
    EXPECT_TRUE(glIsTexture(first->id));
    EXPECT_TRUE(glIsTexture(second->id));

    // 4 pixels of 4 bytes, so the second row starts at byte 16 and the whole picture takes 32.
    EXPECT_EQ(first->pitch, 16);
    // Blue, green, red, alpha bytes; the picture's bottom row comes first.
    EXPECT_EQ(std::vector<unsigned char>(first->pixels.begin(), first->pixels.begin() + 4),
              (std::vector<unsigned char>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<unsigned char>(first->pixels.begin() + 16, first->pixels.begin() + 20),
              (std::vector<unsigned char>{0, 0, 255, 255}));

    glBindTexture(GL_TEXTURE_2D, first->id);
    const std::array<std::pair<GLenum, GLint>, 4> parameters = {{{GL_TEXTURE_MAG_FILTER, GL_LINEAR},
                                                                 {GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR},
                                                                 {GL_TEXTURE_WRAP_S, GL_REPEAT},
                                                                 {GL_TEXTURE_WRAP_T, GL_REPEAT}}};
    for (const auto& [name, value] : parameters) {
        GLint actual = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &actual);
        EXPECT_EQ(actual, value) << "parameter 0x" << std::hex << name;
    }
    GLint internalFormat = 0, mipWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
    // The levels are 4 x 2, 2 x 1 and 1 x 1, so level 2 is the last; a level that was never made
    // would report width 0.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &mipWidth);
    EXPECT_EQ(internalFormat, GL_RGBA8);
    EXPECT_EQ(mipWidth, 1) << "the mipmap chain goes down to 1 pixel";

    std::vector<unsigned char> uploaded(32);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Read back as BGRA to match the byte order of the record's pixels, so the two arrays can be
    // compared directly.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, uploaded.data());
    EXPECT_EQ(uploaded, first->pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST(SceneOnMesaTest, AMissingOrCorruptPictureLoadsNothing)
{
    SceneOnMesa demo;
    const ScratchFolder folder{"scene_gpu_test"};
    std::ifstream real("Content/Textures/classic_floor_tile_diffuse.jpg", std::ios::binary);
    std::string truncated(1000, '\0');
    real.read(&truncated[0], static_cast<std::streamsize>(truncated.size()));
    const std::string corrupt = folder.write("truncated.jpg", truncated);

    for (const std::string& path : {corrupt, folder.file("missing.jpg")}) {
        EXPECT_EQ(demo.loadTexture(path.c_str()), nullptr) << path;
        EXPECT_TRUE(demo.textures.empty());
    }
    // Mesa hands out the lowest free name, and 0 is reserved, so a texture left behind by a failed
    // load would make this 2 or more. init() is not called, which keeps the scene's own loading
    // out of the count.
    GLuint next = 0;
    glGenTextures(1, &next);
    EXPECT_EQ(next, 1u) << "no texture object was made";
    glDeleteTextures(1, &next);
}

// Runs the check in a child process whose Mesa offers only this OpenGL and GLSL version, so
// that the context the program gets is of that version.
int inContextOfVersion(const char* glVersion, const char* glslVersion, const char* expectedVersionPrefix)
{
    // The overrides are set in the child only, before its context is made, so the parent and the
    // other versions are unaffected. The child leaves through _exit, or it would go on to run the
    // remaining tests. The result is 0 when init() returned, 1 for an exception, 2 for another
    // context version, and 128 plus the signal for a crash, such as 139 for signal 11.
    const pid_t child = fork();
    if (child == 0) {
        setenv("MESA_GL_VERSION_OVERRIDE", glVersion, 1);
        setenv("MESA_GLSL_VERSION_OVERRIDE", glslVersion, 1);
        try {
            SceneOnMesa demo;
            const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
            // Only the start is compared, since the driver's text goes on after the number; the
            // string is null when no context is current.
            if (!version || std::strncmp(version, expectedVersionPrefix, std::strlen(expectedVersionPrefix)) != 0)
                _exit(2);
            demo.init(0, nullptr);
            _exit(0);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            _exit(1);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(SceneOnMesaTest, TheShadersCompileAndLinkInEveryContextVersion)
{
    // Each OpenGL version is paired with the GLSL version that came with it, written without the
    // dot: 150 is GLSL 1.50.
    EXPECT_EQ(inContextOfVersion("3.2", "150", "3.2"), 0);
    EXPECT_EQ(inContextOfVersion("3.1", "140", "3.1"), 0);
    EXPECT_EQ(inContextOfVersion("3.0", "130", "3.0"), 0);
}

}  // namespace
