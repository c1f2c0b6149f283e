// Extension queries: the process-wide set of extension names and the kept extension strings.
#include "opengl/extensions.h"

#include "opengl/dummy_gl_window.h"
#include "opengl/gl.h"

#include <optional>
#include <set>
#include <string>

namespace {

using GetExtensionsStringARB = const char*(WINAPI*)(HDC hdc);

std::set<std::string>& extensionNames()
{
    static std::set<std::string> names;
    return names;
}

// The WGL extension string of the current context's device context, or null when the
// driver has no wglGetExtensionsStringARB: that is no failure, the names are just absent.
const char* wglExtensionString()
{
    const auto getExtensionsString =
        gl::entryPointAs<GetExtensionsStringARB>(gl::findEntryPoint("wglGetExtensionsStringARB"));
    return getExtensionsString ? getExtensionsString(wglGetCurrentDC()) : nullptr;
}

const char* glExtensionString()
{
    return reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
}

// White space of the classic locale, the separators of an extension string.
constexpr const char* whiteSpace = " \t\n\v\f\r";

void insertNames(const char* extensionString, std::set<std::string>& names)
{
    if (extensionString == nullptr)
        return;
    const std::string text = extensionString;
    std::string::size_type start = text.find_first_not_of(whiteSpace);
    while (start != std::string::npos) {
        const std::string::size_type end = text.find_first_of(whiteSpace, start);
        names.insert(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = text.find_first_not_of(whiteSpace, end);
    }
}

void gatherExtensionNames(std::set<std::string>& names)
{
    DummyGLWindow dummy;
    if (dummy.createDummyGLWindow()) {
        insertNames(glExtensionString(), names);
        insertNames(wglExtensionString(), names);
    }
    dummy.destroyDummyGLWindow();
}

std::optional<std::string> keptGlString;
std::optional<std::string> keptWglString;

void keepString(std::optional<std::string>& kept, const char* extensionString)
{
    if (extensionString != nullptr)
        kept = extensionString;
}

bool stringContains(const std::optional<std::string>& kept, const char* name)
{
    return kept && kept->find(name) != std::string::npos;
}

}  // namespace

bool isExtensionSupported(const char* name)
{
    std::set<std::string>& names = extensionNames();
    if (names.empty())
        gatherExtensionNames(names);
    return name != nullptr && names.count(name) != 0;
}

bool extensionStringsContain(const char* name)
{
    if (!keptGlString)
        keepString(keptGlString, glExtensionString());
    if (!keptWglString)
        keepString(keptWglString, wglExtensionString());
    return name != nullptr && (stringContains(keptGlString, name) || stringContains(keptWglString, name));
}

void forgetExtensionStrings()
{
    keptGlString.reset();
    keptWglString.reset();
}

void resetExtensionNames()
{
    extensionNames().clear();
}
