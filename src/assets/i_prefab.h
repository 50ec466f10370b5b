#pragma once

#include <climits>
#include <string>
#include <vector>

#include "assets/i_resource.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {
class Component;
class Material;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine
class ModleEffectHelper;
class IResourcePrefab;

/// A handle on a template: the one scene object that is built from it once its package has loaded, and built only
/// once its parent handle is complete.
///
/// Placement, parent, activity, layer and tag can be set before that; they are stored and applied when it is built.
class IPrefab final : public IResourceInstance {
public:
    static constexpr int kNoLayer = INT_MAX;

    /// Builds the object, unless it waits for its parent handle.
    void OnLoadComplete() override;
    void OnCreateInstance();

    /// Destroys the child handles first, then the object and the material copies.
    void Destroy() override;
    /// Removes the object and the material copies, and leaves the handle alive.
    void DestroyGameObject();

    void SetPosition(float x, float y, float z) { SetPosition(engine::Vector3{x, y, z}); }
    void SetPosition(engine::Vector3 position);
    /// Euler angles in degrees.
    void SetRotation(float x, float y, float z) { SetRotation(engine::Quaternion::Euler(x, y, z)); }
    void SetRotation(float x, float y, float z, float w) { SetRotation(engine::Quaternion{x, y, z, w}); }
    void SetRotation(engine::Quaternion rotation);
    void SetScale(float x, float y, float z) { SetScale(engine::Vector3{x, y, z}); }
    void SetScale(engine::Vector3 scale);
    /// Looks along the direction, world up as up.
    void SetDirection(float x, float y, float z);
    engine::Vector3 GetPosition() const { return m_Pos; }
    engine::Quaternion GetRotation() const { return m_Rotation; }
    engine::Vector3 GetScale() const { return m_Scale; }

    /// Hangs under the parent's object, or under its child of that name. A handle cannot hang below itself.
    void SetParent(const std::shared_ptr<IPrefab>& parent, const std::string& parentName);
    void SetObjParent(const engine::Ref<engine::SceneObject>& parent);

    void SetActive(bool bActive);
    void SetActiveRecursively(bool active);
    /// The objects of that name in the tree get the state; the walk does not go below them.
    void SetChildrenActive(const std::string& childname, bool childActive);

    void SetLayer(int nLayer);
    static void SetLayerRecursively(const engine::Ref<engine::SceneObject>& o, int nLayer);
    void SetWithParentLayer();

    /// Components 0 to 255, on the first material copy.
    void SetColor(const std::string& key, float r, float g, float b, float a);
    void SetColorWithChildren(const std::string& key, float r, float g, float b, float a);
    void SetVectorWithChildren(const std::string& key, engine::Vector4 value);
    void CreateModleHelper();

    engine::Ref<engine::Component> GetComponent(const std::string& strComType) const;
    engine::Ref<engine::Transform> GetTransform(const std::string& strTransName) const;
    /// The object's `UIComponent` and `UIAnimation` (or a kind of either), found by class name since the UI lies above.
    engine::Ref<engine::Component> GetUIComponent() const { return GetComponent("UIComponent"); }
    engine::Ref<engine::Component> GetUIAnimation() const { return GetComponent("UIAnimation"); }

    const std::string& tag() const { return m_strTag; }
    void SetTag(std::string tag);

    const engine::Ref<engine::SceneObject>& gameObject() const { return m_RenderObject; }
    int layer() const { return m_Layer; }
    std::shared_ptr<IPrefab> parent() const { return m_Parent.lock(); }
    const std::string& parentname() const { return m_ParentName; }
    const std::vector<std::shared_ptr<IPrefab>>& children() const { return m_ListChild; }
    /// None unless `needUpdateMaterial` is set and the model helper has a renderer; fetched once.
    engine::Ref<engine::Material> material();
    const std::vector<engine::Ref<engine::Material>>& materials();
    /// None for a handle on the empty resource.
    std::shared_ptr<IResourcePrefab> resource() const;

    bool needUpdateMaterial = false;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Transform> selfTransform;
    /// The UI manager's bookkeeping.
    std::string oldLayerName;

private:
    std::shared_ptr<IPrefab> Self() { return std::static_pointer_cast<IPrefab>(shared_from_this()); }
    void LeaveParent();
    void ApplyPlacement();
    void UpdateLayer();
    void HangUnder(const engine::Ref<engine::Transform>& place);
    engine::Ref<engine::Transform> ChosenPlace() const;
    bool IsSelfOrBelow(const std::shared_ptr<IPrefab>& handle) const;
    /// Builds a handle that its resource served while its parent handle was not complete, once its place allows it.
    void BuildIfServed();

    bool m_bActive = true;
    int m_Layer = kNoLayer;
    std::vector<std::shared_ptr<IPrefab>> m_ListChild;
    engine::Ref<ModleEffectHelper> m_modleHelper;
    std::weak_ptr<IPrefab> m_Parent;
    std::string m_ParentName;
    engine::Vector3 m_Pos;
    engine::Ref<engine::SceneObject> m_RenderObject;
    engine::Quaternion m_Rotation = engine::Quaternion::identity;
    engine::Vector3 m_Scale{1, 1, 1};
    std::string m_strTag;
    engine::Ref<engine::Material> mat;
    bool mat_inited = false;
    std::vector<engine::Ref<engine::Material>> mats;
    bool mats_inited = false;
    engine::Ref<engine::SceneObject> objParent;
    /// Served by the resource, but not built, since its parent handle was not complete.
    bool servedWhileWaiting = false;
};
