// The benchmark's scene: Lumarel's from the same Content (shaders, texture), with the same GL
// calls per frame (uniforms looked up by name each time, one draw of 36 vertices) and the same
// texture upload (bottom row first, BGRA, mipmapped).
#include "bench_scene.h"

#include "math/matrix3.h"
#include "math/matrix4.h"

#include <GL/glcorearb.h>

#include <cmath>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>  // after <cstdio>: it needs FILE

namespace {

// clang-format off
#define BENCH_GL_FUNCTIONS(X) \
    X(PFNGLENABLEPROC, Enable) \
    X(PFNGLVIEWPORTPROC, Viewport) \
    X(PFNGLCLEARCOLORPROC, ClearColor) \
    X(PFNGLCLEARPROC, Clear) \
    X(PFNGLUSEPROGRAMPROC, UseProgram) \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation) \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv) \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv) \
    X(PFNGLUNIFORM1IPROC, Uniform1i) \
    X(PFNGLUNIFORM1FPROC, Uniform1f) \
    X(PFNGLUNIFORM3FPROC, Uniform3f) \
    X(PFNGLUNIFORM4FPROC, Uniform4f) \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture) \
    X(PFNGLBINDTEXTUREPROC, BindTexture) \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray) \
    X(PFNGLDRAWARRAYSPROC, DrawArrays) \
    X(PFNGLCREATESHADERPROC, CreateShader) \
    X(PFNGLSHADERSOURCEPROC, ShaderSource) \
    X(PFNGLCOMPILESHADERPROC, CompileShader) \
    X(PFNGLGETSHADERIVPROC, GetShaderiv) \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram) \
    X(PFNGLATTACHSHADERPROC, AttachShader) \
    X(PFNGLLINKPROGRAMPROC, LinkProgram) \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv) \
    X(PFNGLGENTEXTURESPROC, GenTextures) \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri) \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D) \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap) \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays) \
    X(PFNGLGENBUFFERSPROC, GenBuffers) \
    X(PFNGLBINDBUFFERPROC, BindBuffer) \
    X(PFNGLBUFFERDATAPROC, BufferData) \
    X(PFNGLGETATTRIBLOCATIONPROC, GetAttribLocation) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer) \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)
// clang-format on
struct Gl {
// Expands the list into one null pointer per function, so a new entry in BENCH_GL_FUNCTIONS both
// declares and loads it.
#define BENCH_GL_POINTER(type, name) type name = nullptr;
    BENCH_GL_FUNCTIONS(BENCH_GL_POINTER)
#undef BENCH_GL_POINTER
};
// Shared by all the helpers below; nothing may call through it before loadGl has run.
Gl gl;

void loadGl(const std::function<void*(const char*)>& find)
{
// The list holds names without their prefix: the entry Enable asks find for "glEnable" and stores
// the answer in gl.Enable.
#define BENCH_GL_LOAD(type, name) gl.name = reinterpret_cast<type>(find("gl" #name));
    BENCH_GL_FUNCTIONS(BENCH_GL_LOAD)
#undef BENCH_GL_LOAD
}

// Ends the whole process, so callers carry on without an error path and the objects they return
// are usable.
[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "bench: %s\n", what.c_str());
    std::exit(1);
}

// Reads the whole file and compiles it as one string. The path is relative, so the benchmark has
// to be started in the folder that holds Content.
GLuint compile(GLenum stage, const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        fail(std::string("cannot read ") + path);
    const std::string source{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const GLuint shader = gl.CreateShader(stage);
    const GLchar* text = source.c_str();
    // A null length array makes GL read up to the terminating zero, which c_str() supplies. GL
    // copies the text during the call, so source may go away afterwards.
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint compiled = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
        fail(std::string("cannot compile ") + path);
    return shader;
}

// Attribute and uniform locations exist only after a successful link, so buildCube and
// setFixedUniforms must get the program from here.
GLuint buildProgram()
{
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, compile(GL_VERTEX_SHADER, "Content/Shaders/phong_point.vert"));
    gl.AttachShader(program, compile(GL_FRAGMENT_SHADER, "Content/Shaders/phong_point.frag"));
    gl.LinkProgram(program);
    GLint linked = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
        fail("cannot link the shaders");
    return program;
}

// The texture as 0xAARRGGBB words (BGRA bytes), its bottom row first.
GLuint loadTexture(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        fail(std::string("cannot read ") + path);
    jpeg_decompress_struct decoder{};
    jpeg_error_mgr errors{};
    // The standard handler prints the message and exits on a fatal decoding error, so no return
    // code is checked below.
    decoder.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decoder);
    jpeg_stdio_src(&decoder, file);
    jpeg_read_header(&decoder, TRUE);
    // Must be set between reading the header and starting the decoder. It fixes the output at
    // three bytes per pixel, which the row buffer and the conversion loop count on.
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder);
    // The output size is valid only once decompression has started.
    const int width = static_cast<int>(decoder.output_width), height = static_cast<int>(decoder.output_height);
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * 3);
    std::vector<unsigned char> bgra(static_cast<std::size_t>(width) * height * 4);
    // The decoder delivers the top row first, so counting down stores it last: with a height of 4,
    // the scanlines land in rows 3, 2, 1 and 0. The loop also reads every scanline, which
    // jpeg_finish_decompress requires.
    for (int row = height - 1; row >= 0; --row) {
        JSAMPROW rows[] = {rgb.data()};
        jpeg_read_scanlines(&decoder, rows, 1);
        unsigned char* out = &bgra[static_cast<std::size_t>(row) * width * 4];
        for (int x = 0; x < width; ++x) {
            // Swaps red and blue: an RGB pixel 10, 20, 30 is stored as 30, 20, 10, 255. The alpha
            // is always opaque.
            out[4 * x + 0] = rgb[3 * x + 2];
            out[4 * x + 1] = rgb[3 * x + 1];
            out[4 * x + 2] = rgb[3 * x + 0];
            out[4 * x + 3] = 255;
        }
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    std::fclose(file);

    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // This filter samples the smaller levels, so the texture is incomplete until GenerateMipmap
    // has built them from level 0 below.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Four-byte pixels keep each row a multiple of 4 bytes long, which fits GL's default unpack
    // alignment at any width.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
    gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// 36 vertices of 8 floats: position, face normal, texture coordinate; two counter-clockwise
// triangles per face, in the order +x, -x, +y, -y, +z, -z.
std::vector<float> cubeVertices()
{
    // Corners 0 to 3 are the front face (z = 0.5) and 4 to 7 lie behind them in the same order.
    const float corners[8][3] = {{-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},   {0.5f, 0.5f, 0.5f},
                                 {-0.5f, 0.5f, 0.5f},  {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f},
                                 {0.5f, 0.5f, -0.5f},  {-0.5f, 0.5f, -0.5f}};
    // Each quad lists its corners counter-clockwise as seen from outside. For +x, 1 to 5 runs
    // along -z and 5 to 6 along +y, and their cross product is +x. Reversing a quad would make
    // draw's face culling drop that face.
    const struct {
        float normal[3];
        int quad[4];
    } faces[6] = {{{1, 0, 0}, {1, 5, 6, 2}},  {{-1, 0, 0}, {4, 0, 3, 7}}, {{0, 1, 0}, {3, 2, 6, 7}},
                  {{0, -1, 0}, {4, 5, 1, 0}}, {{0, 0, 1}, {0, 1, 2, 3}},  {{0, 0, -1}, {5, 4, 7, 6}}};
    const float texCoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<float> vertices;
    for (const auto& face : faces)
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            // The index picks both the quad's corner and its texture coordinate; 0, 1, 2 and 0, 2,
            // 3 split the quad along one diagonal. Corners are repeated per face because each face
            // needs its own normal, giving 6 * 6 * 8 = 288 floats.
            vertices.insert(vertices.end(), corners[face.quad[corner]], corners[face.quad[corner]] + 3);
            vertices.insert(vertices.end(), face.normal, face.normal + 3);
            vertices.insert(vertices.end(), texCoords[corner], texCoords[corner] + 2);
        }
    return vertices;
}

// Records the buffer and its layout in a vertex array, so that draw only has to bind that. The
// program must be linked, since its attribute locations are looked up here.
GLuint buildCube(GLuint program)
{
    const std::vector<float> vertices = cubeVertices();
    GLuint vertexArray = 0, buffer = 0;
    gl.GenVertexArrays(1, &vertexArray);
    gl.BindVertexArray(vertexArray);
    gl.GenBuffers(1, &buffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                  GL_STATIC_DRAW);
    // Byte offsets within a vertex: 3 position floats take 12 bytes, 3 normal floats end at 24,
    // and 2 texture floats end at 32, the stride passed below. They must match the order in
    // cubeVertices.
    const struct {
        const char* name;
        GLint components;
        std::size_t offset;
    } attributes[] = {{"VertexPosition", 3, 0}, {"VertexNormal", 3, 12}, {"VertexTexCoord", 2, 24}};
    for (const auto& attribute : attributes) {
        const GLint location = gl.GetAttribLocation(program, attribute.name);
        // Stores the currently bound array buffer in the vertex array along with the layout, so
        // the buffer has to be bound before this call.
        gl.VertexAttribPointer(static_cast<GLuint>(location), attribute.components, GL_FLOAT, GL_FALSE, 32,
                               reinterpret_cast<const void*>(attribute.offset));
        gl.EnableVertexAttribArray(static_cast<GLuint>(location));
    }
    gl.BindVertexArray(0);
    return vertexArray;
}

// Uniform values stay with the program object, so these are set once and hold for every frame. The
// program has to be in use, because the Uniform calls act on the current one.
void setFixedUniforms(GLuint program)
{
    gl.UseProgram(program);
    // Texture unit 0, the one draw binds the texture to.
    gl.Uniform1i(gl.GetUniformLocation(program, "ColorMapSampler"), 0);
    gl.Uniform1f(gl.GetUniformLocation(program, "PointLight1.radius"), 8.0f);
    gl.Uniform4f(gl.GetUniformLocation(program, "PointLight1.ambient"), 1.0f, 1.0f, 1.0f, 1.0f);
    gl.Uniform4f(gl.GetUniformLocation(program, "PointLight1.diffuse"), 1.0f, 1.0f, 1.0f, 1.0f);
    gl.Uniform4f(gl.GetUniformLocation(program, "PointLight1.specular"), 1.0f, 1.0f, 1.0f, 1.0f);
    gl.Uniform4f(gl.GetUniformLocation(program, "Material1.ambient"), 0.19225f, 0.19225f, 0.19225f, 1.0f);
    gl.Uniform4f(gl.GetUniformLocation(program, "Material1.diffuse"), 0.50754f, 0.50754f, 0.50754f, 1.0f);
    gl.Uniform4f(gl.GetUniformLocation(program, "Material1.specular"), 0.508273f, 0.508273f, 0.508273f, 1.0f);
    gl.Uniform1f(gl.GetUniformLocation(program, "Material1.shininess"), 51.2f);
}

}  // namespace

// The GL names live here, so the header does not need the GL types.
struct BenchScene::Objects {
    GLuint program = 0, texture = 0, cube = 0;
};

// The GL context must already be current, since the constructor creates objects at once. The order
// matters: the pointers come first, and the cube and the uniforms need the linked program.
BenchScene::BenchScene(const std::function<void*(const char*)>& find) : objects_(new Objects)
{
    loadGl(find);
    objects_->program = buildProgram();
    objects_->texture = loadTexture("Content/Textures/classic_floor_tile_diffuse.jpg");
    objects_->cube = buildCube(objects_->program);
    setFixedUniforms(objects_->program);
}

BenchScene::~BenchScene() = default;

// Sets all the state it needs and unbinds its objects at the end. The height must not be zero,
// because the aspect ratio divides by it.
void BenchScene::draw(int width, int height, double seconds)
{
    const Vector3 eye{0.0f, 0.0f, 4.0f}, target{0.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f}, axis{0.0f, 1.0f, 0.0f};
    const GLuint program = objects_->program, texture = objects_->texture, cube = objects_->cube;
    // Turns by 0.5 radian per second of elapsed time, converted to degrees, so the speed does not
    // depend on the frame rate: one second adds about 28.65 degrees. fmod keeps the angle below a
    // full turn, so the float does not lose precision in a long run.
    angle_ = static_cast<float>(std::fmod(angle_ + 0.5 * (seconds - last_) * 180.0 / 3.14159265358979, 360.0));
    last_ = seconds;
    Matrix4 projection, view, model;
    Matrix3 normal;
    gl.Enable(GL_DEPTH_TEST);
    gl.Enable(GL_CULL_FACE);
    gl.Viewport(0, 0, width, height);
    gl.ClearColor(0.3f, 0.5f, 0.9f, 0.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The cube turns about y, so its corners reach at most 0.71 towards or away from an eye 4
    // units off. It stays between about 3.3 and 4.7, inside the 1 to 20 depth range.
    projection.perspective(90.0f, static_cast<float>(width) / static_cast<float>(height), 1.0f, 20.0f);
    view.lookAt(eye, target, up);
    model.rotate(axis, angle_);
    const Matrix4 modelView = model * view;
    // Takes the upper left 3x3 part, dropping the translation, which must not affect normals. Both
    // arrays step by column, 4 apart in the source and 3 in the target.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            normal.n[3 * column + row] = modelView.m[4 * column + row];
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling. For a
    // rotation alone it equals the matrix itself.
    normal = normal.inverse().transpose();

    gl.UseProgram(program);
    // GL_FALSE hands the matrices over as stored, which GL reads column by column.
    gl.UniformMatrix4fv(gl.GetUniformLocation(program, "ProjectionMatrix"), 1, GL_FALSE, projection.m);
    gl.UniformMatrix4fv(gl.GetUniformLocation(program, "ViewMatrix"), 1, GL_FALSE, view.m);
    gl.UniformMatrix4fv(gl.GetUniformLocation(program, "ModelMatrix"), 1, GL_FALSE, model.m);
    gl.UniformMatrix3fv(gl.GetUniformLocation(program, "NormalMatrix"), 1, GL_FALSE, normal.n);
    gl.Uniform3f(gl.GetUniformLocation(program, "PointLight1.position"), 0.0f, 0.0f, 4.0f);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.BindVertexArray(cube);
    // The count must match cubeVertices: 6 faces of 2 triangles with 3 vertices each.
    gl.DrawArrays(GL_TRIANGLES, 0, 36);
    gl.BindVertexArray(0);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.UseProgram(0);
}
