// Content paths that name something other than a regular file (a folder, a named pipe, a
// socket, a device): each fails as a missing file does, and none is opened for a read that
// could block. The sim decodes any path it was given a picture for, so only the file-kind
// rule keeps these from loading.
#include "framework/gl3_application.h"
#include "sim/gl.h"
#include "sim/sim.h"
#include "support/scratch_folder.h"
#include "support/sim_gl_window.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

class ContentFileKinds : public SimGlWindow {
protected:
    void SetUp() override
    {
        SimGlWindow::SetUp();
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr);
        std::ofstream(fragmentPath) << "void main() {}\n";
    }

    void TearDown() override
    {
        if (socketFd >= 0)
            close(socketFd);
        Gdiplus::GdiplusShutdown(gdiplusToken);
        SimGlWindow::TearDown();
    }

    // Puts a thing of the given kind at name and returns its path.
    std::string make(const std::string& kind, const std::string& name)
    {
        const std::string path = folder.file(name);
        if (kind == "folder") {
            std::filesystem::create_directory(path);
        } else if (kind == "named pipe") {
            EXPECT_EQ(mkfifo(path.c_str(), 0644), 0);
        } else if (kind == "socket") {
            socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
            EXPECT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        } else if (kind == "device") {
            return "/dev/zero";
        }
        return path;
    }

    const ScratchFolder folder{"content_file_kinds_test"};
    const std::string fragmentPath = folder.file("a.frag");
    ULONG_PTR gdiplusToken = 0;
    int socketFd = -1;
    GL3Application application;
};

TEST_F(ContentFileKinds, ANonRegularShaderOrPictureFailsAsAMissingFile)
{
    for (const char* kind : {"folder", "named pipe", "socket", "device"}) {
        SCOPED_TRACE(kind);
        const std::string shader = make(kind, std::string("shader ") + kind);
        EXPECT_EQ(application.loadShaderProgram(shader.c_str(), fragmentPath.c_str()), 0u);
        EXPECT_EQ(application.compileErrorMessage.rfind("Error compiling GLSL vertex shader: '" + shader + "'\n", 0),
                  0u)
            << application.compileErrorMessage;

        const std::string picture = make(kind, std::string("picture ") + kind);
        sim::setImage(picture, {2, 2, {1, 2, 3, 4}});
        EXPECT_EQ(application.loadTexture(picture.c_str()), nullptr);
        EXPECT_TRUE(application.textures.empty());
        EXPECT_EQ(sim::glState().liveObjectCount(), 0u);
        if (socketFd >= 0)
            close(std::exchange(socketFd, -1));
    }
}

TEST_F(ContentFileKinds, AReadableRegularFileThroughALinkStillLoads)
{
    const std::string picture = folder.file("picture");
    std::ofstream(picture) << "bytes";
    const std::string link = folder.file("link");
    std::filesystem::create_symlink(std::filesystem::absolute(picture), link);
    sim::setImage(link, {2, 2, {1, 2, 3, 4}});
    EXPECT_NE(application.loadTexture(link.c_str()), nullptr);
}

}  // namespace
