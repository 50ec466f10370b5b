#pragma once

#include <string>

#include <memory>
#include <span>

#include "engine/render/property_block.h"
#include "engine/render/shader_source.h"

namespace engine {

namespace gpu {
class Program;
}

/// Code, render state and declared properties. Each variant is compiled when it is first drawn.
class Shader final : public Asset {
public:
    explicit Shader(ShaderSource source);
    ~Shader() override;

    /// Throws ShaderError.
    static Ref<Shader> FromText(std::string_view text);
    /// Looks among the shaders that exist, the open packages, the built-in resources and the engine's own. An unknown
    /// name gives none.
    static Ref<Shader> Find(std::string_view name);

    /// A global keyword counts as switched on in every material.
    static void SetGlobalKeyword(ShaderId keyword, bool on);
    static bool IsGlobalKeywordOn(ShaderId keyword);

    /// A shader with a higher level of detail is replaced by its fallback, or else not drawn.
    static void SetMaxLod(int lod);

    const ShaderSource& Source() const { return source; }
    /// Has a value for exactly the declared properties, and for the "_ST" vector of each texture.
    const PropertyBlock& Defaults() const { return defaults; }
    /// Whether its plain variant compiles; true without a GL context.
    bool IsSupported() const;

    /// Itself, the fallback that stands in at the present level of detail, or null.
    const Shader* AtMaxLod() const;
    /// The compiled variant for a material's keywords. Null, after one entry in the log, if it does not compile.
    gpu::Program* OnDevice(std::size_t pass, std::span<const ShaderId> materialKeywords, bool skinned) const;

private:
    struct Variant {
        std::size_t pass;
        std::uint32_t switches;
        std::unique_ptr<gpu::Program> program;
    };

    std::unique_ptr<gpu::Program> Compile(std::size_t pass, std::uint32_t switches) const;

    ShaderSource source;
    PropertyBlock defaults;
    std::vector<ShaderId> keywords;
    mutable std::vector<Variant> variants;
    mutable Ref<Shader> fallback;
};

/// The text of a shader for canvas graphics that draws as the default UI shader does: `head` holds its `shader` line,
/// if any, with its own properties and keywords; `fragment` is its fragment stage, which reads `uv` and `tint` (the
/// vertex colour times "_Color").
std::string CanvasShaderText(std::string_view head, std::string_view fragment);

/// A shader whose text is part of the engine. Defining one at namespace scope makes it known to Shader::Find.
class BuiltInShader {
public:
    /// Both must last as long as the program, as literals and namespace-scope strings do; the text needs no `shader`
    /// line.
    BuiltInShader(std::string_view name, std::string_view text);
    BuiltInShader(const BuiltInShader&) = delete;

    Ref<Shader> Get() const;
    /// None for an unknown name.
    static Ref<Shader> Find(std::string_view name);

private:
    std::string_view name;
    std::string_view text;
    mutable Ref<Shader> shader;
};

}  // namespace engine
