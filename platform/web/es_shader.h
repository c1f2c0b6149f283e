// Desktop GLSL as WebGL 2 takes it: a GLSL 1.30 to 3.30 shader said again in GLSL ES 3.00.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::web {

enum class ShaderStage { vertex, fragment };

// The shader in GLSL ES 3.00: the version line first, a default precision for a fragment
// shader, and the desktop names that ES lacks (texture2D and its kin, gl_FragColor,
// attribute and varying) in their ES form; a #line keeps the compiler's line numbers those of
// the source. Nothing when the source names no version from 1.30 to 3.30: it is then compiled
// as it is, and the compiler's log says why it fails.
std::optional<std::string> esShaderSource(std::string_view source, ShaderStage stage);

}  // namespace platform::web
