// The WGL extension string a driver builds from its host's extension list: a name counts only
// whole, and a WGL name comes where its host twin is listed or it needs none.
#include "platform/driver/wgl_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::wgl::ExtensionTwin;

TEST(WglExtensionString, ANameCountsOnlyWhole)
{
    struct Case {
        const char* list;
        const char* name;
        bool listed;
    };
    // clang-format off
    const Case cases[] = {
        {"EGL_KHR_create_context", "EGL_KHR_create_context", true},
        {"A EGL_KHR_create_context B", "EGL_KHR_create_context", true},
        {"EGL_KHR_create_context_no_error", "EGL_KHR_create_context", false},
        {"EGL_KHR_create_context_no_error EGL_KHR_create_context", "EGL_KHR_create_context", true},
        {"XEGL_KHR_create_context", "EGL_KHR_create_context", false},
        {"", "EGL_KHR_create_context", false},
        {nullptr, "EGL_KHR_create_context", false},
        {"A B", "", false},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(platform::wgl::listHas(c.list, c.name), c.listed) << (c.list ? c.list : "(null)") << " / " << c.name;
}

TEST(WglExtensionString, HoldsTheNamesWhoseTwinsTheHostListsInTheTablesOrder)
{
    constexpr ExtensionTwin twins[] = {
        {nullptr, "WGL_ARB_extensions_string"},
        {"GLX_ARB_create_context", "WGL_ARB_create_context"},
        {"GLX_ARB_create_context_profile", "WGL_ARB_create_context_profile"},
        {"GLX_ARB_multisample", "WGL_ARB_multisample"},
    };
    EXPECT_EQ(platform::wgl::extensionString(twins, "GLX_ARB_multisample GLX_ARB_create_context"),
              "WGL_ARB_extensions_string WGL_ARB_create_context WGL_ARB_multisample");
    EXPECT_EQ(platform::wgl::extensionString(twins, nullptr), "WGL_ARB_extensions_string");
}

}  // namespace
