#pragma once

#include <gtest/gtest.h>

#include <fmt/core.h>

#include <string>

#include "assets/asset_mng.h"
#include "assets/effect_load_util.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "platform/sdk/sdk.h"
#include "presentation/effects/spawner.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"

namespace test {

/// The packages of an effect below "FXEffect/": its configuration, its template and its material. The template's
/// first child carries `child`, and the material takes `shader`.
inline TestContent::Sources EffectSources(const std::string& name, const std::string& child,
                                          const std::string& material = R"({"shader": "Engine/Unlit"})") {
    const std::string lower = [&] {
        std::string text = name;
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }();
    return {
        {fmt::format("packages/FXEffect/Config/{0}.assetbundle/{0}.data.json", name),
         fmt::format(R"({{"class": "SceneConfigData", "Name": "{0}", "materialDataList": ["{1}"],
             "sceneAsset": {{"sceneName": "{0}", "gameObjectRelationship": {{"relationList": [
                 {{"level": 0, "objName": "{0}", "instanceID": 1}},
                 {{"level": 1, "parentName": "{0}", "parentInstanceID": 1, "objName": "Part", "instanceID": 2,
                  "matNames": ["{1}"]}}]}}}}}})",
                     name, lower)},
        {fmt::format("packages/FXEffect/{0}.object/{0}.template.json", name),
         fmt::format(R"({{"children": [{{"name": "Part", "components": [{0}]}}]}})", child)},
        {fmt::format("packages/FXEffect/{0}.material/{0}.material.json", lower), material},
    };
}

/// A particle effect that lasts 1 s: one square of `colour`, a unit wide, that stays where it was born.
inline TestContent::Sources ParticleEffect(const std::string& name, const std::string& colour = "#ffffff") {
    return EffectSources(name,
                         fmt::format(R"({{"class": "ParticleSystem", "duration": 1, "loop": false, "rate": 0,
        "bursts": [{{"time": 0, "count": 1}}], "startSpeed": 0, "startLifetime": 10, "startColor": "{}"}},
        {{"class": "ParticleRenderer", "materials": [null]}})",
                                     colour),
                         R"({"shader": "Engine/Sprite"})");
}

/// The effect loader with its configurations, and a spawner that is set up.
class EffectTest : public testing::Test {
protected:
    explicit EffectTest(TestContent::Sources sources) : content(std::move(sources)) {
        engine::Application::SetDataFolder(content.DataFolder());
        SDK::DebugModle(DebugConfig());
        cache = engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>();
        cache->Init();
        effects = EffectLoadUtil::Instance();
        bool ready = false;
        effects->PreLoadAllConfig([&] { ready = true; });
        EXPECT_TRUE(StepUntil([&] { return ready; }));
        spawner = engine::SceneObject::Create("Root")->AddComponent<Spawner>();
        spawner->Init(nullptr);
    }

    /// Lends an effect and steps until it is out.
    std::shared_ptr<PoolEffecter> SpawnNow(const std::string& name, float duration, bool matchingSpeed = true) {
        std::shared_ptr<PoolEffecter> lent;
        spawner->SpawnEffecter(
            name, duration, [&](const std::shared_ptr<PoolEffecter>& effect) { lent = effect; }, matchingSpeed);
        EXPECT_TRUE(StepUntil([&] { return lent != nullptr; }));
        return lent;
    }

    TestContent content;
    engine::Ref<AssetMng> cache;
    EffectLoadUtil* effects = nullptr;
    engine::Ref<Spawner> spawner;
};

}  // namespace test
