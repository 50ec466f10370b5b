#pragma once

#include <memory>
#include <string>

#include "assets/i_resource.h"
#include "engine/math/vector.h"
#include "foundation/containers/lru_cache.h"
#include "foundation/containers/ordered_map.h"

namespace engine {
class Camera;
class RectTransform;
class SceneObject;
}  // namespace engine
class IPrefab;
class UILayer;

/// The single owner of the UI. It loads the UI root, makes one UILayer of each of its root canvases, and loads, shows,
/// parks, reuses and destroys the scripts' panels: "uires/panel/{name}.pakx", keyed by that path.
///
/// A panel belongs to one of the two caches, or, when neither holds it, to whoever holds it until it is removed.
namespace UIManager {

/// The design resolution of the UI.
inline constexpr float DevelopWidth = 1350;
inline constexpr float DevelopHeight = 640;
inline constexpr float DevelopRate = DevelopHeight / DevelopWidth;
inline constexpr int kLruCapacity = 32;
inline constexpr const char* kRootPath = "uires/panel/qorvroot.pakx";

struct UIChildLoad;

/// An LRU panel; `used` while a layer or a parent panel shows it, false while it is parked.
struct UIInfo {
    std::shared_ptr<IPrefab> prefab;
    bool used = false;
    /// The child request that waits for the panel's load. It expires once it has run, or when parking the panel
    /// dropped it: a later request then waits in its place.
    std::weak_ptr<const UIChildLoad> childLoad;
};

/// One request for a panel inside another panel.
struct UIChildLoad {
    /// Gives the child the parent's engine layer, makes room for its depth in the parent's layer, and calls back.
    void OnLoaded(const std::shared_ptr<IResourceInstance>& instance) const;

    std::shared_ptr<IPrefab> parentRoot;
    std::shared_ptr<IPrefab> uiPrefab;
    IResourceInstance::InstanceCallBack callback;
};

/// False stops every UIRayCaster, so that no UI object gets the pointer.
inline bool ClickEnable = true;
inline engine::Ref<engine::Camera> uiCamera;

// Set up by Initialize; read for tests and tools.
inline OrderedMap<std::string, std::shared_ptr<UILayer>> dicUILayers;
inline std::shared_ptr<IPrefab> uiRoot;
/// The inactive parking place of cached panels, the root's first child.
inline engine::Ref<engine::SceneObject> cacheRoot;
inline OrderedMap<std::string, std::shared_ptr<IPrefab>> alwaysCache;
inline std::unique_ptr<LRUCache<std::string, std::shared_ptr<UIInfo>>> lRUCache;

/// The screen's size in pixels, read at the first use or when the UI starts, whichever comes first, and then kept.
int ScreenWidth();
int ScreenHeight();

/// "uires/panel/{name}.pakx".
std::string PanelPath(const std::string& uiName);

/// Loads the root and starts the script host; only the first call counts.
void Initialize();
void LoadRootCallBack();
/// A persistent "LuaHostBase" with the script host, which runs the scripts' "Main".
void InitLuaHost();

/// Shows the panel in the layer; a cached panel's callback runs before its reuse hooks. Throws for an unknown layer,
/// after the panel has been made.
void LoadUIAsync(const std::string& uiName, const std::string& layerName, int layerOrder,
                 IResourceInstance::InstanceCallBack callBack);
void OnUIReuse(const std::shared_ptr<IPrefab>& panel);
/// Takes the panel out of the layer; parks it if a cache holds this very panel, else destroys it.
void RemoveUI(const std::string& layerName, const std::shared_ptr<IPrefab>& uiPrefab);
/// The same for a child panel, whose only cache is the LRU one.
void RemoveChildUI(const std::shared_ptr<IPrefab>& uiPrefab);
/// Drops the scripts' copies inside the panel, tells its UIObjects and hangs it under the cache root.
void OnUICache(const std::shared_ptr<IPrefab>& panel);
/// Shows the panel under the parent panel's part of that name. Throws when the parent has no object or no UIComponent.
void LoadUIChildAsync(const std::string& uiName, const std::shared_ptr<IPrefab>& parentRoot,
                      const std::string& parentName, IResourceInstance::InstanceCallBack callBack);
/// Loads a panel to keep for the whole run.
void CacheUI(const std::string& uiName);
/// Destroys the parked LRU panels and forgets the shown ones.
void ClearLruCache();
/// A fresh panel that no cache records. Throws for an unknown layer.
void LoadPrefabTips(const std::string& uiName, const std::string& layerName, int layerOrder,
                    IResourceInstance::InstanceCallBack callBack);
/// Moves a panel to another layer, or under the parent when that lives. Throws for an unknown new layer without parent.
void SetUITipsObjParent(const std::shared_ptr<IPrefab>& uiPrefab, const std::string& oldLayerName,
                        const std::string& newLayerName, const engine::Ref<engine::SceneObject>& parent);

std::shared_ptr<UILayer> GetLayer(const std::string& layerName);
void SetLayerVisible(const std::string& layerName, bool visible);

// The pointer is the mouse position, which follows the latest touch.

/// Whether a trigger is held, or a touch or the mouse is over a UI object.
bool IsClickInUI();
bool IsMouseOnUI(const engine::Ref<engine::SceneObject>& obj);
/// Also tests the children, depth first, where the object's own rectangle misses.
bool IsMouseOnUIRecursively(const engine::Ref<engine::SceneObject>& obj);
/// The pointer in the rectangle's space, when it lies inside; else 0 and 0.
bool GetMousePointOnUI(const engine::Ref<engine::RectTransform>& uiTra, float& x, float& y);
engine::Vector3 ScreenPos2RectLocalPos(engine::Vector2 screenPos, const engine::Ref<engine::RectTransform>& target);
engine::Vector3 WorldPos2RectLocalPos(engine::Vector3 worldPos, const engine::Ref<engine::RectTransform>& target);
engine::Vector3 ScreenPointToWorld(engine::Vector3 point);
void SetSceneCameraActive(bool active);

}  // namespace UIManager
