// The program as a person runs it: the keys seen in the frames it shows, and the error box
// with its exact text and exit code 1 for each content file that is broken, missing, or
// something other than a file.
#include <gtest/gtest.h>

#include "x11_harness.h"

#include <X11/keysym.h>

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using harness::Program;
using harness::XDisplay;

constexpr const char* errorBoxTitle = "GL3Application Unhandled Exception";

// A folder of its own holding a copy of Content, which a test may break before it starts the program.
class ContentCopy {
public:
    // The process id keeps test processes running at the same time apart. Two copies alive in one
    // process would share the folder, so keep one at a time.
    ContentCopy() : folder(fs::temp_directory_path() / ("lumarel_program_" + std::to_string(getpid())))
    {
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy(fs::path(LUMAREL_BUILD_DIR) / "Content", folder / "Content", fs::copy_options::recursive);
    }
    ~ContentCopy() { fs::remove_all(folder); }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    // Takes a path relative to Content, with forward slashes, such as Shaders/phong_point.vert.
    fs::path file(const std::string& contentFile) const { return folder / "Content" / contentFile; }

    const fs::path folder;
};

// One picture of a window.
struct Frame {
    Frame(XDisplay& x, ::Window window)
        : width(x.geometry(window).width), height(x.geometry(window).height), pixels(x.pixels(window))
    {
    }

    // Mean of the three channels over a square around the centre.
    double centreBrightness(int half = 30) const
    {
        double sum = 0;
        for (int y = height / 2 - half; y < height / 2 + half; ++y)
            for (int x = width / 2 - half; x < width / 2 + half; ++x) {
                const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
                sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
            }
        // The square holds (2 * half)² = 4 * half * half pixels of three channels: 3 * 4 * 30 * 30
        // = 10800 samples for half = 30. The result lies between 0 and 255.
        return sum / (3.0 * 4 * half * half);
    }

    // Exact, with no tolerance: one differing pixel makes two frames unequal.
    bool operator==(const Frame& other) const { return pixels == other.pixels; }

    int width, height;
    std::vector<std::uint32_t> pixels;
};

// pressKeys holds a key for 150 ms and pauses as long after releasing it, so four presses take at
// least 1.2 seconds.
void press(XDisplay& x, unsigned long keysym, int times = 1)
{
    for (int i = 0; i < times; ++i)
        x.pressKeys({keysym});
}

void wait(double seconds)
{
    // The condition never holds, so waitUntil runs to its deadline; its 50 ms polling can make the
    // wait slightly longer than asked.
    harness::waitUntil([] { return false; }, seconds);
}

TEST(SceneProgram, SpacePausesAndResumesAndTheArrowsMoveTheLight)
{
    ContentCopy content;
    XDisplay x;
    Program program(LUMAREL_PROGRAM, content.folder.string());
    const ::Window window = x.waitForWindow("Lumarel", 30);
    ASSERT_NE(window, None) << program.errors();
    wait(1);

    const Frame turning(x, window);
    ASSERT_EQ(turning.width, 960);
    wait(0.3);
    EXPECT_FALSE(Frame(x, window) == turning) << "the cube turns";

    // The program stays paused through the brightness checks, so the cube's turning cannot alter
    // the measured light.
    press(x, XK_space);
    const Frame paused(x, window);
    wait(0.5);
    EXPECT_TRUE(Frame(x, window) == paused) << "Space pauses";

    press(x, XK_Down, 4);
    const double farther = Frame(x, window).centreBrightness();
    EXPECT_LT(farther + 3, paused.centreBrightness()) << "the light moved away";
    // Six presses undo the four Down presses and go two further, which puts the light nearer than
    // in the paused frame. The margin of 3 brightness levels keeps a trivial difference from
    // passing.
    press(x, XK_Up, 6);
    EXPECT_GT(Frame(x, window).centreBrightness(), paused.centreBrightness() + 3) << "the light came nearer";

    press(x, XK_space);
    const Frame resumed(x, window);
    wait(0.3);
    EXPECT_FALSE(Frame(x, window) == resumed) << "Space resumes";

    press(x, XK_Escape);
    EXPECT_EQ(program.waitForExit(20), 0) << program.errors();
}

// What takes a content file's place; the file itself is removed first.
void nothing(const fs::path&)
{
}
void folder(const fs::path& path)
{
    fs::create_directory(path);
}
void namedPipe(const fs::path& path)
{
    // Opening a pipe for reading normally blocks until a writer appears, and none does here, so a
    // program that simply opened it would hang and no box would show.
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
}
void undeclaredName(const fs::path& path)
{
    // The shader has a main but uses an unknown identifier, so it fails at compiling, before
    // linking.
    std::ofstream(path, std::ios::binary) << "#version 130\nvoid main() { gl_Position = undeclared; }\n";
}
void noMain(const fs::path& path)
{
    // This is valid GLSL that compiles; the absent main comes to light at linking.
    std::ofstream(path, std::ios::binary)
        << "#version 130\nout vec4 FragColor;\nvoid notMain() { FragColor = vec4(1.0); }\n";
}
void corruptJpeg(const fs::path& path)
{
    // The space after \xE0 ends the hex escape, which would otherwise take in any hex digits that
    // followed.
    std::ofstream(path, std::ios::binary) << "\xFF\xD8\xFF\xE0 not really a picture";
}
// One column wider than llvmpipe's GL_MAX_TEXTURE_SIZE of 16384.
void pictureTooWide(const fs::path& path)
{
    constexpr int width = 16385, height = 4;
    // The picture itself is valid, so decoding can succeed and the width is what remains to be
    // refused.
    const std::vector<png_byte> rgba(static_cast<std::size_t>(width) * height * 4, 0xC0);
    png_image png{};
    // libpng's simplified API rejects a png_image whose version is not set.
    png.version = PNG_IMAGE_VERSION;
    png.width = width;
    png.height = height;
    png.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr));
}

struct BrokenContent {
    // Becomes part of the test's name, so it must be unique among the rows and free of spaces and
    // punctuation.
    const char* name;
    const char* file;
    void (*replacement)(const fs::path&);
    std::string expectedTextStart;  // the box's text begins so
    // False for shader rows, where the driver's own log follows the fixed text.
    bool textIsExact;
};

const std::string vertexCompileText =
    "Error compiling GLSL vertex shader: 'Content\\Shaders\\phong_point.vert'\n\nShader info log:\n";
const std::string textureText = "Unable to load texture: classic_floor_tile_diffuse.jpg";

class SceneProgramFailure : public ::testing::TestWithParam<BrokenContent> {};

TEST_P(SceneProgramFailure, ShowsTheErrorBoxAndEndsWithExitCodeOne)
{
    const BrokenContent& broken = GetParam();
    ContentCopy content;
    // The removal must come first, since neither a folder nor a pipe can be created where a file
    // still stands.
    fs::remove(content.file(broken.file));
    broken.replacement(content.file(broken.file));
    XDisplay x;
    Program program(LUMAREL_PROGRAM, content.folder.string());
    const ::Window box = x.waitForWindow(errorBoxTitle, 30);
    ASSERT_NE(box, None) << program.errors();
    // With zero seconds the window tree is still searched at least once.
    EXPECT_EQ(x.waitForWindow("Lumarel", 0), None) << "the scene's window never showed";

    // The driver echoes every box to stderr as "caption: text".
    const std::string echoed = program.errors();
    const std::string prefix = std::string(errorBoxTitle) + ": ";
    const std::size_t start = echoed.find(prefix);
    ASSERT_NE(start, std::string::npos) << echoed;
    // Everything after the prefix counts as the box's text, so in exact rows further stderr output
    // would fail the test too.
    std::string text = echoed.substr(start + prefix.size());
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (broken.textIsExact) {
        EXPECT_EQ(text, broken.expectedTextStart);
    } else {
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // starts-with test.
        EXPECT_EQ(text.rfind(broken.expectedTextStart, 0), 0u) << text;
        // The search begins past the fixed text, so the word has to come from the log.
        EXPECT_NE(text.find("error", broken.expectedTextStart.size()), std::string::npos) << "Mesa's log: " << text;
    }

    // Return dismisses the box. A timeout yields no value and death by a signal yields 128 plus
    // its number, so neither passes as 1.
    press(x, XK_Return);
    EXPECT_EQ(program.waitForExit(20), 1) << program.errors();
}

INSTANTIATE_TEST_SUITE_P(
    BrokenContentFiles, SceneProgramFailure,
    ::testing::Values(
        BrokenContent{"VertexShaderDoesNotCompile", "Shaders/phong_point.vert", undeclaredName, vertexCompileText,
                      false},
        BrokenContent{"ProgramDoesNotLink", "Shaders/phong_point.frag", noMain,
                      "Error linking GLSL shaders into a shader program.\n"
                      "GLSL vertex shader: 'Content\\Shaders\\phong_point.vert'\n"
                      "GLSL fragment shader: 'Content\\Shaders\\phong_point.frag'\n\nProgram info log:\n",
                      false},
        BrokenContent{"VertexShaderIsMissing", "Shaders/phong_point.vert", nothing, vertexCompileText, false},
        BrokenContent{"VertexShaderIsAFolder", "Shaders/phong_point.vert", folder, vertexCompileText, false},
        BrokenContent{"VertexShaderIsANamedPipe", "Shaders/phong_point.vert", namedPipe, vertexCompileText, false},
        BrokenContent{"TextureIsCorrupt", "Textures/classic_floor_tile_diffuse.jpg", corruptJpeg, textureText, true},
        BrokenContent{"TextureIsMissing", "Textures/classic_floor_tile_diffuse.jpg", nothing, textureText, true},
        BrokenContent{"TextureIsAFolder", "Textures/classic_floor_tile_diffuse.jpg", folder, textureText, true},
        BrokenContent{"TextureIsANamedPipe", "Textures/classic_floor_tile_diffuse.jpg", namedPipe, textureText, true},
        BrokenContent{"TextureIsWiderThanTheGpuTakes", "Textures/classic_floor_tile_diffuse.jpg", pictureTooWide,
                      textureText, true}),
    [](const ::testing::TestParamInfo<BrokenContent>& info) { return std::string(info.param.name); });

}  // namespace
