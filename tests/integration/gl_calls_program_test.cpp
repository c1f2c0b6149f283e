// The pkg-config example's scene, built in the tree, on Mesa: the GL calls beyond the demo's
// (indexed drawing, blending, outlines, a framebuffer object, a vector uniform) draw the picture
// that the program reads back and checks itself.
#include <gtest/gtest.h>

#include "x11_harness.h"

namespace {

TEST(GlCallsProgram, DrawsItsPictureThroughAFramebufferObject)
{
    harness::Program program{LUMAREL_THREE_FRAMES};
    EXPECT_EQ(program.waitForExit(60), 7) << "7: drawn as meant, 5: not, 3: no content\n" << program.errors();
}

}  // namespace
