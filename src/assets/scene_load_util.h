#pragma once

#include <functional>

#include "assets/load_util.h"

/// Loads scenes from the folder "Scene/": each scene additively from its package, beside the navigation-map scene
/// that its row names. A scene that has loaded gets its materials from the load cache.
class SceneLoadUtil : public LoadUtil {
public:
    /// Set when the component wakes.
    static SceneLoadUtil* Instance() { return instance.Get(); }

    // The steps of the play stage's scene pipeline; each runs `_callBack` once when it is done.
    void StartLoadConfig(const std::string& _sceneName, int _sceneIndex, engine::Action _callBack);
    void StartLoadMapConfig(const std::string& _sceneName, int _sceneIndex, engine::Action _callBack);
    void StartLoadResources(const std::string& _sceneName, int _sceneIndex, engine::Action _callBack);
    /// Forgets the scenes loaded so far; they stay loaded.
    void UnLoadScene() { lastSceneNameList.clear(); }

    const std::vector<std::string>& LastSceneNameList() const { return lastSceneNameList; }

    /// Set by the play ring: hands a bound scene root to the stage, which takes its `SceneRoot` when it is a play
    /// stage.
    static inline std::function<void(const engine::Ref<engine::SceneObject>&)> onSceneBound;
    /// Set by the play ring: the stage's `InitSector(400, 400, 1, 1, 0, 0)` once a navigation map is bound.
    static inline std::function<void()> initSector;

protected:
    void InitFinalObject(const std::string& _name) override;
    void TryBindSceneRelation(const ConfigList& _data) override;
    void OnFinalObjectMissing(const std::string& _name) override;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void TryBindSceneRelation(const engine::Ref<SceneConfigData>& _data);
    engine::Routine LoadingScene(std::string _name);
    engine::Routine LoadMapConfig(std::string _mainPath, std::string _name, engine::Action _callBack);
    void BindMap(const std::string& name);
    /// The scene is not going to be bound: the second phase stops waiting, and the next load fetches it again.
    void GiveUp(const std::string& name, const std::string& why);

    static inline engine::Ref<SceneLoadUtil> instance;
    std::vector<std::string> lastSceneNameList;
    /// The scene of the running second phase.
    std::string loadingSceneName;
};
