// Functions imported by name: found in the library that is loaded at the first call, and the
// program's end with one line where the host lacks the library or the function.
#include "platform/host/imported_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <dlfcn.h>

namespace {

using platform::host::importedFunction;

TEST(ImportedFunction, IsTheLibrarysOwnAndLoadsTheLibraryOnlyWhenAsked)
{
    ASSERT_EQ(dlopen("libbz2.so.1.0", RTLD_LAZY | RTLD_NOLOAD), nullptr);
    void* found = importedFunction("libbz2.so.1.0", "BZ2_bzlibVersion");
    void* library = dlopen("libbz2.so.1.0", RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(found, dlsym(library, "BZ2_bzlibVersion"));
    EXPECT_EQ(importedFunction("libm.so.6", "cos"),
              reinterpret_cast<void*>(static_cast<double (*)(double)>(&std::cos)));
}

TEST(ImportedFunctionDeathTest, EndsTheProgramWithOneLineWhereTheHostLacksTheLibraryOrTheFunction)
{
    EXPECT_EXIT(importedFunction("liblumarel-absent.so.3", "anything"), testing::ExitedWithCode(1),
                "^platform: host: cannot load liblumarel-absent\\.so\\.3: [^\n]+\n$");
    EXPECT_EXIT(importedFunction("libm.so.6", "lumarelAbsent"), testing::ExitedWithCode(1),
                "^platform: host: a host library lacks libm\\.so\\.6 lumarelAbsent\n$");
}

}  // namespace
