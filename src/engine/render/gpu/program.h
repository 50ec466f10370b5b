#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/render/shader_id.h"

namespace engine::gpu {

/// One input of a program. The setters need the program in use, and skip a value that it has already.
class Uniform {
public:
    enum class Type { Numbers, Matrix, Texture, Cube };

    Uniform(std::string_view name, int location, unsigned glType, int unit);

    void Set(Vector4 value);
    void Set(const Matrix4& value);

    ShaderId id;
    Type type;
    /// Whether the engine supplies it rather than the material.
    bool builtIn;
    // For a texture: where to bind it, and the colour that stands in for none.
    int unit;
    Color32 standIn{255, 255, 255, 255};

private:
    int location;
    unsigned glType;
    /// A new program's uniforms are all zero.
    Matrix4 held{{{}, {}, {}, {}}};
};

class Program {
public:
    /// Throws ShaderError with the compiler's words.
    Program(const std::string& vertexCode, const std::string& fragmentCode);
    ~Program();
    Program(const Program&) = delete;

    void Use() const;
    /// A new context uses no program.
    static void ForgetUse();
    /// Those that the code really reads.
    std::span<Uniform> Uniforms() { return uniforms; }

private:
    void Compile(unsigned stage, const std::string& code);
    void Link();
    void ListUniforms();
    void Release();

    unsigned id;
    std::vector<Uniform> uniforms;
};

}  // namespace engine::gpu
