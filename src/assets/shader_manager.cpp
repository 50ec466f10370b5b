/*
 * Keeps shaders, returned materials and keyword counts in one shared state that a restart clears.
 * GetMaterial builds on GetShader and takes a material out of the cache; DisposeMaterial puts it
 * back, so a cached material is lent to one user at a time. Until Init has opened the package,
 * shaders come from the engine's look-up. The two UI materials are fetched once, then held and
 * shared.
 */
#include "assets/shader_manager.h"

#include <algorithm>
#include <unordered_map>

#include "assets/ab_manager.h"
#include "engine/core/frame.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "foundation/containers/multi_map.h"

namespace ShaderManager {
namespace {

struct State {
    SortedMultiMap<std::string, engine::Ref<engine::Material>> cachedMaterials;
    std::unordered_map<std::string, engine::Ref<engine::Shader>> dicShaders;
    // Holds a word only while its count is at least 1; IsKeyWordEnable relies on that.
    std::unordered_map<std::string, int> keyWordEnable;
    std::shared_ptr<ABManager::ABInfo> shaderResources;
    engine::Ref<engine::Material> ui_grayMaterial;
    engine::Ref<engine::Material> ui_lightMaterial;
};

State& state() {
    static State instance;
    return instance;
}

/// The shaders, materials and keywords of a run go with it.
void Forget() {
    // The counts go, so the keywords that they hold on go too.
    for (const auto& [word, count] : state().keyWordEnable) engine::Shader::SetGlobalKeyword(word, false);
    // This also lets go of `shaderResources`, so Init has to run again before shaders come from
    // the package.
    state() = State{};
}

const engine::Frame::System forget{engine::Frame::Phase::Restart, &Forget};

// Both keywords are set explicitly, because a reused material comes back with whatever keywords it
// had. If no material can be made, `held` stays empty and the next call tries again.
engine::Ref<engine::Material> EffectMaterial(engine::Ref<engine::Material>& held, const char* on, const char* off) {
    if (!held) {
        held = GetMaterial("UI/Effects");
        if (held) {
            held->SetKeyword(on, true);
            held->SetKeyword(off, false);
        }
    }
    return held;
}

}  // namespace

void Init() {
    State& s = state();
    if (s.shaderResources) return;
    // A game without shaders of its own draws with the engine's, which are found by name.
    if (!ABManager::Exists("uires/shaders")) return;
    s.shaderResources = ABManager::CheckABInfo("uires/shaders", false);
}

engine::Ref<engine::Shader> GetShader(const std::string& shadername) {
    State& s = state();
    // What is found this way is not stored in `dicShaders`, so later calls can still pick up the
    // package's shader once it is open.
    if (!s.shaderResources || s.shaderResources->IsLoading()) return engine::Shader::Find(shadername);
    // An entry whose shader is gone tests false and is looked up afresh.
    if (const auto found = s.dicShaders.find(shadername); found != s.dicShaders.end() && found->second) {
        return found->second;
    }
    engine::Ref<engine::Shader> shader = s.shaderResources->GetResObject<engine::Shader>(shadername);
    if (!shader) shader = engine::Shader::Find(shadername);
    if (shader) s.dicShaders[shadername] = shader;
    return shader;
}

engine::Ref<engine::Material> GetMaterial(const std::string& shaderName) {
    const engine::Ref<engine::Shader> shader = GetShader(shaderName);
    if (!shader) return nullptr;
    if (auto* list = state().cachedMaterials.Get(shaderName); list && !list->empty()) {
        engine::Ref<engine::Material> reused = list->front();
        // The entry leaves the list even when its material has been destroyed meanwhile; in that
        // case a new one is made. From a list of A and B, the first call gives A and leaves B for
        // the next.
        list->erase(list->begin());
        if (reused) return reused;
    }
    return engine::MakeAsset<engine::Material>(shader);
}

void DisposeMaterial(const engine::Ref<engine::Material>& mat, bool cache) {
    if (!mat) return;
    if (!cache) return engine::DestroyNow(mat);
    auto& cached = state().cachedMaterials;
    // A material filed twice would be lent to two users.
    for (const auto& list : cached.Values()) {
        // Every list is searched, not just the one for the current shader, since the material's
        // shader may have been changed after it was filed.
        if (std::ranges::count(list, mat) > 0) return;
    }
    // The key is the shader's own name, so GetMaterial reuses the material only when asked for
    // exactly that name.
    const std::string shaderName = mat->GetShader() ? mat->GetShader()->Name() : std::string();
    cached.Add(shaderName, mat);
}

engine::Ref<engine::Material> UI_GrayMaterial() {
    return EffectMaterial(state().ui_grayMaterial, "Gray", "Light");
}

engine::Ref<engine::Material> UI_LightMaterial() {
    return EffectMaterial(state().ui_lightMaterial, "Light", "Gray");
}

void EnableKeyWord(const std::string& word) {
    auto& counts = state().keyWordEnable;
    if (const auto found = counts.find(word); found != counts.end()) {
        ++found->second;
        return;
    }
    counts.emplace(word, 1);
    engine::Shader::SetGlobalKeyword(word, true);
}

void DisableKeyWord(const std::string& word) {
    auto& counts = state().keyWordEnable;
    const auto found = counts.find(word);
    // A disable without a matching enable is ignored and cannot push a count below zero.
    if (found == counts.end()) return;
    // After two enables the first disable leaves a count of 1 and the keyword on; the second
    // reaches 0, removes the entry and switches it off.
    if (--found->second <= 0) {
        counts.erase(found);
        engine::Shader::SetGlobalKeyword(word, false);
    }
}

bool IsKeyWordEnable(const std::string& word) {
    // Knows only the keywords enabled through EnableKeyWord, not those switched on the engine
    // directly.
    return state().keyWordEnable.contains(word);
}

void SetMaxLod(int lod) {
    engine::Shader::SetMaxLod(lod);
}

}  // namespace ShaderManager
