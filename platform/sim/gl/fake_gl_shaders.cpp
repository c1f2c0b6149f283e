// The fake GL's shaders and programs: sources, compiling and linking by the
// personality's rules, info logs, deferred deletion, attribute and uniform locations by
// name, and the uniform values set. Uniform types are not checked against the source.
#include "fake_gl.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace sim::fake {

namespace {

// Shaders and programs draw their names from the same counter, so a name is never both. A
// program's name raises GL_INVALID_OPERATION here and an unknown name GL_INVALID_VALUE. On null
// the error is already recorded, so the caller just returns.
Shader* shaderNamed(const char* function, GLuint name)
{
    auto found = world().state.shaders.find(name);
    if (found != world().state.shaders.end())
        return &found->second;
    raise(function, world().state.programs.count(name) ? GL_INVALID_OPERATION : GL_INVALID_VALUE);
    return nullptr;
}

// Mirror of shaderNamed: here a shader's name is the GL_INVALID_OPERATION case. The pointer goes
// into the state's map and holds until that program is erased.
Program* programNamed(const char* function, GLuint name)
{
    auto found = world().state.programs.find(name);
    if (found != world().state.programs.end())
        return &found->second;
    raise(function, world().state.shaders.count(name) ? GL_INVALID_OPERATION : GL_INVALID_VALUE);
    return nullptr;
}

// The log is not stored with the shader but picked from the personality at each query, so a test
// that changes the personality after the compile sees the new text.
const std::string& compileLog(const Shader& shader)
{
    static const std::string none;
    if (shader.compiled)
        return none;
    const GlPersonality& personality = world().personality;
    return shader.type == enums::vertexShader ? personality.vertexCompileLog : personality.fragmentCompileLog;
}

const std::string& linkLog(const Program& program)
{
    static const std::string none;
    return program.linked ? none : world().personality.linkLog;
}

// GL_INFO_LOG_LENGTH counts the terminating zero; an empty log has length 0.
GLint logLength(const std::string& log)
{
    return log.empty() ? 0 : static_cast<GLint>(log.size() + 1);
}

// Cuts the log to the buffer: with bufSize 4 and a log of 10 characters it writes 3 and the
// terminating zero, and length becomes 3. With bufSize 0 infoLog is not touched. Callers have
// already refused a negative bufSize.
void copyLog(const std::string& log, GLsizei bufSize, GLsizei* length, GLchar* infoLog)
{
    // The test on bufSize comes before the subtraction: 0 - 1 cast to size_t would be a huge limit
    // and let the whole log through.
    const std::size_t copied = bufSize > 0 ? std::min(log.size(), static_cast<std::size_t>(bufSize - 1)) : 0;
    if (bufSize > 0) {
        std::memcpy(infoLog, log.data(), copied);
        infoLog[copied] = '\0';
    }
    if (length != nullptr)
        *length = static_cast<GLsizei>(copied);
}

// Searches all programs in the state, including those flagged for deletion, because they keep
// their shaders until they are really erased.
bool isAttached(GLuint shader)
{
    for (const auto& [name, program] : world().state.programs) {
        const auto& attached = program.attachedShaders;
        if (std::find(attached.begin(), attached.end(), shader) != attached.end())
            return true;
    }
    return false;
}

// A program flagged for deletion goes once it is no longer current; its shaders are
// detached then, and those flagged for deletion go with it unless still attached elsewhere.
void deleteProgramObject(GLuint name)
{
    GlState& state = world().state;
    // The list is moved out because the erase destroys the program that owns it. The erase has to
    // come before the loop, or isAttached would still find this program and no flagged shader
    // would ever go.
    const std::vector<GLuint> detached = std::move(state.programs.at(name).attachedShaders);
    state.programs.erase(name);
    for (GLuint shader : detached) {
        auto found = state.shaders.find(shader);
        if (found != state.shaders.end() && found->second.deletePending && !isAttached(shader))
            state.shaders.erase(found);
    }
}

// Needs at least one vertex and one fragment shader, all of them compiled; a program with nothing
// attached therefore fails. The at() finds every name, since glDeleteShader only flags a shader
// that is still attached.
bool linkSucceeds(const Program& program)
{
    bool vertex = false;
    bool fragment = false;
    for (GLuint name : program.attachedShaders) {
        const Shader& shader = world().state.shaders.at(name);
        if (!shader.compiled || shader.source.find(world().personality.linkFailMarker) != std::string::npos)
            return false;
        vertex = vertex || shader.type == enums::vertexShader;
        fragment = fragment || shader.type == enums::fragmentShader;
    }
    return vertex && fragment;
}

// The location of a name in a program's table, handed out at its first look-up.
GLint locate(const char* function, GLuint name, const GLchar* variable, bool uniform)
{
    Program* program = programNamed(function, name);
    if (program == nullptr)
        return -1;
    if (!program->linked) {
        raise(function, GL_INVALID_OPERATION);
        return -1;
    }
    const std::string_view key = variable;
    // A search from position 0 is a prefix test, so built-in names such as gl_Position answer -1
    // without raising an error, like the names the personality declares absent.
    if (key.rfind("gl_", 0) == 0 || world().personality.absentNames.count(key) != 0)
        return -1;
    auto& locations = uniform ? program->uniformLocations : program->attributeLocations;
    if (auto found = locations.find(key); found != locations.end())
        return found->second;
    // The table's size is the next free location: the first name gets 0, the second 1. Entries are
    // never removed singly, so the numbers stay dense.
    const auto location = static_cast<GLint>(locations.size());
    // Attribute locations run from 0 to 15; a 17th name answers -1 and is not entered in the
    // table.
    if (!uniform && location >= static_cast<GLint>(maxVertexAttributes))
        return -1;
    locations.emplace(std::string(key), location);
    // Must go along with the emplace above: a uniform's location is its index in this vector,
    // which uniformAt and Program::uniform rely on.
    if (uniform)
        program->uniforms.push_back(Uniform{std::string(key), nullptr, {}, {}, GL_FALSE, 0});
    return location;
}

// The uniform of the current program at location; null when the call is to be ignored.
Uniform* uniformAt(const char* function, GLint location)
{
    GlState& state = world().state;
    if (location == -1)
        return nullptr;  // GL ignores a location of -1 silently
    // With no program in use currentProgram is 0, a name that is never handed out, so the look-up
    // fails and the call raises GL_INVALID_OPERATION.
    auto program = state.programs.find(state.currentProgram);
    if (program == state.programs.end() || location < 0 ||
        location >= static_cast<GLint>(program->second.uniforms.size())) {
        raise(function, GL_INVALID_OPERATION);
        return nullptr;
    }
    return &program->second.uniforms[static_cast<std::size_t>(location)];
}

// Shared body of the glUniform functions. values must hold perElement * count numbers, so two 4x4
// matrices are 32. The count is checked before the location, so a negative one raises an error
// even at location -1.
template <typename T>
void setUniform(const char* function, GLint location, GLsizei count, GLboolean transpose, const T* values,
                std::size_t perElement)
{
    if (count < 0)
        return raise(function, GL_INVALID_VALUE);
    Uniform* uniform = uniformAt(function, location);
    if (uniform == nullptr)
        return;
    // The element type picks the vector at compile time. The other vector keeps what an earlier
    // setter left there; setter tells which one is current.
    auto& target = [&]() -> std::vector<T>& {
        if constexpr (std::is_same_v<T, GLint>)
            return uniform->ints;
        else
            return uniform->floats;
    }();
    target.assign(values, values + perElement * static_cast<std::size_t>(count));
    // Only the pointer is kept, so function must be a string that outlives the state; the callers
    // pass literals.
    uniform->setter = function;
    uniform->transpose = transpose;
    ++uniform->setCount;
}

}  // namespace

GLuint glCreateShader(GLenum type)
{
    if (type != enums::vertexShader && type != enums::fragmentShader) {
        raise("glCreateShader", GL_INVALID_ENUM);
        return 0;
    }
    const GLuint name = world().nextName++;
    world().state.shaders[name].type = type;
    return name;
}

// Replaces the whole source with the joined strings. The compile status stays as it was until the
// next glCompileShader.
void glShaderSource(GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length)
{
    if (count < 0)
        return raise("glShaderSource", GL_INVALID_VALUE);
    Shader* target = shaderNamed("glShaderSource", shader);
    if (target == nullptr)
        return;
    target->source.clear();
    for (GLsizei i = 0; i < count; ++i) {
        // A null length array, or a negative entry in it, means the string is zero-terminated.
        // With lengths {3, -1} the first string gives 3 characters and the second all of its own.
        if (length != nullptr && length[i] >= 0)
            target->source.append(string[i], static_cast<std::size_t>(length[i]));
        else
            target->source.append(string[i]);
    }
}

void glCompileShader(GLuint shader)
{
    Shader* target = shaderNamed("glCompileShader", shader);
    if (target == nullptr)
        return;
    const GlPersonality& personality = world().personality;
    // Each compile overwrites the former status. Programs already linked with this shader keep
    // their linked flag until they are linked again.
    target->compiled = (!target->source.empty() || personality.emptyShaderCompiles) &&
                       target->source.find(personality.compileFailMarker) == std::string::npos;
}

void glGetShaderiv(GLuint shader, GLenum pname, GLint* params)
{
    Shader* target = shaderNamed("glGetShaderiv", shader);
    if (target == nullptr)
        return;
    switch (pname) {
    case enums::shaderType:
        *params = static_cast<GLint>(target->type);
        return;
    case enums::compileStatus:
        *params = target->compiled ? GL_TRUE : GL_FALSE;
        return;
    case enums::deleteStatus:
        *params = target->deletePending ? GL_TRUE : GL_FALSE;
        return;
    case enums::infoLogLength:
        *params = logLength(compileLog(*target));
        return;
    // The source length follows the same rule as the logs: "abc" gives 4, no source gives 0.
    case enums::shaderSourceLength:
        *params = logLength(target->source);
        return;
    default:
        return raise("glGetShaderiv", GL_INVALID_ENUM);
    }
}

void glGetShaderInfoLog(GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog)
{
    if (bufSize < 0)
        return raise("glGetShaderInfoLog", GL_INVALID_VALUE);
    if (Shader* target = shaderNamed("glGetShaderInfoLog", shader))
        copyLog(compileLog(*target), bufSize, length, infoLog);
}

void glDeleteShader(GLuint shader)
{
    if (shader == 0)
        return;
    Shader* target = shaderNamed("glDeleteShader", shader);
    if (target == nullptr)
        return;
    // A flagged shader keeps its name and can still be queried; deleteProgramObject erases it with
    // the last program that holds it.
    if (isAttached(shader))
        target->deletePending = true;
    else
        world().state.shaders.erase(shader);
}

GLuint glCreateProgram()
{
    const GLuint name = world().nextName++;
    // The subscript alone inserts a default, unlinked program.
    world().state.programs[name];
    return name;
}

void glAttachShader(GLuint program, GLuint shader)
{
    Program* target = programNamed("glAttachShader", program);
    // The program is checked first, and the short circuit keeps a call with two bad names to one
    // error.
    if (target == nullptr || shaderNamed("glAttachShader", shader) == nullptr)
        return;
    auto& attached = target->attachedShaders;
    if (std::find(attached.begin(), attached.end(), shader) != attached.end()) {
        return raise("glAttachShader", GL_INVALID_OPERATION);
    }
    attached.push_back(shader);
}

void glLinkProgram(GLuint program)
{
    Program* target = programNamed("glLinkProgram", program);
    if (target == nullptr)
        return;
    target->linked = linkSucceeds(*target);
    // All three go together, as locations index uniforms. This happens on a failed link too.
    // Values set before are lost, and old locations raise GL_INVALID_OPERATION until names are
    // looked up again, counting from 0.
    target->attributeLocations.clear();
    target->uniformLocations.clear();
    target->uniforms.clear();
}

void glGetProgramiv(GLuint program, GLenum pname, GLint* params)
{
    Program* target = programNamed("glGetProgramiv", program);
    if (target == nullptr)
        return;
    switch (pname) {
    case enums::linkStatus:
        *params = target->linked ? GL_TRUE : GL_FALSE;
        return;
    case enums::deleteStatus:
        *params = target->deletePending ? GL_TRUE : GL_FALSE;
        return;
    case enums::infoLogLength:
        *params = logLength(linkLog(*target));
        return;
    // Shaders flagged for deletion count as well, as they are still attached.
    case enums::attachedShaders:
        *params = static_cast<GLint>(target->attachedShaders.size());
        return;
    default:
        return raise("glGetProgramiv", GL_INVALID_ENUM);
    }
}

void glGetProgramInfoLog(GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog)
{
    if (bufSize < 0)
        return raise("glGetProgramInfoLog", GL_INVALID_VALUE);
    if (Program* target = programNamed("glGetProgramInfoLog", program))
        copyLog(linkLog(*target), bufSize, length, infoLog);
}

// Program 0 unbinds. A refused call returns before the state changes, so the former program stays
// current.
void glUseProgram(GLuint program)
{
    GlState& state = world().state;
    if (program != 0) {
        Program* target = programNamed("glUseProgram", program);
        if (target == nullptr)
            return;
        if (!target->linked)
            return raise("glUseProgram", GL_INVALID_OPERATION);
    }
    const GLuint previous = state.currentProgram;
    state.currentProgram = program;
    // Runs after the switch, so currentProgram never names an erased program. Using the same
    // program again does not delete it.
    if (previous != program && previous != 0 && state.programs.at(previous).deletePending)
        deleteProgramObject(previous);
}

void glDeleteProgram(GLuint program)
{
    if (program == 0)
        return;
    Program* target = programNamed("glDeleteProgram", program);
    if (target == nullptr)
        return;
    // Only the current program is deferred; glUseProgram finishes the deletion when another
    // program or 0 takes its place.
    if (world().state.currentProgram == program)
        target->deletePending = true;
    else
        deleteProgramObject(program);
}

GLint glGetAttribLocation(GLuint program, const GLchar* name)
{
    return locate("glGetAttribLocation", program, name, false);
}
GLint glGetUniformLocation(GLuint program, const GLchar* name)
{
    return locate("glGetUniformLocation", program, name, true);
}

void glUniform1f(GLint location, GLfloat x)
{
    const GLfloat values[] = {x};
    setUniform("glUniform1f", location, 1, GL_FALSE, values, 1);
}

void glUniform3f(GLint location, GLfloat x, GLfloat y, GLfloat z)
{
    const GLfloat values[] = {x, y, z};
    setUniform("glUniform3f", location, 1, GL_FALSE, values, 3);
}

void glUniform4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w)
{
    const GLfloat values[] = {x, y, z, w};
    setUniform("glUniform4f", location, 1, GL_FALSE, values, 4);
}

void glUniform1i(GLint location, GLint x)
{
    const GLint values[] = {x};
    setUniform("glUniform1i", location, 1, GL_FALSE, values, 1);
}

// The values are stored in the order given; transpose is only recorded beside them, not applied.
void glUniformMatrix3fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value)
{
    setUniform("glUniformMatrix3fv", location, count, transpose, value, 9);
}

void glUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value)
{
    setUniform("glUniformMatrix4fv", location, count, transpose, value, 16);
}

}  // namespace sim::fake

namespace sim {

// The pointer goes into a vector, so the first look-up of another uniform name, a relink or the
// program's deletion can invalidate it.
const Uniform* Program::uniform(std::string_view name) const
{
    auto found = uniformLocations.find(name);
    return found == uniformLocations.end() ? nullptr : &uniforms[static_cast<std::size_t>(found->second)];
}

}  // namespace sim
