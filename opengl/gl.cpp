// The loader's slow path: looking an entry point up by name and reporting it missing
// through the C library's assertion facility.
// The report is made in release builds too, so the facility is declared as in a debug build.
#undef NDEBUG
#include <cassert>

#include "opengl/gl.h"

#include <cstdint>
#include <vector>

namespace gl {
namespace {

AssertionReport currentReport = standardAssertionReport;

// The pointers resolved since the process started or since they were last forgotten.
struct Resolved {
    void* pointer;
    void (*forget)(void* pointer);
};
std::vector<Resolved>& resolved()
{
    static std::vector<Resolved> list;
    return list;
}

// NOTE: some drivers answer 1, 2, 3 or -1 instead of null for names they do not offer.
bool isMissing(PROC entryPoint)
{
    const auto value = reinterpret_cast<std::intptr_t>(entryPoint);
    return value == 0 || value == 1 || value == 2 || value == 3 || value == -1;
}

}  // namespace

void standardAssertionReport(const char* expression, const char* source, unsigned line, const char* function)
{
#ifdef _WIN32
    (void)function;
    _assert(expression, source, line);
#else
    __assert_fail(expression, source, line, function);
#endif
}

AssertionReport setAssertionReport(AssertionReport report)
{
    const AssertionReport previous = currentReport;
    currentReport = report;
    return previous;
}

void keepForgetting(void* pointer, void (*forget)(void* pointer))
{
    resolved().push_back({pointer, forget});
}

void forgetEntryPoints()
{
    for (const Resolved& entry : resolved())
        entry.forget(entry.pointer);
    resolved().clear();
}

PROC findEntryPoint(const char* name)
{
    const PROC entryPoint = wglGetProcAddress(name);
    return isMissing(entryPoint) ? nullptr : entryPoint;
}

PROC lookUpEntryPoint(const char* name, const char* expression, const char* source)
{
    const PROC entryPoint = findEntryPoint(name);
    if (entryPoint == nullptr)
        currentReport(expression, source, 0, name);
    return entryPoint;
}

}  // namespace gl
