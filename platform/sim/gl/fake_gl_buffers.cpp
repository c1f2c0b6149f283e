// The fake GL's buffers and vertex arrays: names, the array-buffer binding, the data
// uploaded (a copy), and per vertex array the attribute pointers and enables. Buffer
// targets other than the array and element-array buffers are left out.
#include "fake_gl.h"

#include <cstring>

namespace sim::fake {

namespace {

// Shared by buffers and vertex arrays. Names are consecutive: asking for 3 with nextName at 7
// gives 7, 8 and 9 and leaves 10. The counter starts at 1, so 0 stays free to mean "nothing
// bound".
template <typename Objects>
void generate(const char* function, GLsizei n, GLuint* names, Objects& objects)
{
    if (n < 0)
        return raise(function, GL_INVALID_VALUE);
    for (GLsizei i = 0; i < n; ++i) {
        names[i] = world().nextName++;
        // Indexing inserts a default object at once, so a generated name passes the existence
        // checks in the bind calls before anything has been stored in it.
        objects[names[i]];
    }
}

// Deletes the named objects that exist; a deleted object that was bound is unbound.
template <typename Objects>
void remove(const char* function, GLsizei n, const GLuint* names, Objects& objects, GLuint& binding)
{
    if (n < 0)
        return raise(function, GL_INVALID_VALUE);
    for (GLsizei i = 0; i < n; ++i) {
        // Zero is skipped before the erase, so an entry kept under key 0 survives. Unknown names
        // and a name repeated in the list erase nothing and are passed over without an error.
        if (names[i] == 0 || objects.erase(names[i]) == 0)
            continue;
        if (binding == names[i])
            binding = 0;
    }
}

// The vertex array that attribute calls change; the core profile has no default one.
VertexArray* boundVertexArray(const char* function, GLuint index)
{
    // A missing vertex array is reported before a bad index. The index check also guards the
    // callers, which use the index directly on the attributes.
    GlState& state = world().state;
    auto found = state.vertexArrays.find(state.vertexArrayBinding);
    if (found == state.vertexArrays.end()) {
        raise(function, GL_INVALID_OPERATION);
        return nullptr;
    }
    if (index >= maxVertexAttributes) {
        raise(function, GL_INVALID_VALUE);
        return nullptr;
    }
    return &found->second;
}

}  // namespace

void glGenBuffers(GLsizei n, GLuint* buffers)
{
    generate("glGenBuffers", n, buffers, world().state.buffers);
}
void glGenVertexArrays(GLsizei n, GLuint* arrays)
{
    generate("glGenVertexArrays", n, arrays, world().state.vertexArrays);
}

void glDeleteBuffers(GLsizei n, const GLuint* buffers)
{
    // The binding is passed by reference, so remove can reset it to 0 and no later glBufferData
    // looks for a buffer that is gone.
    GlState& state = world().state;
    remove("glDeleteBuffers", n, buffers, state.buffers, state.arrayBufferBinding);
}

void glDeleteVertexArrays(GLsizei n, const GLuint* arrays)
{
    GlState& state = world().state;
    remove("glDeleteVertexArrays", n, arrays, state.vertexArrays, state.vertexArrayBinding);
}

void glBindBuffer(GLenum target, GLuint buffer)
{
    if (target != enums::arrayBuffer && target != enums::elementArrayBuffer)
        return raise("glBindBuffer", GL_INVALID_ENUM);
    if (buffer != 0 && world().state.buffers.count(buffer) == 0)
        return raise("glBindBuffer", GL_INVALID_OPERATION);
    // glBufferData writes through this binding and glVertexAttribPointer captures it, so the bind
    // has to come before either of them.
    if (target == enums::arrayBuffer)
        world().state.arrayBufferBinding = buffer;
}

void glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    if (target != enums::arrayBuffer)
        return raise("glBufferData", GL_INVALID_ENUM);
    if (size < 0)
        return raise("glBufferData", GL_INVALID_VALUE);
    // With no buffer bound the binding is 0, a name generate never hands out, so the look-up fails
    // and the call ends in GL_INVALID_OPERATION.
    auto found = world().state.buffers.find(world().state.arrayBufferBinding);
    if (found == world().state.buffers.end())
        return raise("glBufferData", GL_INVALID_OPERATION);
    Buffer& buffer = found->second;
    // Old contents are replaced by zeros first, so a null data pointer leaves a zeroed buffer of
    // the requested size. The bytes are then copied, and the caller may free its memory after the
    // call.
    buffer.data.assign(static_cast<std::size_t>(size), 0);
    if (data != nullptr && size > 0)
        std::memcpy(buffer.data.data(), data, buffer.data.size());
    buffer.usage = usage;
}

void glBindVertexArray(GLuint array)
{
    if (array != 0 && world().state.vertexArrays.count(array) == 0)
        return raise("glBindVertexArray", GL_INVALID_OPERATION);
    world().state.vertexArrayBinding = array;
}

void glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                           const void* pointer)
{
    VertexArray* array = boundVertexArray("glVertexAttribPointer", index);
    if (array == nullptr)
        return;
    if (size < 1 || size > 4 || stride < 0)
        return raise("glVertexAttribPointer", GL_INVALID_VALUE);
    // The core profile reads attributes only from a buffer.
    if (world().state.arrayBufferBinding == 0)
        return raise("glVertexAttribPointer", GL_INVALID_OPERATION);
    VertexAttribute& attribute = array->attributes[index];
    attribute.pointerSet = true;
    attribute.size = size;
    attribute.type = type;
    attribute.normalized = normalized;
    attribute.stride = stride;
    // With a buffer bound the pointer argument is really a byte offset into it: 12 passed as a
    // pointer is stored as the number 12.
    attribute.offset = reinterpret_cast<std::uintptr_t>(pointer);
    // The buffer is fixed at this moment. A later glBindBuffer does not move the attribute to
    // another buffer; only a new pointer call does.
    attribute.buffer = world().state.arrayBufferBinding;
}

void glEnableVertexAttribArray(GLuint index)
{
    if (VertexArray* array = boundVertexArray("glEnableVertexAttribArray", index))
        array->attributes[index].enabled = true;
}

}  // namespace sim::fake
