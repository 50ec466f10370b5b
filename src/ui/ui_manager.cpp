/*
 * Loads the UI root, makes the layers from its canvases, and moves panels between a layer, the two
 * caches and destruction. A top-level load asks alwaysCache, then lRUCache, and makes a panel only
 * when both miss; a child load asks lRUCache alone. Removal goes back by the panel's resource
 * name, but parks the panel only if the cache holds that same pointer. The state lives in the
 * header's namespace variables, which LoadRootCallBack fills, so Initialize has to run before
 * panels are loaded. The remaining functions answer where the pointer is, using uiCamera to
 * convert between screen, world and rectangle space.
 */
#include "ui/ui_manager.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <stdexcept>

#include "assets/i_prefab.h"
#include "assets/object_helper.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "foundation/debug/debug_render.h"
#include "game/game_center.h"
#include "game/scripting/lua_engine.h"
#include "presentation/camera/camera_mng.h"
#include "ui/i_event_tigger.h"
#include "ui/ui_component.h"
#include "ui/ui_layer.h"
#include "ui/ui_object.h"
#include "ui/ui_ray_caster.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace UIManager {
namespace {

// The resource manager starts the UI through this callback, as it cannot see the UI.
[[maybe_unused]] const bool hooked = (IResourceManager::initializeUI = &Initialize, true);

/// At the engine's end: a panel and its resource hold each other until the panel is destroyed.
void ReleasePanels() {
    // The panels are gathered first, the containers emptied next, and Destroy comes last, so that
    // whatever Destroy sets off finds no layer or cache entry leading back to a dying panel. A
    // panel that is both shown and cached is listed twice, so this relies on Destroy accepting a
    // repeated call.
    std::vector<std::shared_ptr<IPrefab>> panels;
    for (const std::shared_ptr<UILayer>& layer : dicUILayers.Values()) {
        for (const auto& entry : layer->Entries()) panels.push_back(entry->prefab);
    }
    for (const std::shared_ptr<IPrefab>& panel : alwaysCache.Values()) panels.push_back(panel);
    // This callback takes shown entries as well as parked ones; DestroyUnused would pass over the
    // shown ones.
    if (lRUCache) lRUCache->Clear([&](const std::shared_ptr<UIInfo>& info) { panels.push_back(info->prefab); });
    // The root is listed last, so the panels that hang below it are destroyed before it.
    panels.push_back(std::exchange(uiRoot, nullptr));
    dicUILayers.Clear();
    alwaysCache.Clear();
    lRUCache.reset();
    for (const std::shared_ptr<IPrefab>& panel : panels) {
        if (panel) panel->Destroy();
    }
}

const engine::Frame::System release{engine::Frame::Phase::Shutdown, &ReleasePanels};

std::optional<engine::ScreenSize> screenSize;

const engine::ScreenSize& ScreenSize() {
    if (!screenSize) screenSize = engine::ScreenSize{engine::Screen::Width(), engine::Screen::Height()};
    return *screenSize;
}

UILayer& RequireLayer(const std::string& layerName) {
    const std::shared_ptr<UILayer> layer = GetLayer(layerName);
    if (!layer) {
        throw std::runtime_error(
            fmt::format("UIManager: there is no UI layer {} in the UI root {}", layerName, kRootPath));
    }
    // The reference outlives the local pointer because dicUILayers also owns the layer. It is good
    // only until the map is cleared or the entry replaced, so use it at once and do not store it.
    return *layer;
}

/// The LRU entry of the path, made the most recent; none on a miss.
std::shared_ptr<UIInfo> LruEntry(const std::string& path) {
    std::shared_ptr<UIInfo> info;
    if (lRUCache) lRUCache->TryGetValue(path, info);
    return info;
}

// The entry starts unused, and both callers set `used` right after. Without an LRU cache the
// caller still gets an entry, but nothing records it.
std::shared_ptr<UIInfo> AddToLru(const std::string& path, std::shared_ptr<IPrefab> panel) {
    auto info = std::make_shared<UIInfo>(UIInfo{std::move(panel), false});
    if (lRUCache) lRUCache->Add(path, info);
    return info;
}

// Runs for entries that the LRU cache evicts or clears. A shown panel loses only its entry and
// stays on screen; when it is removed later, the lookup finds no entry for it and it is destroyed
// then. With 32 panels cached, loading a 33rd drops the one asked for longest ago: destroyed if it
// is parked, merely forgotten if it is shown.
void DestroyUnused(const std::shared_ptr<UIInfo>& info) {
    if (info && !info->used) info->prefab->Destroy();
}

/// A new panel of the path; none, logged, when a resource of another kind holds the name.
std::shared_ptr<IPrefab> TryNewPanel(const std::string& path, bool async) {
    std::shared_ptr<IPrefab> panel = IResourceManager::CreatePrefab(path, async, nullptr);
    if (!panel) engine::Log::Error("UIManager: {} is loaded as another kind of resource, not as a panel", path);
    return panel;
}

/// A new panel of the path or, when the name holds another kind of resource, a stand-in that shows and calls back as
/// the panel of a missing package does: an empty object named "empty". A stand-in is on no path, so no cache takes it
/// and removing it destroys it.
std::shared_ptr<IPrefab> NewPanel(const std::string& path, bool async) {
    if (std::shared_ptr<IPrefab> panel = TryNewPanel(path, async)) return panel;
    return IResourceManager::CreatePrefab({}, false, nullptr);
}

// Removal looks the caches up by the panel's own resource name. A panel filed under a path that
// differs from that name would not be found again, so such a panel must stay out of the caches.
bool IsStandIn(const std::shared_ptr<IPrefab>& panel, const std::string& path) {
    return panel->GetResourceName() != path;
}

/// Parks the panel if `cached`, else destroys it.
void CacheOrDestroy(const std::shared_ptr<IPrefab>& panel, bool cached) {
    if (cached) {
        OnUICache(panel);
    } else {
        panel->Destroy();
    }
}

// Gives Refs instead of working on the components directly, because the callers run hooks or
// destroy objects while they walk the list, and test each Ref just before using it. Inactive
// components are included, and a panel without an object gives an empty list.
template <class T>
std::vector<Ref<T>> InTree(const std::shared_ptr<IPrefab>& panel) {
    std::vector<Ref<T>> found;
    if (const Ref<SceneObject>& object = panel->gameObject()) {
        for (const auto& component : object->GetComponentsInChildren<T>(engine::Inactive::Include)) {
            found.emplace_back(component);
        }
    }
    return found;
}

Ref<engine::RectTransform> RectOf(const Ref<SceneObject>& obj) {
    return obj ? Ref<engine::RectTransform>(engine::RectTransform::Of(*obj)) : Ref<engine::RectTransform>();
}

// None without a UI camera, or when the screen point has no position in the rectangle's space;
// callers treat both as a miss.
std::optional<Vector2> PointerIn(const engine::RectTransform& rect) {
    if (!uiCamera) return std::nullopt;
    return rect.ScreenToLocal(engine::Input::MousePosition(), uiCamera);
}

}  // namespace

int ScreenWidth() {
    return ScreenSize().width;
}

int ScreenHeight() {
    return ScreenSize().height;
}

std::string PanelPath(const std::string& uiName) {
    return "uires/panel/" + uiName + ".pakx";
}

// The load is blocking, so the root's object can be used on the next line. uiRoot is set before
// LoadRootCallBack because that function reads it, and because a call to Initialize from the
// script host it starts then returns at once.
void Initialize() {
    if (uiRoot) return;
    ScreenSize();
    uiRoot = IResourceManager::CreatePrefab(kRootPath, false, nullptr);
    LoadRootCallBack();
}

// Without a root object this stops before the caches, cacheRoot and the script host are made, so
// lRUCache stays null. That is why the LRU helpers test it each time.
void LoadRootCallBack() {
    const Ref<SceneObject> root = uiRoot ? uiRoot->gameObject() : Ref<SceneObject>();
    if (!root) {
        engine::Log::Error("UIManager: the UI root {} could not be made", kRootPath);
        return;
    }
    root->KeepAcrossScenes();
    root->SetName("QORVRoot");

    dicUILayers.Clear();
    for (const Ref<engine::Canvas>& canvas : root->GetComponentsInChildren<engine::Canvas>(engine::Inactive::Include)) {
        const std::shared_ptr<UILayer> layer = UILayer::CreateUILayer(canvas);
        if (!layer) continue;
        // The first canvas found keeps the name; a later one with the same sorting layer gets no
        // layer, so the scripts cannot reach it by name.
        if (dicUILayers.Contains(layer->layerName)) {
            engine::Log::Error("UIManager: two root canvases have the sorting layer {}", layer->layerName);
            continue;
        }
        dicUILayers.Set(layer->layerName, layer);
    }
    // A root package that is missing or damaged gives a stand-in without canvases; the open logged why.
    if (dicUILayers.Count() == 0)
        engine::Log::Error("UIManager: the UI root {} holds no canvas, so no UI layer", kRootPath);
    uiCamera = root->GetComponentInChildren<engine::Camera>(engine::Inactive::Include);

    cacheRoot = SceneObject::Create("Cache");
    cacheRoot->GetTransform().SetParent(&root->GetTransform(), engine::Keep::Local);
    cacheRoot->GetTransform().SetAsFirstSibling();
    // Panels parked below an inactive object vanish without a change to their own active flag.
    cacheRoot->SetActive(false);

    alwaysCache.Clear();
    lRUCache = std::make_unique<LRUCache<std::string, std::shared_ptr<UIInfo>>>(kLruCapacity, &DestroyUnused);

    if (Game::instance && !Game::instance->isPlatform) DebugRender::OpenDebugRender();
    // Comes last, because the scripts may ask for panels as soon as they run, and those need the
    // layers, the camera and the caches made above.
    InitLuaHost();
}

void InitLuaHost() {
    const Ref<SceneObject> host = SceneObject::Create("LuaHostBase");
    host->KeepAcrossScenes();
    host->AddComponent<LuaEngine>();
}

void LoadUIAsync(const std::string& uiName, const std::string& layerName, int layerOrder,
                 IResourceInstance::InstanceCallBack callBack) {
    const std::string path = PanelPath(uiName);
    // A panel found here has no `used` flag and is never evicted, so none of the LRU bookkeeping
    // below applies to it.
    std::shared_ptr<IPrefab> panel = alwaysCache.Get(path);
    bool fresh = false;
    if (!panel) {
        std::shared_ptr<UIInfo> info = LruEntry(path);
        if (info) {
            panel = info->prefab;
        } else {
            panel = NewPanel(path, true);
            if (!IsStandIn(panel, path)) info = AddToLru(path, panel);
            fresh = true;
        }
        // Set before AddUI, whose callback may load further panels: an eviction caused by those
        // passes over a used entry, where it would destroy an unused one.
        if (info) info->used = true;
    }
    // A panel made here can be complete at once, when its package was loaded blocking before; it is new all the same.
    const bool reused = !fresh && panel->Complete();
    panel->SetActive(true);
    RequireLayer(layerName).AddUI(panel, layerOrder, std::move(callBack));
    // `reused` was worked out before AddUI. A cached panel whose first load is still running
    // therefore gets no reuse hook, even if the load ends in the meantime.
    if (reused) OnUIReuse(panel);
}

void OnUIReuse(const std::shared_ptr<IPrefab>& panel) {
    if (!panel) return;
    for (const Ref<UIObject>& object : InTree<UIObject>(panel)) {
        if (object) object->OnUiReuse();
    }
}

void RemoveUI(const std::string& layerName, const std::shared_ptr<IPrefab>& uiPrefab) {
    // An unknown layer is no error here: the panel is still parked or destroyed below.
    if (const std::shared_ptr<UILayer> layer = GetLayer(layerName)) layer->RemoveUI(uiPrefab);
    // Has to come before the cache test, since a miss there also gives null and would match a null
    // panel.
    if (!uiPrefab) return;
    const std::string name = uiPrefab->GetResourceName();
    // Only this very panel is parked: another instance of the name, a tips panel or a forgotten one, is destroyed.
    if (alwaysCache.Get(name) == uiPrefab) return OnUICache(uiPrefab);
    RemoveChildUI(uiPrefab);
}

// The lookup also makes the entry the most recent, so a panel that has just been parked is the
// last in line for eviction. The pointer test matters for a second instance of the same name:
// removing that one must not clear `used` on the cached panel, which may still be on screen.
void RemoveChildUI(const std::shared_ptr<IPrefab>& uiPrefab) {
    if (!uiPrefab) return;
    const std::shared_ptr<UIInfo> info = LruEntry(uiPrefab->GetResourceName());
    const bool cached = info && info->prefab == uiPrefab;
    if (cached) info->used = false;
    CacheOrDestroy(uiPrefab, cached);
}

void OnUICache(const std::shared_ptr<IPrefab>& panel) {
    if (!panel) return;
    // The scripts' copies of template objects go at once, so that a reused panel holds only its template's children.
    // From the deepest up, so that no copy is destroyed inside another that already went.
    const std::vector<Ref<ObjectHelper>> helpers = InTree<ObjectHelper>(panel);
    for (auto helper = helpers.rbegin(); helper != helpers.rend(); ++helper) {
        if (*helper && (*helper)->isClone) engine::DestroyNow(&(*helper)->Owner());
    }
    // The tree is searched again, not reused from above, because the copies just destroyed may
    // have contained UIObjects.
    for (const Ref<UIObject>& object : InTree<UIObject>(panel)) {
        if (object) object->OnUiCache();
    }
    // A panel can be parked before its load has finished; its old requester must not be called
    // when it does. Dropping the callback also releases the waiting UIChildLoad, so `childLoad`
    // expires and a later request can take its place.
    panel->ClearCreateCallBack();
    panel->SetObjParent(cacheRoot);
}

void LoadUIChildAsync(const std::string& uiName, const std::shared_ptr<IPrefab>& parentRoot,
                      const std::string& parentName, IResourceInstance::InstanceCallBack callBack) {
    const std::string path = PanelPath(uiName);
    // Shared, so that the creation callback can own the request while the cache entry only watches
    // it through a weak pointer.
    auto load = std::make_shared<UIChildLoad>();
    load->parentRoot = parentRoot;
    load->callback = std::move(callBack);

    std::shared_ptr<UIInfo> info = LruEntry(path);
    const bool fresh = !info;
    const std::shared_ptr<IPrefab> panel = fresh ? NewPanel(path, true) : info->prefab;
    if (fresh && !IsStandIn(panel, path)) info = AddToLru(path, panel);
    if (info) info->used = true;
    load->uiPrefab = panel;

    panel->SetActive(true);
    const Ref<SceneObject> parentObject = parentRoot ? parentRoot->gameObject() : Ref<SceneObject>();
    const Ref<UIComponent> parts = parentObject ? parentObject->GetComponent<UIComponent>() : Ref<UIComponent>();
    if (!parts) throw std::runtime_error("UIManager: the parent of the child panel " + uiName + " has no UIComponent");
    // An unknown part name raises no error: the panel stays under its present parent and the
    // request goes on.
    if (const Ref<SceneObject> node = parts->GetGameObject(parentName)) panel->SetObjParent(node);

    // A reused child gets its reuse hooks before the callback, the reverse of LoadUIAsync.
    if (panel->Complete()) {
        if (!fresh) OnUIReuse(panel);
        load->OnLoaded(panel);
    } else if (fresh || (info && info->childLoad.expired())) {
        // Added only now: the load may have finished inside CreatePrefab, before the request knew its panel. A request
        // made while another waits is not heard; one made after parking dropped the waiting one is.
        if (info) info->childLoad = load;
        // Once this function returns, the lambda's copy is what keeps `load` alive, so `childLoad`
        // expires when the panel lets go of the callback.
        panel->AddCreateCallBack(
            [load](const std::shared_ptr<IResourceInstance>& instance) { load->OnLoaded(instance); });
    }
}

void UIChildLoad::OnLoaded(const std::shared_ptr<IResourceInstance>&) const {
    if (parentRoot && parentRoot->layer() != IPrefab::kNoLayer) uiPrefab->SetLayer(parentRoot->layer());
    for (const std::shared_ptr<UILayer>& layer : dicUILayers.Values()) {
        // Only panels listed in a layer are found. If the parent is itself a child panel, no layer
        // matches, no room is made, and the callback still runs.
        const int index = layer->FindUI(parentRoot);
        if (index == -1) continue;
        layer->UpdateUIChildOrder(index, uiPrefab);
        break;
    }
    if (callback) callback(uiPrefab);
}

void CacheUI(const std::string& uiName) {
    const std::string path = PanelPath(uiName);
    if (alwaysCache.Contains(path)) return;
    const std::shared_ptr<IPrefab> panel = TryNewPanel(path, true);
    if (!panel) return;
    panel->SetObjParent(cacheRoot);
    alwaysCache.Set(path, panel);
}

// A shown panel that is forgotten here is destroyed on removal, and loading its path before that
// makes a second instance beside it.
void ClearLruCache() {
    if (lRUCache) lRUCache->Clear(&DestroyUnused);
}

void LoadPrefabTips(const std::string& uiName, const std::string& layerName, int layerOrder,
                    IResourceInstance::InstanceCallBack callBack) {
    // Blocking, and without asking the caches, so two calls for one name give two panels that can
    // show at the same time.
    const std::shared_ptr<IPrefab> panel = NewPanel(PanelPath(uiName), false);
    panel->oldLayerName = layerName;
    RequireLayer(layerName).AddUI(panel, layerOrder, std::move(callBack));
}

void SetUITipsObjParent(const std::shared_ptr<IPrefab>& uiPrefab, const std::string& oldLayerName,
                        const std::string& newLayerName, const Ref<SceneObject>& parent) {
    if (!uiPrefab) return;
    std::shared_ptr<UILayer::PrefabInfo> entry;
    if (const std::shared_ptr<UILayer> oldLayer = GetLayer(oldLayerName)) entry = oldLayer->RemoveUI(uiPrefab);
    const std::shared_ptr<UILayer> newLayer = GetLayer(newLayerName);
    // The entry moves as it is and keeps its layerOrder, which decides its place in the new list.
    // With a live parent the work ends on the next step, without renumbering.
    if (entry && newLayer) newLayer->AddUI(entry);
    if (parent) return uiPrefab->SetObjParent(parent);

    UILayer& layer = RequireLayer(newLayerName);
    uiPrefab->SetObjParent(layer.GetRoot());
    const Ref<SceneObject>& object = uiPrefab->gameObject();
    if (object) {
        if (const Ref<UIRayCaster> caster = object->GetComponent<UIRayCaster>()) caster->SetEnabled(true);
    }
    uiPrefab->oldLayerName = newLayerName;
    if (object) {
        // The canvas still carries the old layer's sorting name, which would go on deciding what
        // it draws over.
        if (const Ref<engine::Canvas> canvas = engine::Canvas::On(*object)) canvas->SetSortingLayerName(newLayerName);
    }
    // Numbers the whole layer, because the index at which the entry was listed is not kept.
    layer.UpdateOrder(0);
}

// Null for an unknown name: RequireLayer turns that into an exception, while RemoveUI and
// SetLayerVisible pass over it.
std::shared_ptr<UILayer> GetLayer(const std::string& layerName) {
    return dicUILayers.Get(layerName);
}

void SetLayerVisible(const std::string& layerName, bool visible) {
    if (const std::shared_ptr<UILayer> layer = GetLayer(layerName)) layer->SetVisible(visible);
}

bool IsClickInUI() {
    if (IEventTigger::clickCount > 0) return true;
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    // The mouse is asked only when there is no touch; otherwise one finger over the UI is enough.
    if (touches.empty()) return engine::EventSystem::IsPointerOverUI(engine::PointerEvent::kMouseId);
    return std::ranges::any_of(
        touches, [](const engine::Touch& touch) { return engine::EventSystem::IsPointerOverUI(touch.fingerId); });
}

bool IsMouseOnUI(const Ref<SceneObject>& obj) {
    const Ref<engine::RectTransform> rect = RectOf(obj);
    if (!rect) return false;
    const std::optional<Vector2> local = PointerIn(*rect);
    return local && rect->LocalRect().Contains(*local);
}

// Tests rectangles, not what a ray would hit, so covered and inactive objects count too. A child
// without a rectangle ends the search of its branch, even if objects further down have one.
bool IsMouseOnUIRecursively(const Ref<SceneObject>& obj) {
    const Ref<engine::RectTransform> rect = RectOf(obj);
    if (!rect) return false;
    if (IsMouseOnUI(obj)) return true;
    return std::ranges::any_of(rect->Children(),
                               [](engine::Transform* child) { return IsMouseOnUIRecursively(&child->Owner()); });
}

bool GetMousePointOnUI(const Ref<engine::RectTransform>& uiTra, float& x, float& y) {
    // Cleared first, so that each early return leaves 0 and 0.
    x = y = 0;
    if (!uiTra) return false;
    const std::optional<Vector2> local = PointerIn(*uiTra);
    if (!local || !uiTra->LocalRect().Contains(*local)) return false;
    x = local->x;
    y = local->y;
    return true;
}

// A failure gives the zero vector, which a caller cannot tell from a hit exactly on the
// rectangle's origin.
Vector3 ScreenPos2RectLocalPos(Vector2 screenPos, const Ref<engine::RectTransform>& target) {
    if (!target) return {};
    const std::optional<Vector2> local = target->ScreenToLocal(screenPos, uiCamera);
    return local ? Vector3{local->x, local->y, 0} : Vector3{};
}

// Goes through the screen, using uiCamera both ways, so the result is where the UI camera sees the
// point, not where a scene camera does. The camera is tested here because it is dereferenced
// before the call.
Vector3 WorldPos2RectLocalPos(Vector3 worldPos, const Ref<engine::RectTransform>& target) {
    if (!target || !uiCamera) return {};
    return ScreenPos2RectLocalPos(uiCamera->WorldToScreenPoint(worldPos).XY(), target);
}

Vector3 ScreenPointToWorld(Vector3 point) {
    return uiCamera ? uiCamera->ScreenToWorldPoint(point) : Vector3{};
}

void SetSceneCameraActive(bool active) {
    if (const engine::Ref<CameraMng>& cameras = GameCenter::cameraMng) cameras->MainCameraActive(active);
}

}  // namespace UIManager
