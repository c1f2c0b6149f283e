// The loader's list of GL entry points and the sim's list of the functions it answers through
// wglGetProcAddress are written apart (the system's opengl/ and the driver's own); they must name
// the same functions with the same types, or a test on the sim would miss a function the program
// calls.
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

TEST(GlEntryPointLists, TheLoaderAndTheSimNameTheSameFunctionsWithTheSameTypes)
{
    const EntryPointTypes loader = loaderEntryPoints();
    const EntryPointTypes sim = simEntryPoints();
    for (const auto& [name, type] : loader) {
        const auto found = sim.find(name);
        if (found == sim.end())
            ADD_FAILURE() << name << " is called by the system but the sim does not answer it";
        else
            EXPECT_EQ(found->second, type) << name << " has another type in the sim's list";
    }
    for (const auto& entry : sim)
        EXPECT_EQ(loader.count(entry.first), 1u)
            << entry.first << " is answered by the sim but not in the loader's list";
}

}  // namespace
