// The platform rules that the sim driver's GL side keeps, where a lapse would let a
// fault of the system pass unseen: which pixel formats and context attribute lists the
// driver accepts, when a context can be current, and when GL objects really go.
#include "platform/driver/wgl_names.h"
#include "sim/gl.h"
#include "support/sim_gl_window.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Casts the PROC that wglGetProcAddress returns to the caller's type, going through void (*)() as
// a neutral function type between two unlike signatures. Nothing checks that Function has the
// right parameters and calling convention, so the template argument must match the named entry
// point. A null result stays null through both casts.
template <typename Function>
Function entryPoint(const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

using ChoosePixelFormatARB = BOOL(WINAPI*)(HDC, const int*, const FLOAT*, UINT, int*, UINT*);
using CreateContextAttribsARB = HGLRC(WINAPI*)(HDC, HGLRC, const int*);

using namespace platform::wgl;

// WGL reads the list as attribute and value pairs until a 0 stands where an attribute is due, so
// the final pair is what stops the reader. Each count must stay directly behind its attribute:
// msaaList(4) ends in samples, 4, 0, 0.
std::vector<int> msaaList(int sampleCount)
{
    // clang-format off
    return {drawToWindow, 1, acceleration, fullAcceleration, colorBits, 24, alphaBits, 8, depthBits, 24,
            stencilBits, 8, doubleBuffer, 1, sampleBuffers, 1, samples, sampleCount, 0, 0};
    // clang-format on
}

// Asks for colour and coverage samples under their own attributes and leaves out the plain samples
// attribute, so a match here can rest on nothing but those two counts.
std::vector<int> csaaList(int colorSamples, int coverageSamples)
{
    return {sampleBuffers, 1, colorSamplesNV, colorSamples, coverageSamplesNV, coverageSamples, doubleBuffer, 1, 0, 0};
}

using SimGlRules = SimGlWindow;

// Each case sets up the modes of the driver, asks for a format and then looks up what was found.
// Requests are minimums: asking for 2 samples is met by a format of 4, while asking for 8 finds
// none. For coverage modes 8 colour samples with 16 coverage samples is refused by a 4/16 mode,
// although the coverage count alone would fit.
TEST_F(SimGlRules, PixelFormatQueriesFindTheModesOfThePersonalityAsMinimums)
{
    struct Case {
        const char* what;
        std::vector<int> sampleCounts;
        std::vector<std::pair<int, int>> coverageModes;
        std::vector<int> query;
        int acceptedSamples;  // WGL_SAMPLES_ARB of the format found; 0: none found
        // Equals the sample count for plain multisampling. In a coverage mode the two differ: the
        // 4/16 mode reports 16 samples and 4 colour samples.
        int acceptedColorSamples;
    };
    // clang-format off
    const Case cases[] = {
        {"a 4-sample driver takes 4", {4}, {}, msaaList(4), 4, 4},
        {"a 4-sample driver refuses 8", {4}, {}, msaaList(8), 0, 0},
        {"a 4-sample driver answers 2 with its 4", {4}, {}, msaaList(2), 4, 4},
        {"a coverage mode needs both counts", {}, {{4, 16}}, csaaList(8, 16), 0, 0},
        {"a coverage mode is found by both counts", {}, {{4, 16}}, csaaList(4, 16), 16, 4},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists are handed over in each case, empty ones included, because the cases share
        // one fixture and so one personality.
        sim::glPersonality().acceptSampleCounts(c.sampleCounts);
        sim::glPersonality().acceptCoverageModes(c.coverageModes);
        int format = 0;
        UINT count = 0;
        // The call answers TRUE even when no format fits, so only the count tells a refusal from a
        // find. There is room for one format, which keeps the count at 0 or 1.
        ASSERT_EQ(entryPoint<ChoosePixelFormatARB>("wglChoosePixelFormatARB")(deviceContext, c.query.data(), nullptr, 1,
                                                                              &format, &count),
                  TRUE);
        EXPECT_EQ(count, c.acceptedSamples > 0 ? 1u : 0u);
        // Without a match there is no format to look up. Were format still 0, the subtraction
        // below would give -1, which turns into the largest size_t and makes at() throw.
        if (count == 0)
            continue;
        // Pixel format numbers start at 1 and the vector at 0, so format 1 is element 0.
        const sim::PixelFormat& found = sim::glPersonality().pixelFormats.at(static_cast<std::size_t>(format - 1));
        EXPECT_EQ(found.samples, c.acceptedSamples);
        EXPECT_EQ(found.colorSamples, c.acceptedColorSamples);
    }
}

// Covers a driver whose count and format disagree: the call succeeds and a format is written, yet
// the count says that none was found.
TEST_F(SimGlRules, ADriverThatCountsZeroStillWritesAFormat)
{
    sim::glPersonality().choosePixelFormatARBCountsZero = true;
    const std::vector<int> query = msaaList(4);
    int format = 0;
    // Starts at a value the driver should not leave behind, so the 0 expected below must have been
    // written by the call.
    UINT count = 7;
    EXPECT_EQ(entryPoint<ChoosePixelFormatARB>("wglChoosePixelFormatARB")(deviceContext, query.data(), nullptr, 1,
                                                                          &format, &count),
              TRUE);
    EXPECT_EQ(count, 0u);
    EXPECT_NE(format, 0);  // a caller that trusts the result alone takes it
}

// Attributes left out take their defaults: 3.2 without a profile counts as core, and 3.0 without
// flags is refused because it is not forward-compatible.
TEST_F(SimGlRules, ContextAttributeListsAreReadWithThePlatformDefaults)
{
    constexpr int major = contextMajorVersion, minor = contextMinorVersion, flags = contextFlags;
    constexpr int forwardCompatible = contextForwardCompatibleBit;
    constexpr int unknownAttribute = 0x1234;  // no WGL attribute has this number
    struct Case {
        const char* what;
        // A 0 ends the list only in the place of an attribute. In contextLayerPlane, 0, 0 the
        // first 0 is the plane and the second the end.
        std::vector<int> attributes;
        bool accepted;
    };
    // clang-format off
    const Case cases[] = {
        {"3.2 core forward-compatible",
         {major, 3, minor, 2, flags, forwardCompatible, contextProfileMask, contextCoreProfileBit, 0}, true},
        {"3.2 without a profile is core", {major, 3, minor, 2, flags, forwardCompatible, 0}, true},
        {"3.2 compatibility profile",
         {major, 3, minor, 2, flags, forwardCompatible, contextProfileMask, contextCompatibilityProfileBit, 0}, false},
        {"3.1 forward-compatible", {major, 3, minor, 1, flags, forwardCompatible, 0}, true},
        {"3.1 with the main layer plane", {major, 3, minor, 1, flags, forwardCompatible, contextLayerPlane, 0, 0},
         true},
        {"3.1 on an overlay plane", {major, 3, minor, 1, flags, forwardCompatible, contextLayerPlane, 1, 0}, false},
        {"3.0 without the forward-compatible flag", {major, 3, minor, 0, 0}, false},
        {"3.3 is not offered",
         {major, 3, minor, 3, flags, forwardCompatible, contextProfileMask, contextCoreProfileBit, 0}, false},
        {"an unknown attribute", {major, 3, minor, 1, flags, forwardCompatible, unknownAttribute, 1, 0}, false},
    };
    // clang-format on
    const auto create = entryPoint<CreateContextAttribsARB>("wglCreateContextAttribsARB");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HGLRC created = create(deviceContext, nullptr, c.attributes.data());
        EXPECT_EQ(created != nullptr, c.accepted);
        if (created)
            wglDeleteContext(created);
        // Refused lists are recorded too, and the recorded copy includes the closing 0, so the
        // comparison also shows that a 0 used as a value did not cut the reading short.
        EXPECT_EQ(sim::glState().contextAttributeLists.back(), c.attributes);
    }
}

TEST_F(SimGlRules, AContextIsCurrentOnlyOnAWindowOfItsPixelFormat)
{
    // WGL looks up entry points for the current context, so the address is fetched before the
    // steps that leave none current.
    const auto createProgram = entryPoint<GLuint(APIENTRY*)()>("glCreateProgram");
    HWND other = CreateWindowExA(0, "SimGlWindowClass", "other", WS_OVERLAPPEDWINDOW, 0, 0, 8, 8, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    HDC otherDC = GetDC(other);
    PIXELFORMATDESCRIPTOR descriptor{};
    // The next format number makes this window differ from the one the context was created for,
    // which is the only reason the wglMakeCurrent below has to fail.
    ASSERT_TRUE(SetPixelFormat(otherDC, GetPixelFormat(deviceContext) + 1, &descriptor));

    // A failed wglMakeCurrent leaves no context current, and GL then does nothing.
    EXPECT_FALSE(wglMakeCurrent(otherDC, context));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(createProgram(), 0u);
    // An ASSERT, because the next check reads element 0 and must not run on an empty list.
    ASSERT_EQ(sim::glState().callsWithoutContext.size(), 1u);
    EXPECT_STREQ(sim::glState().callsWithoutContext[0], "glCreateProgram");
    EXPECT_TRUE(sim::glState().programs.empty());

    // Deleting the current context leaves none current.
    ASSERT_TRUE(wglMakeCurrent(deviceContext, context));
    EXPECT_TRUE(wglDeleteContext(context));
    // The handle is dead after the deletion, so the fixture's member must not keep it.
    context = nullptr;
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(sim::liveContextCount(), 0);
    DestroyWindow(other);
}

// GL only marks an object for deletion while something still uses it. The current context holds
// the program and the program holds its shaders, so releasing the program frees all three in one
// step.
TEST_F(SimGlRules, AProgramDeletedInUseGoesWhenReleasedAndTakesItsDeletedShaders)
{
    const auto createShader = entryPoint<GLuint(APIENTRY*)(GLenum)>("glCreateShader");
    const auto shaderSource =
        entryPoint<void(APIENTRY*)(GLuint, GLsizei, const char* const*, const GLint*)>("glShaderSource");
    const auto compileShader = entryPoint<void(APIENTRY*)(GLuint)>("glCompileShader");
    const auto getShaderiv = entryPoint<void(APIENTRY*)(GLuint, GLenum, GLint*)>("glGetShaderiv");
    const auto createProgram = entryPoint<GLuint(APIENTRY*)()>("glCreateProgram");
    const auto attachShader = entryPoint<void(APIENTRY*)(GLuint, GLuint)>("glAttachShader");
    const auto linkProgram = entryPoint<void(APIENTRY*)(GLuint)>("glLinkProgram");
    const auto useProgram = entryPoint<void(APIENTRY*)(GLuint)>("glUseProgram");
    const auto deleteShader = entryPoint<void(APIENTRY*)(GLuint)>("glDeleteShader");
    const auto deleteProgram = entryPoint<void(APIENTRY*)(GLuint)>("glDeleteProgram");

    const GLuint program = createProgram();
    // Starts at -1 so that a query which writes nothing cannot pass for an empty log.
    GLint logLength = -1;
    for (GLenum type : {0x8B31u, 0x8B30u}) {
        const GLuint shader = createShader(type);
        const char* source = "void main() {}";
        shaderSource(shader, 1, &source, nullptr);
        compileShader(shader);
        getShaderiv(shader, 0x8B84, &logLength);  // GL_INFO_LOG_LENGTH of a clean compile
        EXPECT_EQ(logLength, 0);
        attachShader(program, shader);
        // Must come after the attach: an unattached shader would be gone at once, and the count of
        // 2 below would fail.
        deleteShader(shader);
    }
    linkProgram(program);
    useProgram(program);
    EXPECT_EQ(sim::glState().shaders.size(), 2u);  // attached shaders stay

    deleteProgram(program);
    EXPECT_EQ(sim::glState().programs.count(program), 1u);  // still in use
    // Drops the last hold on the program, which goes and lets its two marked shaders go with it.
    useProgram(0);
    EXPECT_EQ(sim::glState().liveObjectCount(), 0u);
    EXPECT_TRUE(sim::glState().errors.empty());
}

}  // namespace
