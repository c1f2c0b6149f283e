// loadTexture: the record and the GL texture it makes from a decoded picture, the copy of
// locked rows whatever their stride, the anisotropy rule, and loads that fail.
#include "framework/gl3_application.h"
#include "opengl/gl.h"
#include "resources/texture_layout.h"
#include "sim/gl.h"
#include "sim/sim.h"
#include "support/scratch_folder.h"
#include "support/sim_gl_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <vector>

namespace {

// 3 x 2 pixels, top row first: the picture's rows are told apart by their first pixel.
platform::DecodedImage threeByTwo()
{
    // Each value is alpha, red, green, blue from the high byte down. Alpha is FF in the top row
    // and 80 in the bottom one, so a lost or misplaced alpha shows too.
    return {3, 2, {0xFF102030u, 0xFF405060u, 0xFF708090u, 0x80A0B0C0u, 0x80D0E0F0u, 0x80010203u}};
}

// The bytes the record should hold: blue, green, red, alpha per pixel, bottom row first.
std::vector<unsigned char> bottomRowFirst(const platform::DecodedImage& image)
{
    std::vector<unsigned char> bytes;
    // Rows are taken from the last to the first, while pixels within a row keep their order.
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t argb = image.argb[static_cast<std::size_t>(y) * image.width + x];
            // Shifts pick the bytes by value, whatever the host's byte order: 0x80A0B0C0, the
            // first pixel of the bottom row, gives C0, B0, A0, 80.
            for (int shift : {0, 8, 16, 24})
                bytes.push_back(static_cast<unsigned char>(argb >> shift));
        }
    return bytes;
}

class TextureLoader : public SimGlWindow {
protected:
    void SetUp() override
    {
        // The GL window comes first and GDI+ second; TearDown undoes them in reverse.
        SimGlWindow::SetUp();
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr);
        // The file only has to exist, since its text is no picture. The pixels that a load decodes
        // are those given to sim::setImage for this path.
        std::ofstream(picturePath) << "a picture";
        sim::setImage(picturePath, threeByTwo());
        // Drops the calls made during setup, so that tests count only those of their own loads.
        sim::journal().clear();
    }

    void TearDown() override
    {
        Gdiplus::GdiplusShutdown(gdiplusToken);
        SimGlWindow::TearDown();
    }

    const sim::Texture& glTexture(GLuint id) const { return sim::glState().textures.at(id); }

    // Empty means that the parameter was never set on this texture, which differs from having been
    // set to 1.
    std::optional<GLint> anisotropyParameter(GLuint id) const
    {
        const auto& parameters = glTexture(id).parameters;
        const auto found = parameters.find(GL_TEXTURE_MAX_ANISOTROPY_EXT);
        return found == parameters.end() ? std::nullopt : std::optional<GLint>(found->second);
    }

    // Declared before picturePath, which is initialised from it.
    const ScratchFolder folder{"texture_loader_test"};
    const std::string picturePath = folder.file("a.picture");
    ULONG_PTR gdiplusToken = 0;
    GL3Application application;
};

TEST_F(TextureLoader, APictureBecomesARecordAndAMipmappedRepeatingTexture)
{
    Texture2D* texture = application.loadTexture(picturePath.c_str());

    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(application.textures.size(), 1u);
    EXPECT_EQ(application.textures[0].get(), texture);
    EXPECT_EQ(texture->width, 3);
    EXPECT_EQ(texture->height, 2);
    // Three pixels of four bytes with no padding between rows.
    EXPECT_EQ(texture->pitch, 12);
    EXPECT_EQ(texture->format, static_cast<GLenum>(GL_BGRA));
    EXPECT_EQ(texture->type, static_cast<GLenum>(GL_UNSIGNED_BYTE));
    EXPECT_EQ(texture->pixels, bottomRowFirst(threeByTwo()));

    const sim::Texture& gl = glTexture(texture->id);
    // The whole map is compared, so an extra parameter, such as anisotropy, would fail the test as
    // well as a missing one.
    EXPECT_EQ(gl.parameters, (std::map<GLenum, GLint>{{GL_TEXTURE_MAG_FILTER, GL_LINEAR},
                                                      {GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR},
                                                      {GL_TEXTURE_WRAP_S, GL_REPEAT},
                                                      {GL_TEXTURE_WRAP_T, GL_REPEAT}}));
    ASSERT_TRUE(gl.level0.has_value());
    EXPECT_EQ(gl.level0->internalFormat, GL_RGBA8);
    EXPECT_EQ(gl.level0->width, 3);
    EXPECT_EQ(gl.level0->height, 2);
    EXPECT_EQ(gl.level0->format, static_cast<GLenum>(GL_BGRA));
    // GL received the same bytes as the record holds, bottom row first.
    EXPECT_EQ(gl.level0->pixels, texture->pixels);
    EXPECT_TRUE(gl.mipmapsGenerated);
    EXPECT_EQ(sim::glState().textureBindings[0], 0u) << "unbound again";
}

// The record's rows stay packed at 12 bytes each, whatever padding or direction the locked bitmap
// has. A copy of the locked memory in one block would pass only for some of these strides.
TEST_F(TextureLoader, EveryLockedStrideGivesTheSameRows)
{
    struct Stride {
        int padding;
        bool bottomUp;
    };
    for (const Stride& stride : {Stride{0, false}, Stride{8, false}, Stride{0, true}, Stride{4, true}}) {
        sim::setLockedStride(stride.padding, stride.bottomUp);
        Texture2D* texture = application.loadTexture(picturePath.c_str());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->pixels, bottomRowFirst(threeByTwo()))
            << "padding " << stride.padding << (stride.bottomUp ? ", bottom-up" : "");
    }
}

// The value set is the smaller of the request and the driver's maximum: 16 asked with a maximum of
// 8 gives 8, and 4 asked with 16 gives 4. If either is 1, the parameter is left unset.
TEST_F(TextureLoader, AnisotropyIsSetOnlyWhenAskedForAndSupported)
{
    struct Case {
        int anisotropy;
        int maxAnisotropy;
        std::optional<GLint> expected;
    };
    for (const Case& c : {Case{1, 16, std::nullopt}, Case{16, 8, 8}, Case{4, 16, 4}, Case{16, 1, std::nullopt}}) {
        application.anisotropy = c.anisotropy;
        application.maxAnisotropy = c.maxAnisotropy;
        Texture2D* texture = application.loadTexture(picturePath.c_str());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(anisotropyParameter(texture->id), c.expected)
            << "anisotropy " << c.anisotropy << ", driver's maximum " << c.maxAnisotropy;
    }
}

// Loads are not shared by path. The first record's pointer is still used after the second load,
// which holds because the list stores pointers to records, not the records themselves.
TEST_F(TextureLoader, LoadingTwiceGivesTwoRecordsAndTwoTextures)
{
    Texture2D* first = application.loadTexture(picturePath.c_str());
    Texture2D* second = application.loadTexture(picturePath.c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->id, second->id);
    EXPECT_EQ(sim::glState().textures.size(), 2u);
    ASSERT_EQ(application.textures.size(), 2u);
    EXPECT_EQ(application.textures[1].get(), second);
}

TEST_F(TextureLoader, AFailedLoadLeavesTheListAndTheGlObjectsAsTheyWere)
{
    // One good load first, so that the failures are measured against a list and a GL state that
    // are not empty.
    ASSERT_NE(application.loadTexture(picturePath.c_str()), nullptr);
    const std::size_t liveObjects = sim::glState().liveObjectCount();

    struct Failure {
        const char* what;
        const char* path;
        std::optional<platform::StandIn> failingCall;
    };
    for (const Failure& f : {Failure{"missing file", "no_such_picture.jpg", std::nullopt},
                             Failure{"no memory for the bitmap", picturePath.c_str(), platform::StandIn::GdipAlloc},
                             Failure{"lock refused", picturePath.c_str(), platform::StandIn::GdipBitmapLockBits}}) {
        // Armed just before the load that should hit it, as it applies to the next such call only.
        // The missing file needs no scripted failure.
        if (f.failingCall)
            sim::failNext(*f.failingCall);
        EXPECT_EQ(application.loadTexture(f.path), nullptr) << f.what;
        EXPECT_EQ(application.textures.size(), 1u) << f.what;
        EXPECT_EQ(sim::glState().liveObjectCount(), liveObjects) << f.what;
    }
}

TEST_F(TextureLoader, APictureLargerThanTheGpuTakesIsRefusedBeforeAnyGlObjectExists)
{
    // A small limit lets tiny pictures cross it: 4 is still accepted and 5 is not.
    sim::glPersonality().maxTextureSize = 4;
    struct Case {
        int width;
        int height;
        bool loads;
    };
    // Width and height exceed the limit separately and then together, so a check of only one side
    // would be caught.
    for (const Case& c : {Case{4, 4, true}, Case{5, 1, false}, Case{1, 5, false}, Case{5, 5, false}}) {
        sim::setImage(picturePath, {c.width, c.height, std::vector<std::uint32_t>(c.width * c.height, 0xFF00FF00u)});
        // Taken anew in each pass, because the 4 x 4 case adds a record and a texture that stay.
        const std::size_t listed = application.textures.size();
        const std::size_t liveObjects = sim::glState().liveObjectCount();
        // Cleared in each pass so that the GdipFree count below belongs to one load.
        sim::journal().clear();

        Texture2D* texture = application.loadTexture(picturePath.c_str());

        EXPECT_EQ(texture != nullptr, c.loads) << c.width << " x " << c.height;
        EXPECT_EQ(application.textures.size(), listed + (c.loads ? 1 : 0)) << c.width << " x " << c.height;
        EXPECT_EQ(sim::glState().liveObjectCount(), liveObjects + (c.loads ? 1 : 0)) << c.width << " x " << c.height;
        // The size is checked before GL sees it; an upload left for GL to refuse would leave an
        // error here.
        EXPECT_TRUE(sim::glState().errors.empty()) << "GL refused nothing";
        EXPECT_EQ(sim::journal().callsOf("GdipFree").size(), 1u) << "the bitmap goes on every path";
    }
}

TEST_F(TextureLoader, TheBitmapIsReleasedOnEveryPath)
{
    application.loadTexture(picturePath.c_str());
    sim::failNext(platform::StandIn::GdipBitmapLockBits);
    application.loadTexture(picturePath.c_str());
    application.loadTexture("no_such_picture.jpg");

    // Three loads, three frees: one that succeeds, one whose lock is refused and one whose file is
    // missing. The bitmap object is thus allocated and freed even when there is no image behind
    // it.
    EXPECT_EQ(sim::journal().callsOf("GdipFree").size(), 3u);
    EXPECT_EQ(sim::journal().callsOf("GdipDisposeImage").size(), 2u) << "the missing file gave no image";
}

TEST(TextureLayout, PitchIsFourBytesAPixelAndOversizedPicturesDoNotFit)
{
    EXPECT_EQ(texturePitch(3), 12u);
    EXPECT_EQ(texturePitch(512), 2048u);
    struct Case {
        UINT width;
        UINT height;
        bool fits;
    };
    // The limit is that of a signed 32-bit number. A width of 0x1FFFFFFF gives a pitch of
    // 0x7FFFFFFC, which fits; one pixel more gives 0x80000000, which does not. A height of
    // 0x80000000 fails although its pitch is only 4.
    for (const Case& c : {Case{512, 512, true}, Case{0x1FFFFFFF, 1, true},
                          // Four bytes a pixel: a pitch of 2^32 wraps to 0 in 32 bits.
                          Case{0x40000000, 4, false}, Case{0x20000000, 1, false}, Case{1, 0x80000000u, false},
                          Case{0xFFFFFFFFu, 0xFFFFFFFFu, false}})
        EXPECT_EQ(fitsTextureRecord(c.width, c.height), c.fits) << c.width << " x " << c.height;
}

}  // namespace
