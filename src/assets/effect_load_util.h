#pragma once

#include <functional>
#include <optional>

#include "assets/load_util.h"
#include "engine/core/event.h"

/// Loads effects from the folder "FXEffect/" into templates: one inactive copy of each effect, with its materials
/// bound, parked under a hidden holder. Others get the template or a fresh copy of it by name.
class EffectLoadUtil : public LoadUtil {
public:
    using EffectCallback = engine::Callback<void(const engine::Ref<engine::SceneObject>&)>;

    /// Set when the component wakes.
    static EffectLoadUtil* Instance() { return instance.Get(); }

    // The steps of the play stage's scene pipeline; the scene arguments are not used.
    void StartLoadConfig(const std::string& _sceneName, int _sceneIndex, engine::Action _callBack);
    void StartLoadResources(const std::string& _sceneName, int _sceneIndex, engine::Action _callBack);

    /// Hands out the template itself, loading it first; the empty name never calls back.
    void GetSingleEffect(const std::string& _effectName, EffectCallback _callBack, bool async);
    /// Hands out a fresh copy, active with its direct children when `_active`.
    void GetSingleEffectGameObj(const std::string& _effectName, EffectCallback _callBack, bool async, bool _active);
    /// With `unloadRes`, also gives back one use of each of its textures and materials.
    void DestroySingleEffect(const std::string& _effectName, bool unloadRes);

    void LoadSingleEffect(const std::string& _name, engine::Action _callBack);
    void LoadSingleEffectAsync(const std::string& _name, engine::Action _callBack);
    /// Another form of the asynchronous load; `async` is not used.
    void LoadSingleEffect_(const std::string& _name, engine::Action _callBack, bool async);

    engine::Ref<engine::Transform> finalObjCacheTrans;

    /// Set by the play ring: the stage's effects to preload, or none when the stage is no play stage.
    static inline std::function<std::optional<std::vector<std::string>>()> effectPreloadList;
    /// Set by the play ring: deletes the spawner's default pools of effects that the list does not name.
    static inline std::function<void(const std::vector<std::string>&)> trimEffectPools;
    /// Set by the play ring: gives a new template its effect root and lets it work out its length.
    static inline std::function<void(const engine::Ref<engine::SceneObject>&)> prepareTemplate;

protected:
    void TryBindSceneRelation(const ConfigList& _data) override;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void TryBindSceneRelation(const engine::Ref<SceneConfigData>& _data);
    engine::Routine LoadSingleEffectRoutine(std::string _name, engine::Action _callBack);

    static inline engine::Ref<EffectLoadUtil> instance;
    /// Callbacks of requests for an effect that is loading, in request order.
    std::unordered_map<std::string, engine::Event<const engine::Ref<engine::SceneObject>&>> waitingAction;
};
