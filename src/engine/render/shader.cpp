/*
 * Turns parsed shader text into GPU programs, compiled when first needed, and finds shaders by
 * name. A painter first calls AtMaxLod to pick the shader or one of its fallbacks, then OnDevice
 * for each pass, which keeps one program for each set of switches. The detail limit and the global
 * keywords are shared by all shaders and return to their defaults at a restart.
 */
#include "engine/render/shader.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/device/window.h"
#include "engine/packages/package.h"
#include "engine/render/gpu/program.h"
#include "engine/render/shader_prelude.h"

namespace engine {
namespace {

using PropertyType = ShaderSource::PropertyType;

/// The switch of a variant that follows those of its keywords.
constexpr std::uint32_t kSkinned = 1u << ShaderSource::kMaxKeywords;
/// Ends a chain of fallbacks that leads in a circle.
constexpr int kMaxFallbacks = 8;

int maxLod = std::numeric_limits<int>::max();
std::vector<ShaderId> globalKeywords;

/// The level of detail and the keywords that a run set go with it.
void Forget() {
    maxLod = std::numeric_limits<int>::max();
    globalKeywords.clear();
}

const Frame::System forget{Frame::Phase::Restart, &Forget};

/// Oldest first. Never freed, since shaders may go after the statics have.
std::vector<Shader*>& AllShaders() {
    static auto* shaders = new std::vector<Shader*>;
    return *shaders;
}

std::vector<const BuiltInShader*>& AllBuiltInShaders() {
    static std::vector<const BuiltInShader*> shaders;
    return shaders;
}

bool Holds(std::span<const ShaderId> keywords, ShaderId keyword) {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

bool IsTexture(const ShaderSource::Property& property) {
    return property.type == PropertyType::Texture || property.type == PropertyType::Cube;
}

// The type table is indexed by the value of PropertyType, so the two must keep the same order. A
// texture also gets a vector for its scale and offset: _MainTex yields a sampler _MainTex and a
// vec4 _MainTex_ST.
std::string DeclareUniforms(const ShaderSource& source) {
    constexpr std::string_view glslTypes[] = {"float", "int", "vec4", "vec4", "mat4", "sampler2D", "samplerCube"};
    std::string code;
    for (const ShaderSource::Property& property : source.properties) {
        code += fmt::format("uniform {} {};\n", glslTypes[static_cast<int>(property.type)], property.name);
        if (IsTexture(property)) code += fmt::format("uniform vec4 {}_ST;\n", property.name);
    }
    return code;
}

}  // namespace

MIREL_REGISTER(Shader);

Shader::Shader(ShaderSource parsed)
    : source(std::move(parsed)), keywords(source.keywords.begin(), source.keywords.end()) {
    SetName(source.name);
    for (const ShaderSource::Property& property : source.properties) {
        const ShaderId id(property.name);
        if (IsTexture(property)) {
            defaults.SetTexture(id, nullptr);
            // Stores (1, 1, 0, 0). Without it the painter would feed zeros, and every texture
            // coordinate would be scaled to 0.
            defaults.SetTextureScale(id, Vector2::one);
        } else if (property.type == PropertyType::Matrix) {
            defaults.SetMatrix(id, {});
        } else {
            defaults.SetVector(id, property.value);
        }
    }
    AllShaders().push_back(this);
}

Shader::~Shader() {
    // The list holds plain pointers, so a shader must leave it before its memory goes.
    std::erase(AllShaders(), this);
}

Ref<Shader> Shader::FromText(std::string_view text) {
    return MakeAsset<Shader>(ShaderSource::Parse(text));
}

// Live shaders come first, the oldest winning among equal names, then built-in ones, then the open
// packages in order. An empty name finds nothing, which is how a chain of fallbacks ends.
Ref<Shader> Shader::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    for (Shader* shader : AllShaders()) {
        if (!shader->IsDestroyed() && shader->Name() == name) return shader;
    }
    if (Ref<Shader> builtIn = BuiltInShader::Find(name)) return builtIn;
    for (const Ref<Package>& package : Package::AllOpen()) {
        if (Ref<Shader> shader = package->Load<Shader>(name)) return shader;
    }
    return nullptr;
}

void Shader::SetGlobalKeyword(ShaderId keyword, bool on) {
    // Erasing first keeps a keyword from being listed twice.
    std::erase(globalKeywords, keyword);
    if (on) globalKeywords.push_back(keyword);
}

bool Shader::IsGlobalKeywordOn(ShaderId keyword) {
    return Holds(globalKeywords, keyword);
}

void Shader::SetMaxLod(int lod) {
    maxLod = lod;
}

// Tries every pass without skinning or material keywords, though global keywords still count.
// Programs compiled here are kept for drawing.
bool Shader::IsSupported() const {
    if (!Window::IsOpen()) return true;
    for (std::size_t pass = 0; pass < source.passes.size(); ++pass) {
        if (!OnDevice(pass, {}, false)) return false;
    }
    return true;
}

// Walks the fallbacks until one is within the limit: with a limit of 400, a shader of level 600
// gives way to its fallback of level 300. Null means that nothing fits, and the painter then draws
// nothing. Each fallback is looked up by name once and remembered.
const Shader* Shader::AtMaxLod() const {
    const Shader* shader = this;
    for (int step = 0; shader && step <= kMaxFallbacks; ++step) {
        if (shader->source.lod <= maxLod) return shader;
        if (!shader->fallback) shader->fallback = Find(shader->source.fallback);
        shader = shader->fallback.Get();
    }
    return nullptr;
}

// Bit i stands for the shader's keyword i, so with the first and third on the switches are 1 + 4 =
// 5. Keywords that the shader does not declare have no effect and cause no extra variants.
gpu::Program* Shader::OnDevice(std::size_t pass, std::span<const ShaderId> materialKeywords, bool skinned) const {
    std::uint32_t switches = skinned ? kSkinned : 0;
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        if (Holds(materialKeywords, keywords[i]) || IsGlobalKeywordOn(keywords[i])) switches |= 1u << i;
    }
    for (const Variant& variant : variants) {
        if (variant.pass == pass && variant.switches == switches) return variant.program.get();
    }
    // A failed compile is kept as null too, so it is logged once and not tried again at every
    // draw. The caller's pointer stays good when the list grows, since each program has its own
    // allocation.
    variants.push_back({pass, switches, Compile(pass, switches)});
    return variants.back().program.get();
}

// Both stages get the same head. The defines come before the shader's own code, which can then
// test them.
std::unique_ptr<gpu::Program> Shader::Compile(std::size_t pass, std::uint32_t switches) const {
    std::string head(ShaderPrelude::kCommon);
    if (switches & kSkinned) head += "#define SKINNED 1\n";
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        if (switches & (1u << i)) head += fmt::format("#define {} 1\n", keywords[i].Name());
    }
    head += DeclareUniforms(source);

    const ShaderSource::Pass& code = source.passes.at(pass);
    try {
        auto program = std::make_unique<gpu::Program>(
            fmt::format("{}{}{}{}", head, ShaderPrelude::kVertex, code.common, code.vertex),
            fmt::format("{}{}{}{}", head, ShaderPrelude::kFragment, code.common, code.fragment));
        for (gpu::Uniform& uniform : program->Uniforms()) {
            for (const ShaderSource::Property& property : source.properties) {
                // The property's value doubles as the colour shown while it has no usable texture.
                if (property.name == uniform.id.Name()) uniform.standIn = ToColor32(ToColor(property.value));
            }
        }
        return program;
    } catch (const ShaderError& error) {
        Log::Error("Shader '{}' does not compile: {}", Name(), error.what());
        return nullptr;
    }
}

// The head has to supply whatever comes before the queue line, and the fragment its own main.
// Colours blend by source alpha, while alpha itself adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
// 0.75.
std::string CanvasShaderText(std::string_view head, std::string_view fragment) {
    return std::string(head) + R"(
queue 3000
texture _MainTex
color _Color
blend srcAlpha oneMinusSrcAlpha one oneMinusSrcAlpha
cull off
depthWrite off

[common]
varying vec2 uv;
varying vec4 tint;

[vertex]
void main() {
    gl_Position = ClipPosition();
    uv = ScaleAndOffset(a_Uv0, _MainTex_ST);
    tint = a_Color * _Color;
}

[fragment]
)" + std::string(fragment);
}

BuiltInShader::BuiltInShader(std::string_view name, std::string_view text) : name(name), text(text) {
    // Keeps the address, so the object must stay in place for as long as lookups may run.
    AllBuiltInShaders().push_back(this);
}

Ref<Shader> BuiltInShader::Get() const {
    if (!shader) {
        shader = Shader::FromText(text);
        // Replaces the name given in the text, so that Shader::Find meets this shader under its
        // registered name among the live ones.
        shader->SetName(std::string(name));
    }
    return shader;
}

Ref<Shader> BuiltInShader::Find(std::string_view name) {
    for (const BuiltInShader* builtIn : AllBuiltInShaders()) {
        if (builtIn->name == name) return builtIn->Get();
    }
    return nullptr;
}

}  // namespace engine
