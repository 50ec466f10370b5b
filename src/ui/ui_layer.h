#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/i_resource.h"
#include "engine/core/ref.h"

namespace engine {
class Canvas;
class SceneObject;
}  // namespace engine
class IPrefab;
class UIRayCaster;

/// One root canvas of the UI root and the panels that it shows, sorted by the order that the scripts give. It numbers
/// their canvases so that a later panel, and everything a panel sorts with UIDepth, draws over the ones before.
///
/// The layer lists panels and never destroys them.
class UILayer : public std::enable_shared_from_this<UILayer> {
public:
    struct PrefabInfo {
        std::shared_ptr<IPrefab> prefab;
        /// The scripts' order key.
        int layerOrder = 0;
        /// The highest sorting order that the panel uses, its UIDepth content included.
        int canvasOrder = 0;
        /// Null until the panel's object exists.
        engine::Ref<UIRayCaster> rayCaster;
        /// Whether `canvasOrder` has been worked out since the entry was made.
        bool numbered = false;
    };

    /// Null unless the canvas is a root canvas.
    static std::shared_ptr<UILayer> CreateUILayer(const engine::Ref<engine::Canvas>& canvas);

    const engine::Ref<engine::SceneObject>& GetRoot() const { return parent; }
    /// Hangs the panel under the root and lists it; once its object exists, fits and numbers it, then calls back.
    void AddUI(const std::shared_ptr<IPrefab>& fab, int layerOrder, IResourceInstance::InstanceCallBack callBack);
    /// Lists the entry after the last one of a lower or equal order, and gives its index.
    int AddUI(const std::shared_ptr<PrefabInfo>& item);
    /// Takes out the panel's first entry; the others keep their orders until the next numbering.
    std::shared_ptr<PrefabInfo> RemoveUI(const std::shared_ptr<IPrefab>& fab);
    bool ContainsUI(const std::shared_ptr<IPrefab>& fab) const { return FindUI(fab) != -1; }
    /// The index of the panel's first entry, or -1.
    int FindUI(const std::shared_ptr<IPrefab>& fab) const;
    /// A hidden layer's objects go to engine layer 0, which the UI camera does not draw, and stop taking the pointer.
    void SetVisible(bool visible);

    /// Fits the panel to the layer, gives it its canvas and ray caster, and renumbers from its entry.
    void CreateUICallBack(const std::shared_ptr<IResourceInstance>& instance);
    static void InitCanvas(PrefabInfo& info, const std::string& layerName, bool visible);
    /// Numbers the entries from `index` on, starting above the nearest earlier entry that has been numbered.
    void UpdateOrder(int index);
    /// Gives the object's canvas the next order, 2 above `order`, and raises `order` to what its UIDepth content uses.
    static void UpdateCanvasOrder(const engine::Ref<engine::SceneObject>& object, int& order);
    /// Makes room for the UIDepth content of a child panel inside the panel at `index`.
    void UpdateUIChildOrder(int index, const std::shared_ptr<IPrefab>& child);

    const std::vector<std::shared_ptr<PrefabInfo>>& Entries() const { return listUIInfo; }

    std::string layerName;
    engine::Ref<engine::SceneObject> parent;
    bool visible = true;
    int objectShowLayer = 0;

private:
    /// The order that numbering from `index` starts above.
    int OrderBefore(int index) const;
    void NumberFrom(int index, int order);

    std::vector<std::shared_ptr<PrefabInfo>> listUIInfo;
};
