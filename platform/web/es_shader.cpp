// The rewrite of desktop GLSL into GLSL ES 3.00, word by word outside comments: identifiers
// are replaced whole, never inside a longer name.
#include "es_shader.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace platform::web {
namespace {

// Converts a shader in two scans: one finds the version directive and decides whether the source
// is taken at all, the other copies the text and swaps single words through a callback. The
// callback also notes whether gl_FragColor occurred, so the renaming must be finished before the
// new header is put together. The output's declaration and its uses share this one name.
constexpr std::string_view fragColorName = "lumarel_FragColor";

bool isNameCharacter(char c)
{
    // The cast matters for bytes above 127, as in UTF-8 text: a negative char is undefined
    // behaviour in isalnum.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The range is half open. With no directive found, it stays empty at 0 and the version stays 0,
// which the caller refuses.
struct VersionLine {
    std::size_t begin = 0, end = 0;  // the line, without its line break
    int version = 0;
};

// The first #version directive outside comments; version 0 when there is none.
VersionLine findVersionLine(std::string_view source)
{
    VersionLine line;
    std::size_t at = 0;
    while (at < source.size()) {
        if (source.compare(at, 2, "//") == 0) {
            // Stops on the line break, which the next round skips as white space. Without one,
            // npos ends the loop.
            at = source.find('\n', at);
            continue;
        }
        if (source.compare(at, 2, "/*") == 0) {
            const std::size_t end = source.find("*/", at + 2);
            // npos is passed on as it is, since adding 2 would wrap it round to 1 and scan the
            // source again.
            at = end == std::string_view::npos ? end : end + 2;
            continue;
        }
        if (source[at] == '#') {
            std::size_t word = at + 1;
            while (word < source.size() && (source[word] == ' ' || source[word] == '\t'))
                ++word;
            // GLSL allows only comments and white space before #version, so another directive ends
            // the search.
            if (source.compare(word, 7, "version") != 0)
                return line;
            line.begin = at;
            line.end = std::min(source.find('\n', at), source.size());
            // For "#version 330 core" this is " 330 core": atoi skips the blank, stops at the
            // profile and gives 330.
            const std::string number(source.substr(word + 7, line.end - word - 7));
            line.version = std::atoi(number.c_str());
            return line;
        }
        if (!std::isspace(static_cast<unsigned char>(source[at])))
            return line;
        ++at;
    }
    return line;
}

// The source with each whole identifier that `rename` answers for replaced, comments kept.
template <typename Rename>
std::string renameIdentifiers(std::string_view source, Rename rename)
{
    std::string out;
    out.reserve(source.size() + 64);
    std::size_t at = 0;
    while (at < source.size()) {
        if (source.compare(at, 2, "//") == 0 || source.compare(at, 2, "/*") == 0) {
            const bool line = source[at + 1] == '/';
            std::size_t end = source.find(line ? "\n" : "*/", at + 2);
            // A line comment leaves its line break to the next round, a block comment takes its
            // closing mark along, and an unclosed one runs to the end.
            end = end == std::string_view::npos ? source.size() : end + (line ? 0 : 2);
            out.append(source.substr(at, end - at));
            at = end;
            continue;
        }
        if (isNameCharacter(source[at])) {
            std::size_t end = at;
            while (end < source.size() && isNameCharacter(source[end]))
                ++end;
            const std::string_view word = source.substr(at, end - at);
            // A run that starts with a digit is a number, copied whole so that the letters in 0xFF
            // or 1u are never taken for a name.
            out.append(std::isdigit(static_cast<unsigned char>(word[0])) ? word : rename(word));
            at = end;
            continue;
        }
        out.push_back(source[at++]);
    }
    return out;
}

}  // namespace

std::optional<std::string> esShaderSource(std::string_view source, ShaderStage stage)
{
    const VersionLine line = findVersionLine(source);
    // Version 0 (no directive) fails here too, as do 120 and 300.
    if (line.version != 130 && line.version != 140 && line.version != 150 && line.version != 330)
        return std::nullopt;
    const bool fragment = stage == ShaderStage::fragment;
    bool writesFragColor = false;
    // The version line stays as an empty line, so the lines after it keep their numbers.
    const std::string body = std::string(source.substr(0, line.begin)) + std::string(source.substr(line.end));
    // The views returned point into literals, the constant name or the body, which all outlive the
    // append that copies them.
    std::string renamed = renameIdentifiers(body, [&](std::string_view word) -> std::string_view {
        if (word == "texture2D" || word == "texture3D" || word == "textureCube" || word == "texture1D")
            return "texture";
        if (word == "texture2DProj" || word == "texture3DProj")
            return "textureProj";
        if (word == "texture2DLod" || word == "texture3DLod" || word == "textureCubeLod")
            return "textureLod";
        if (word == "attribute" && !fragment)
            return "in";
        // The same variable leaves the vertex stage and enters the fragment stage, so the stage
        // decides the word.
        if (word == "varying")
            return fragment ? "in" : "out";
        if (word == "gl_FragColor" && fragment) {
            writesFragColor = true;
            return fragColorName;
        }
        return word;
    });
    // GLSL ES 3.00 wants its version on the very first line, so even comments that stood above the
    // old directive go below this one.
    std::string es = "#version 300 es\n";
    if (fragment)
        es += "precision highp float;\nprecision highp int;\n";
    if (writesFragColor)
        es += "out vec4 " + std::string(fragColorName) + ";\n";
    // The header takes two lines for a vertex shader and up to five for a fragment shader. This
    // starts the count again at 1 for the first line of the source.
    es += "#line 1\n";
    es += renamed;
    return es;
}

}  // namespace platform::web
