/*
 * Builds a GL program from two shader texts and keeps a list of its active uniforms, each with a
 * copy of the value it holds on the device. Construction compiles, links and then lists, and a
 * throw at any step releases the GL object. All programs share `programInUse`, which lets Use skip
 * a repeated glUseProgram. The uniform setters write to whichever program is current, so Use has
 * to come before them.
 */
#include "engine/render/gpu/program.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "engine/device/window.h"
#include "engine/render/gpu/texture.h"
#include "engine/render/shader_source.h"

namespace engine::gpu {
namespace {

// Release clears this because GL may give a deleted program's id to a new one, which Use would
// then take for current.
GLuint programInUse = 0;

Uniform::Type TypeOf(GLenum glType, std::string_view name) {
    switch (glType) {
        case GL_FLOAT:
        case GL_FLOAT_VEC2:
        case GL_FLOAT_VEC3:
        case GL_FLOAT_VEC4:
        case GL_INT:
            return Uniform::Type::Numbers;
        case GL_FLOAT_MAT4:
            return Uniform::Type::Matrix;
        case GL_SAMPLER_2D:
            return Uniform::Type::Texture;
        case GL_SAMPLER_CUBE:
            return Uniform::Type::Cube;
        default:
            throw ShaderError("no property can hold the uniform " + std::string(name));
    }
}

/// The compiler's or the linker's report, on one line.
std::string ReportOf(GLuint object, decltype(glGetShaderInfoLog) read) {
    char text[1024];
    GLsizei length = 0;
    read(object, sizeof text, &length, text);
    std::replace(text, text + length, '\n', ' ');
    return std::string(text, length);
}

// Compares bytes, not numbers: 0 and -0 count as different, while a NaN with the same bits counts
// as unchanged.
template <class T>
bool Change(T& held, const T& wanted) {
    if (std::memcmp(&held, &wanted, sizeof held) == 0) return false;
    held = wanted;
    return true;
}

}  // namespace

Uniform::Uniform(std::string_view name, int location, unsigned glType, int unit)
    : id(name),
      type(TypeOf(glType, name)),
      builtIn(name.starts_with("u_")),
      unit(unit),
      location(location),
      glType(glType) {}

void Uniform::Set(Vector4 value) {
    // A vector is held in the first column of the matrix. All four components are compared, so a
    // change of `w` alone uploads even a single float again.
    if (!Change(held.columns[0], value)) return;
    switch (glType) {
        case GL_INT:
            return glUniform1i(location, ToInt(value.x));
        case GL_FLOAT:
            return glUniform1f(location, value.x);
        case GL_FLOAT_VEC2:
            return glUniform2f(location, value.x, value.y);
        case GL_FLOAT_VEC3:
            return glUniform3f(location, value.x, value.y, value.z);
        default:
            return glUniform4f(location, value.x, value.y, value.z, value.w);
    }
}

void Uniform::Set(const Matrix4& value) {
    if (Change(held, value)) glUniformMatrix4fv(location, 1, GL_FALSE, value.Data());
}

Program::Program(const std::string& vertexCode, const std::string& fragmentCode) : id(glCreateProgram()) {
    // The destructor does not run for an object whose constructor throws, so the id must be
    // released here.
    try {
        Compile(GL_VERTEX_SHADER, vertexCode);
        Compile(GL_FRAGMENT_SHADER, fragmentCode);
        Link();
        ListUniforms();
    } catch (...) {
        Release();
        throw;
    }
}

Program::~Program() {
    Release();
}

void Program::Release() {
    if (programInUse == id) programInUse = 0;
    if (Window::IsOpen()) glDeleteProgram(id);
}

void Program::ForgetUse() {
    programInUse = 0;
}

void Program::Use() const {
    if (std::exchange(programInUse, id) != id) glUseProgram(id);
}

void Program::Compile(unsigned stage, const std::string& code) {
    const GLuint shader = glCreateShader(stage);
    const char* text = code.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(id, shader);
    glDeleteShader(shader);  // it goes with the program

    GLint compiled = GL_FALSE;
    // The shader can still be asked after glDeleteShader, since GL keeps it for as long as it is
    // attached.
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) throw ShaderError(ReportOf(shader, glGetShaderInfoLog));
}

void Program::Link() {
    glLinkProgram(id);
    GLint linked = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (!linked) throw ShaderError(ReportOf(id, glGetProgramInfoLog));
}

void Program::ListUniforms() {
    // The glUniform1i below acts on the program in use.
    Use();
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    for (GLint index = 0; index < count; ++index) {
        char name[256];
        GLint arraySize = 0;
        GLenum glType = 0;
        glGetActiveUniform(id, index, sizeof name, nullptr, &arraySize, &glType, name);
        const GLint location = glGetUniformLocation(id, name);
        // Some active uniforms have no location, such as those in a uniform block, and cannot be
        // set one by one.
        if (location < 0) continue;

        // Each uniform is given the next unit, but only textures use it up: a texture, a float and
        // a texture get 0, 1 and 1.
        const Uniform::Type type = uniforms.emplace_back(name, location, glType, nextUnit).type;
        if (type != Uniform::Type::Texture && type != Uniform::Type::Cube) continue;
        // Sixteen textures take units 0 to 15; a seventeenth finds `nextUnit` at 16 and fails the
        // whole program.
        if (nextUnit == kTextureUnits) throw ShaderError("too many textures");
        glUniform1i(location, nextUnit++);
    }
}

}  // namespace engine::gpu
