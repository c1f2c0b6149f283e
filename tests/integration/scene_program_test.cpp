// The program as a person runs it: the keys seen in the frames it shows, and the error box
// with its exact text and exit code 1 for each content file that is broken.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* errorBoxTitle = "GL3Application Unhandled Exception";

std::string output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

// A copy of the program and its content in a folder of its own, which a test may break.
class ProgramCopy {
public:
    ProgramCopy() : folder(fs::temp_directory_path() / ("lumarel_program_" + std::to_string(getpid())))
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy(fs::path(LUMAREL_BUILD_DIR) / "Content", folder / "Content", fs::copy_options::recursive);
    }

    ~ProgramCopy()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        fs::remove_all(folder);
    }

    // New content for a file of Content, or none: the file is removed.
    void replace(const std::string& contentFile, const std::optional<std::string>& text) const
    {
        const fs::path path = folder / "Content" / contentFile;
        fs::remove(path);
        if (text)
            std::ofstream(path, std::ios::binary) << *text;
    }

    void start()
    {
        const std::string errors = (folder / "stderr.txt").string();
        pid = fork();
        if (pid == 0) {
            if (chdir(folder.c_str()) != 0)
                _exit(126);
            const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(file, STDERR_FILENO);
            execl(LUMAREL_PROGRAM, LUMAREL_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // The X window id of the first window with exactly this title, or "" after the timeout.
    static std::string waitForWindow(const std::string& title, std::chrono::seconds timeout = 20s)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            std::istringstream ids(output("xdotool search --name '^" + title + "$' 2>/dev/null"));
            std::string id;
            if (ids >> id)
                return id;
            std::this_thread::sleep_for(100ms);
        }
        return {};
    }

    static void keys(const std::string& window, const std::string& names)
    {
        std::system(("xdotool key --window " + window + " " + names).c_str());
        std::this_thread::sleep_for(500ms);
    }

    // The exit code, or -1 when the program is still running after the timeout.
    int waitForExit(std::chrono::seconds timeout = 20s)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(100ms);
        }
        return -1;
    }

    std::string errorOutput() const
    {
        std::ifstream file(folder / "stderr.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    const fs::path folder;
    pid_t pid = 0;
};

// The window's pixels, top row first, three bytes each.
struct Screenshot {
    explicit Screenshot(const std::string& window)
    {
        std::istringstream ppm(output("import -window " + window + " ppm:- 2>/dev/null"));
        std::string magic;
        int maxValue = 0;
        ppm >> magic >> width >> height >> maxValue;
        ppm.get();
        pixels.resize(static_cast<std::size_t>(width) * height * 3);
        ppm.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    }

    // Mean of the three channels over a square around the centre of the window.
    double centreBrightness(int half = 30) const
    {
        double sum = 0;
        for (int y = height / 2 - half; y < height / 2 + half; ++y)
            for (int x = width / 2 - half; x < width / 2 + half; ++x)
                for (int c = 0; c < 3; ++c)
                    sum += pixels[(static_cast<std::size_t>(y) * width + x) * 3 + c];
        return sum / (3.0 * 4 * half * half);
    }

    bool operator==(const Screenshot& other) const { return pixels == other.pixels; }

    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

TEST(SceneProgram, SpacePausesAndResumesAndTheArrowsMoveTheLight)
{
    ProgramCopy program;
    program.start();
    const std::string window = ProgramCopy::waitForWindow("Lumarel");
    ASSERT_NE(window, "");
    std::this_thread::sleep_for(1s);

    const Screenshot turning(window);
    ASSERT_EQ(turning.width, 960);
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(Screenshot(window) == turning) << "the cube turns";

    ProgramCopy::keys(window, "space");
    const Screenshot paused(window);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(Screenshot(window) == paused) << "Space pauses";

    ProgramCopy::keys(window, "Down Down Down Down");
    const double farther = Screenshot(window).centreBrightness();
    EXPECT_LT(farther + 3, paused.centreBrightness()) << "the light moved away";
    ProgramCopy::keys(window, "Up Up Up Up Up Up");
    EXPECT_GT(Screenshot(window).centreBrightness(), paused.centreBrightness() + 3) << "the light came nearer";

    ProgramCopy::keys(window, "space");
    const Screenshot resumed(window);
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(Screenshot(window) == resumed) << "Space resumes";

    ProgramCopy::keys(window, "Escape");
    EXPECT_EQ(program.waitForExit(), 0);
}

struct BrokenContent {
    const char* name;
    const char* file;
    std::optional<std::string> content;
    std::string expectedTextStart;  // the box's text begins so
    bool textIsExact;
};

class SceneProgramFailure : public ::testing::TestWithParam<BrokenContent> {};

TEST_P(SceneProgramFailure, ShowsTheErrorBoxAndEndsWithExitCodeOne)
{
    const BrokenContent& broken = GetParam();
    ProgramCopy program;
    program.replace(broken.file, broken.content);
    program.start();
    const std::string box = ProgramCopy::waitForWindow(errorBoxTitle);
    ASSERT_NE(box, "") << program.errorOutput();
    EXPECT_EQ(ProgramCopy::waitForWindow("Lumarel", 0s), "") << "the scene's window never showed";

    // The driver echoes every box to stderr as "caption: text".
    const std::string echoed = program.errorOutput();
    const std::string prefix = std::string(errorBoxTitle) + ": ";
    const std::size_t start = echoed.find(prefix);
    ASSERT_NE(start, std::string::npos) << echoed;
    std::string text = echoed.substr(start + prefix.size());
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (broken.textIsExact)
        EXPECT_EQ(text, broken.expectedTextStart);
    else {
        EXPECT_EQ(text.rfind(broken.expectedTextStart, 0), 0u) << text;
        EXPECT_NE(text.find("error", broken.expectedTextStart.size()), std::string::npos) << "Mesa's log: " << text;
    }

    ProgramCopy::keys(box, "Return");
    EXPECT_EQ(program.waitForExit(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    BrokenContentFiles, SceneProgramFailure,
    ::testing::Values(
        BrokenContent{"VertexShaderDoesNotCompile", "Shaders/phong_point.vert",
                      "#version 130\nvoid main() { gl_Position = undeclared; }\n",
                      "Error compiling GLSL vertex shader: 'Content\\Shaders\\phong_point.vert'\n\nShader info log:\n",
                      false},
        BrokenContent{"ProgramDoesNotLink", "Shaders/phong_point.frag",
                      "#version 130\nout vec4 FragColor;\nvoid notMain() { FragColor = vec4(1.0); }\n",
                      "Error linking GLSL shaders into a shader program.\n"
                      "GLSL vertex shader: 'Content\\Shaders\\phong_point.vert'\n"
                      "GLSL fragment shader: 'Content\\Shaders\\phong_point.frag'\n\nProgram info log:\n",
                      false},
        BrokenContent{"TextureIsCorrupt", "Textures/classic_floor_tile_diffuse.jpg",
                      std::string("\xFF\xD8\xFF\xE0 not really a picture"),
                      "Unable to load texture: classic_floor_tile_diffuse.jpg", true},
        BrokenContent{"TextureIsMissing", "Textures/classic_floor_tile_diffuse.jpg", std::nullopt,
                      "Unable to load texture: classic_floor_tile_diffuse.jpg", true}),
    [](const ::testing::TestParamInfo<BrokenContent>& info) { return std::string(info.param.name); });

}  // namespace
