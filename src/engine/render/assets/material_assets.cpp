/*
 * Imports shader and material files and loads them as assets. A material's settings are first read
 * into a StoredMaterial, whose `Named` fields accept whatever member names the file uses; then its
 * shader is resolved, and the values are handed to a new Material one by one. A shader is kept as
 * its text and built from that on loading.
 */
#include <fmt/core.h>

#include "engine/packages/asset_kind.h"
#include "engine/packages/importer.h"
#include "engine/render/material.h"

namespace engine {
namespace {

/// A record whose members all hold a T, whatever their names.
template <class T>
struct Named {
    std::vector<std::pair<std::string, T>> members;
};

}  // namespace

// Stands between the two unnamed namespaces because a specialisation must be declared in a
// namespace that encloses the template, and before StoredMaterial makes use of it.
template <class T>
struct Stored<Named<T>> : CopiedAsIs<Named<T>> {
    static void Load(Named<T>& field, const Value& value, LoadContext& context) {
        if (!value.IsRecord()) throw FieldError("expected a record");
        for (std::size_t i = 0; i < value.Size(); ++i) {
            auto& member = field.members.emplace_back(value.Keys()[i], T{});
            try {
                Stored<T>::Load(member.second, value.At(i), context);
            } catch (const FieldError& error) {
                // The error from inside T cannot tell which member it came from, so the name is
                // passed on here.
                throw error.Inside(member.first);
            }
        }
    }
};

namespace {

struct StoredMaterial {
    static void Describe(Fields<StoredMaterial>& fields) {
        fields.Add("shader", &StoredMaterial::shader)
            .Add("queue", &StoredMaterial::queue)
            .Add("keywords", &StoredMaterial::keywords)
            .Add("tags", &StoredMaterial::tags)
            .Add("floats", &StoredMaterial::floats)
            .Add("vectors", &StoredMaterial::vectors)
            .Add("colors", &StoredMaterial::colors)
            .Add("textures", &StoredMaterial::textures);
    }

    /// A reference, or the name of one of the engine's own.
    std::string shader;
    int queue = -1;
    std::vector<std::string> keywords;
    Named<std::string> tags;
    Named<float> floats;
    Named<Vector4> vectors;
    Named<Color> colors;
    Named<Ref<Texture>> textures;
};

Ref<Shader> ResolveShader(const std::string& text, LoadContext& context) {
    Ref<Shader> shader;
    // The '#' alone decides: with it the text is loaded as a reference, and without it the text
    // must be a built-in name.
    if (text.find('#') != std::string::npos) {
        Stored<Ref<Shader>>::Load(shader, text, context);
    } else if (shader = BuiltInShader::Find(text); !shader) {
        // Names the field itself, since the settings have been read by now and LoadMaterial adds
        // nothing to the error.
        throw FieldError(fmt::format("\"{}\" is neither a reference nor a shader of the engine", text), "shader");
    }
    return shader;
}

Ref<Object> LoadMaterial(AssetLoad& load) {
    StoredMaterial stored;
    load.LoadSettings(stored);

    // The shader comes first, so no material is made when it cannot be found.
    const Ref<Material> material = MakeAsset<Material>(ResolveShader(stored.shader, load.context));
    material->SetRenderQueue(stored.queue);
    for (const std::string& keyword : stored.keywords) material->SetKeyword(keyword, true);
    for (const auto& [name, value] : stored.tags.members) material->SetTag(name, value);
    for (const auto& [name, value] : stored.floats.members) material->SetFloat(name, value);
    for (const auto& [name, value] : stored.vectors.members) material->SetVector(name, value);
    for (const auto& [name, value] : stored.colors.members) material->SetColor(name, value);
    for (const auto& [name, value] : stored.textures.members) material->SetTexture(name, value);
    return material;
}

Ref<Object> LoadShader(AssetLoad& load) {
    return Shader::FromText(load.stored.bytes);
}

/// Shaders go by names with slashes in them, which no file can bear.
void ImportShader(Import& import) {
    // A file glow.shader may name itself "Custom/Glow" and goes by that; with an empty name the
    // import's own is used.
    const std::string name = ShaderSource::Parse(import.bytes).name;
    import.assets.push_back({"shader", name.empty() ? import.name : name, {}, import.bytes});
}

const AssetKind shaderKind{"shader", &LoadShader};
const AssetKind materialKind{"material", &LoadMaterial};

const Importer shaderImporter{".shader", &ImportShader};
const Importer materialImporter{".material.json", "material"};

}  // namespace
}  // namespace engine
