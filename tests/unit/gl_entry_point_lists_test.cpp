// The sim's list of the functions it answers through wglGetProcAddress is written apart from the
// loader's, which the registry gives; each function the sim answers must be one the loader wraps,
// with the same type, or the sim would answer a call no program can make. A function the loader
// wraps and the sim lacks is reported missing by the loader where a test calls it.
#include "opengl/gl.h"
#include "platform/sim/gl/gl_entry_points.inc"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeindex>

namespace {

using EntryPointTypes = std::map<std::string, std::type_index>;

EntryPointTypes loaderEntryPoints()
{
    return {
#define LOADER_ROW(result, name, params, args) {"gl" #name, typeid(pfn##name)},
        GL_ENTRY_POINTS(LOADER_ROW)
#undef LOADER_ROW
    };
}

EntryPointTypes simEntryPoints()
{
    return {
#define SIM_ROW(result, name, params, args) {#name, typeid(result(APIENTRY*) params)},
        SIM_GL_ENTRY_POINTS(SIM_ROW)
#undef SIM_ROW
    };
}

TEST(GlEntryPointLists, TheSimAnswersOnlyFunctionsTheLoaderWrapsWithTheirTypes)
{
    const EntryPointTypes loader = loaderEntryPoints();
    for (const auto& [name, type] : simEntryPoints()) {
        const auto found = loader.find(name);
        if (found == loader.end())
            ADD_FAILURE() << name << " is answered by the sim but not wrapped by the loader";
        else
            EXPECT_EQ(found->second, type) << name << " has another type in the sim's list";
    }
}

}  // namespace
