/*
 * Lays a material's own settings over those of its shader. Tags and the render queue are looked up
 * in the material first, then in the shader, and end in a fixed answer when there is no shader.
 * Default gives the shader's value of a property.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/core/class_info.h"

namespace engine {

MIREL_REGISTER(Material);

Material::Material(Ref<Shader> value) : shader(std::move(value)) {
    if (shader) SetName(shader->Name());
}

Ref<Material> Material::SharedSprite() {
    static Ref<Material> material;
    if (!material) material = MakeAsset<Material>(BuiltInShader::Find("Engine/Sprite"));
    return material;
}

Ref<Material> Material::Copy() const {
    Ref<Material> copy = MakeAsset<Material>(shader);
    copy->SetName(Name());
    // Assigns only the property values, and leaves the asset part of the copy alone.
    copy->PropertyBlock::operator=(*this);
    copy->keywords = keywords;
    copy->tags = tags;
    copy->queue = queue;
    return copy;
}

void Material::SetShader(const Ref<Shader>& value) {
    if (value) shader = value;
}

void Material::SetKeyword(ShaderId keyword, bool on) {
    // Erasing first keeps a keyword from being listed twice when it is switched on again.
    std::erase(keywords, keyword);
    if (on) keywords.push_back(keyword);
}

bool Material::IsKeywordOn(ShaderId keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

std::string Material::Tag(std::string_view name) const {
    if (const auto own = tags.find(name); own != tags.end()) return own->second;
    if (!shader) return {};
    const auto& shaderTags = shader->Source().tags;
    const auto found = shaderTags.find(name);
    return found == shaderTags.end() ? std::string() : found->second;
}

void Material::SetTag(std::string name, std::string value) {
    tags[std::move(name)] = std::move(value);
}

int Material::RenderQueue() const {
    // Zero is a queue of its own; only negative values defer to the shader.
    if (queue >= 0) return queue;
    return shader ? shader->Source().queue : RenderQueues::kOpaque;
}

const PropertyValue* Material::Default(ShaderId id) const {
    return shader ? shader->Defaults().Find(id) : nullptr;
}

}  // namespace engine
