// The sim GL side's one world, its reset, and the recorded entry points: every fake GL
// function is reached through a wrapper generated from the lists, which ignores calls
// made with no context current (as the platform does) and journals the others after
// they ran: numbers in decimal, names in quotes, an array of object names as its first
// name in brackets, a buffer offset as a number, a result after "->".
#include "fake_gl.h"

#include "sim/journal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

namespace sim {
namespace fake {

World& world()
{
    static World instance{defaultPersonality(), {}, {}, {}, nullptr, 1};
    return instance;
}

void raise(const char* function, GLenum error)
{
    GlState& state = world().state;
    state.errors.push_back({function, error});
    if (state.pendingError == GL_NO_ERROR)
        state.pendingError = error;
}

namespace {

template <typename T>
void appendArgument(std::string& out, T value)
{
    if constexpr (std::is_same_v<T, const GLchar*> || std::is_same_v<T, const GLubyte*>) {
        out += value ? "\"" + std::string(reinterpret_cast<const char*>(value)) + "\"" : "null";
    } else if constexpr (std::is_same_v<T, const GLuint*>) {
        out += value ? "[" + std::to_string(*value) + "]" : "null";
    } else if constexpr (std::is_same_v<T, const void*>) {
        out += std::to_string(reinterpret_cast<std::uintptr_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        out += text;
    } else if constexpr (std::is_integral_v<T>) {
        out += std::to_string(+value);
    } else {
        return;  // output buffers and source arrays: nothing worth a line
    }
    out += ' ';
}

template <typename... Args>
std::string describe(Args... args)
{
    std::string detail;
    (appendArgument(detail, args), ...);
    if (!detail.empty())
        detail.pop_back();
    return detail;
}

template <typename Result, typename Call, typename Describe>
Result runRecorded(const char* function, Call call, Describe describeArguments)
{
    if (world().current == nullptr) {
        auto& ignored = world().state.callsWithoutContext;
        if (std::find(ignored.begin(), ignored.end(), function) == ignored.end())
            ignored.push_back(function);
        return Result();
    }
    if constexpr (std::is_void_v<Result>) {
        call();
        if (journal().enabled())
            journal().record(function, describeArguments());
    } else {
        Result result = call();
        if (journal().enabled()) {
            std::string detail = describeArguments();
            std::string shown;
            appendArgument(shown, result);
            shown.pop_back();
            journal().record(function, detail + (detail.empty() ? "-> " : " -> ") + shown);
        }
        return result;
    }
}

}  // namespace

PROC asProc(void (*function)())
{
    return reinterpret_cast<PROC>(function);
}

namespace recorded {
#define SIM_RECORDED_ENTRY_POINT(result, name, params, args)                        \
    result APIENTRY name params                                                     \
    {                                                                               \
        return runRecorded<result>(                                                 \
            #name, [&] { return fake::name args; }, [&] { return describe args; }); \
    }
PLATFORM_GL11_FUNCTIONS(SIM_RECORDED_ENTRY_POINT)
SIM_GL_ENTRY_POINTS(SIM_RECORDED_ENTRY_POINT)
#undef SIM_RECORDED_ENTRY_POINT
}  // namespace recorded

}  // namespace fake

const platform::Gl11Table& SimGl::gl11()
{
    static const platform::Gl11Table table = [] {
        platform::Gl11Table filled;
#define SIM_GL11_SLOT(result, name, params, args) filled.name = &fake::recorded::name;
        PLATFORM_GL11_FUNCTIONS(SIM_GL11_SLOT)
#undef SIM_GL11_SLOT
        return filled;
    }();
    return table;
}

namespace {

using ChoosePixelFormatARB = BOOL(WINAPI*)(HDC, const int*, const FLOAT*, UINT, int*, UINT*);
ChoosePixelFormatARB modelChoosePixelFormat = nullptr;

// NOTE: some drivers' wglChoosePixelFormatARB answers TRUE with a count of 0 although it wrote
// the formats it found; the sim's answer is the model's function, and then that quirk where the
// personality asks for it.
BOOL WINAPI choosePixelFormatARB(HDC dc, const int* intAttributes, const FLOAT* floatAttributes, UINT maxFormats,
                                 int* formats, UINT* formatCount)
{
    const BOOL chosen = modelChoosePixelFormat(dc, intAttributes, floatAttributes, maxFormats, formats, formatCount);
    if (chosen && formatCount && fake::world().personality.choosePixelFormatARBCountsZero)
        *formatCount = 0;
    return chosen;
}

}  // namespace

PROC SimGl::procAddress(const char* name, PROC modelAnswer)
{
    struct EntryPoint {
        const char* name;
        PROC function;
    };
    static const EntryPoint entryPoints[] = {
#define SIM_ENTRY_POINT_ROW(result, function, params, args) \
    {#function, fake::asProc(reinterpret_cast<void (*)()>(&fake::recorded::function))},
        SIM_GL_ENTRY_POINTS(SIM_ENTRY_POINT_ROW)
#undef SIM_ENTRY_POINT_ROW
    };
    const GlPersonality& personality = fake::world().personality;
    if (auto overridden = personality.procAddressOverrides.find(name);
        overridden != personality.procAddressOverrides.end()) {
        return reinterpret_cast<PROC>(overridden->second);
    }
    if (modelAnswer != nullptr && std::strcmp(name, "wglChoosePixelFormatARB") == 0) {
        modelChoosePixelFormat = reinterpret_cast<ChoosePixelFormatARB>(reinterpret_cast<void (*)()>(modelAnswer));
        return fake::asProc(reinterpret_cast<void (*)()>(&choosePixelFormatARB));
    }
    if (modelAnswer != nullptr)
        return modelAnswer;
    for (const EntryPoint& entryPoint : entryPoints) {
        if (std::strcmp(entryPoint.name, name) == 0)
            return entryPoint.function;
    }
    return nullptr;
}

void SimGl::reset()
{
    fake::World& world = fake::world();
    world.personality = fake::defaultPersonality();
    world.state = GlState{};
    world.windowFormats.clear();
    world.contexts.clear();
    world.current = nullptr;
    world.nextName = 1;
}

SimGl& gl()
{
    static SimGl instance;
    return instance;
}

std::size_t GlState::liveObjectCount() const
{
    return textures.size() + shaders.size() + programs.size() + buffers.size() + vertexArrays.size();
}

GlPersonality& glPersonality()
{
    return fake::world().personality;
}
const GlState& glState()
{
    return fake::world().state;
}
int liveContextCount()
{
    return gl().liveContextCount();
}

}  // namespace sim
