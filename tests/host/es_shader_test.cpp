// Desktop GLSL said again for WebGL 2: what the program's shaders and others like them become in
// GLSL ES 3.00, and the shaders that are left for the compiler to refuse.
#include "platform/web/es_shader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::web::esShaderSource;
using platform::web::ShaderStage;

// A desktop shader and the exact text it must become. The whole string is compared, so line breaks
// and the order of the added lines count as much as the rewritten words.
struct RewriteRow {
    const char* name;
    // Decides more than the precision lines, which only fragment shaders get: varying becomes out
    // in a vertex shader but in in a fragment shader.
    ShaderStage stage;
    const char* desktop;
    const char* es;
};

// Short names that keep the table's rows readable; the test of refused shaders uses fragment too.
constexpr ShaderStage vertex = ShaderStage::vertex;
constexpr ShaderStage fragment = ShaderStage::fragment;

// clang-format off
const RewriteRow rewriteRows[] = {
    {"CommentsBeforeTheVersion", vertex,
     "// lit\n/* cube */\n#version 130\nin vec3 p;\nvoid main() { gl_Position = vec4(p, 1.0); }\n",
     "#version 300 es\n#line 1\n// lit\n/* cube */\n\nin vec3 p;\nvoid main() { gl_Position = vec4(p, 1.0); }\n"},
    {"FragmentGetsADefaultPrecision", fragment,
     "#version 130\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n",
     "#version 300 es\nprecision highp float;\nprecision highp int;\n#line 1\n\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n"},
    {"CoreProfile330", vertex,
     "#version 330 core\nlayout(location = 0) in vec3 p;\nvoid main() { gl_Position = vec4(p, 1.0); }",
     "#version 300 es\n#line 1\n\nlayout(location = 0) in vec3 p;\nvoid main() { gl_Position = vec4(p, 1.0); }"},
    {"TextureFunctionsWholeWordsOutsideComments", fragment,
     "#version 130\nuniform sampler2D s; in vec2 t; out vec4 c; // texture2D\n"
     "vec4 mytexture2D(vec2 u) { return textureCube(k, vec3(u, 0.0)); }\nvoid main() { c = texture2D(s, t); }\n",
     "#version 300 es\nprecision highp float;\nprecision highp int;\n#line 1\n\nuniform sampler2D s; in vec2 t; out vec4 c; // texture2D\n"
     "vec4 mytexture2D(vec2 u) { return texture(k, vec3(u, 0.0)); }\nvoid main() { c = texture(s, t); }\n"},
    {"FragColorDeclared", fragment,
     "#version 130\nvoid main() { gl_FragColor = vec4(1.0); }\n",
     "#version 300 es\nprecision highp float;\nprecision highp int;\nout vec4 lumarel_FragColor;\n#line 1\n\n"
     "void main() { lumarel_FragColor = vec4(1.0); }\n"},
    {"AttributeAndVaryingInAVertexShader", vertex,
     "#version 130\nattribute vec3 p;\nvarying vec3 q;\nvoid main() { q = p; gl_Position = vec4(p, 1.0); }\n",
     "#version 300 es\n#line 1\n\nin vec3 p;\nout vec3 q;\nvoid main() { q = p; gl_Position = vec4(p, 1.0); }\n"},
    {"VaryingInAFragmentShader", fragment,
     "#version 150\nvarying vec3 q;\nout vec4 c;\nvoid main() { c = vec4(q, 1.0); }\n",
     "#version 300 es\nprecision highp float;\nprecision highp int;\n#line 1\n\nin vec3 q;\nout vec4 c;\nvoid main() { c = vec4(q, 1.0); }\n"},
};
// clang-format on

class EsShader : public ::testing::TestWithParam<RewriteRow> {};

TEST_P(EsShader, SaysTheDesktopShaderInGlslEs300)
{
    const RewriteRow& row = GetParam();
    const std::optional<std::string> es = esShaderSource(row.desktop, row.stage);
    // An empty result means that the shader was left alone, so this must hold before the text is
    // dereferenced below.
    ASSERT_TRUE(es.has_value());
    EXPECT_EQ(*es, row.es);
}

// The row's name becomes the test's name, so a new row needs a unique one without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Rewrites, EsShader, ::testing::ValuesIn(rewriteRows),
                         [](const ::testing::TestParamInfo<RewriteRow>& info) { return std::string(info.param.name); });

// A shader outside GLSL 1.30 to 3.30 goes to the compiler as it is, which says why it fails.
TEST(EsShader, LeavesShadersOutsideItsVersionsAsTheyAre)
{
    // 120 and 400 lie on either side of the accepted versions. "300 es" lies between them by
    // number, so the number alone cannot decide. "#versionx" must not pass for the directive by
    // its first letters, and a #define before the version is refused although comments there are
    // accepted.
    for (const char* source :
         {"", "void main() {}\n", "#version 120\nvoid main() {}\n", "#version 400\nvoid main() {}\n",
          "#version 300 es\nvoid main() {}\n", "#versionx 130\n", "#define X\n#version 130\n"})
        EXPECT_FALSE(esShaderSource(source, fragment).has_value()) << source;
}

}  // namespace
