/*
 * Ties a loaded prefab resource to a scene object and keeps the handles in a tree of parents and
 * children. The setters for position, rotation, scale, layer, tag and active state record the
 * wanted value; they act at once on an object that exists, and OnCreateInstance applies the record
 * to one built later. A handle is built only after its parent, so a load served too early waits
 * for the parent's completion or for a new place. Destroying a handle takes its child handles, its
 * scene object and its material copies with it.
 */
#include "assets/i_prefab.h"

#include <algorithm>

#include "assets/modle_effect_helper.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "foundation/utils/hierarchy.h"

void IPrefab::OnLoadComplete() {
    const auto up = parent();
    if (!up || up->Complete()) return OnCreateInstance();
    // The resource has let go of the handle; the parent builds it when it completes, or its next place does.
    servedWhileWaiting = true;
}

// Called after a move, when the parent that held up the build may be gone; a handle whose load is
// still running has nothing to build yet.
void IPrefab::BuildIfServed() {
    if (!servedWhileWaiting || Complete() || Destroyed()) return;
    const auto up = parent();
    if (!up || up->Complete()) OnCreateInstance();
}

// The scene object given by SetObjParent wins over the parent handle. A child name that is not
// found in the parent's object falls back to that object's root.
engine::Ref<engine::Transform> IPrefab::ChosenPlace() const {
    if (objParent) return &objParent->GetTransform();
    const auto up = parent();
    if (!up || !up->gameObject()) return nullptr;
    if (!m_ParentName.empty()) {
        if (const auto named = up->GetTransform(m_ParentName)) return named;
    }
    return &up->gameObject()->GetTransform();
}

void IPrefab::OnCreateInstance() {
    const auto self = Self();
    const auto& resource = GetResource();
    if (!resource || !resource->Loaded || Destroyed()) return;
    const auto up = parent();
    if (up && !up->Complete()) return;
    const engine::Ref<engine::Transform> place = ChosenPlace();

    if (m_RenderObject) {
        // Built before, under a parent that was not complete yet: the object stays and is hung where it belongs now.
        HangUnder(place);
    } else {
        const engine::Ref<engine::Object> asset =
            resource->Type == IResourceType::Empty ? nullptr : resource->resObject();
        const auto prefab = asset.As<engine::SceneObject>();
        if (!prefab) {
            // A resource of type Empty, or an asset that is no scene object, still gets a bare
            // object, so children and setters have something to act on.
            m_RenderObject = engine::SceneObject::Create(asset ? "New Object" : "empty");
            if (place) m_RenderObject->GetTransform().SetParent(place, engine::Keep::World);
        } else {
            m_RenderObject = engine::Instantiate(*prefab, m_Pos, m_Rotation, place);
        }
    }
    if (m_RenderObject) {
        selfTransform = &m_RenderObject->GetTransform();
        rectTransform = selfTransform.As<engine::RectTransform>();
        // Rewrites the pose from the record, since hanging an object with Keep::World preserves
        // its old world pose.
        ApplyPlacement();
        if (!m_strTag.empty()) m_RenderObject->SetTag(m_strTag);
        if (m_RenderObject->ActiveSelf() != m_bActive) m_RenderObject->SetActive(m_bActive);
    }
    UpdateLayer();
    // Must precede the loop, because a child's own build returns while its parent is not complete.
    createComplete = true;
    servedWhileWaiting = false;

    // A callback may take its child out of the list, so the index moves on only when the same
    // child still stands there. With A and B, if A leaves at index 0, B moves to 0 and is built
    // next.
    for (std::size_t i = 0; i < m_ListChild.size();) {
        const auto child = m_ListChild[i];
        // A child's create callback is the scripts': its error is logged here, and the later children and this
        // handle's own callback still come.
        engine::Log::Guarded([&] { child->OnCreateInstance(); });
        if (i < m_ListChild.size() && m_ListChild[i] == child) ++i;
    }
    CallCreateCallBack();
}

void IPrefab::HangUnder(const engine::Ref<engine::Transform>& place) {
    if (m_RenderObject && place) m_RenderObject->GetTransform().SetParent(place, engine::Keep::World);
}

// A rect transform below a parent takes m_Pos as its anchored position; one without a parent, or a
// plain transform, takes it as the local position.
void IPrefab::ApplyPlacement() {
    if (!m_RenderObject) return;
    engine::Transform& transform = m_RenderObject->GetTransform();
    if (rectTransform && transform.Parent()) {
        rectTransform->SetAnchoredPosition3D(m_Pos);
    } else {
        transform.SetLocalPosition(m_Pos);
    }
    transform.SetLocalScale(m_Scale);
    transform.SetLocalRotation(m_Rotation);
}

void IPrefab::SetPosition(engine::Vector3 position) {
    m_Pos = position;
    if (!m_RenderObject) return;
    if (rectTransform && m_RenderObject->GetTransform().Parent()) {
        rectTransform->SetAnchoredPosition3D(position);
    } else {
        m_RenderObject->GetTransform().SetLocalPosition(position);
    }
}

void IPrefab::SetRotation(engine::Quaternion rotation) {
    m_Rotation = rotation;
    if (m_RenderObject) m_RenderObject->GetTransform().SetLocalRotation(rotation);
}

void IPrefab::SetScale(engine::Vector3 scale) {
    m_Scale = scale;
    if (m_RenderObject) m_RenderObject->GetTransform().SetLocalScale(scale);
}

// The length of the vector does not matter: (3, 0, 4) has length 5 and is turned into (0.6, 0,
// 0.8) first.
void IPrefab::SetDirection(float x, float y, float z) {
    SetRotation(engine::Quaternion::LookRotation(engine::Normalized(engine::Vector3{x, y, z})));
}

// Climbs from the given handle to the root. SetParent relies on it to keep the tree free of rings:
// with A above B above C, hanging A below C climbs C, B, A and is refused.
bool IPrefab::IsSelfOrBelow(const std::shared_ptr<IPrefab>& handle) const {
    for (auto at = handle; at; at = at->parent()) {
        if (at.get() == this) return true;
    }
    return false;
}

void IPrefab::LeaveParent() {
    if (const auto up = parent()) std::erase(up->m_ListChild, Self());
    m_Parent.reset();
}

void IPrefab::SetParent(const std::shared_ptr<IPrefab>& newParent, const std::string& parentName) {
    // The old parent's list may hold the last owner of this handle, and leaving it would free the
    // handle in the middle of the call.
    const auto self = Self();
    const auto present = parent();
    if (newParent == present && parentName == m_ParentName) return;
    if (newParent && IsSelfOrBelow(newParent)) {
        return engine::Log::Error("A template handle cannot hang below itself: " + GetResourceName());
    }
    if (newParent != present) {
        LeaveParent();
        if (newParent) {
            m_Parent = newParent;
            newParent->m_ListChild.push_back(self);
        }
    }
    if (newParent) {
        m_ParentName = parentName;
        // The handle now hangs by its parent handle alone, so the object goes where that one says.
        objParent = nullptr;
        if (m_RenderObject) {
            // An unfinished parent may have no object to hang under, so this one is hidden where
            // it is; the parent's completion runs OnCreateInstance again, which hangs it and
            // restores m_bActive.
            const bool parentComplete = newParent->Complete();
            m_RenderObject->SetActive(m_bActive && parentComplete);
            if (parentComplete) HangUnder(ChosenPlace());
        }
    }
    ApplyPlacement();
    BuildIfServed();
}

void IPrefab::SetObjParent(const engine::Ref<engine::SceneObject>& newParent) {
    const auto self = Self();
    LeaveParent();
    objParent = newParent;
    if (m_RenderObject && newParent) HangUnder(&newParent->GetTransform());
    ApplyPlacement();
    BuildIfServed();
}

void IPrefab::SetActive(bool bActive) {
    if (bActive == m_bActive) return;
    m_bActive = bActive;
    if (m_RenderObject && m_RenderObject->ActiveSelf() != bActive) m_RenderObject->SetActive(bActive);
}

void IPrefab::SetActiveRecursively(bool active) {
    if (m_RenderObject) Utils::SetActiveRecursively(m_RenderObject, active);
}

namespace {

// Stops at a match, so objects of the same name below it are left alone while other branches are
// still searched; the starting object itself can match.
void SetNamedActive(engine::Transform& transform, const std::string& name, bool active) {
    if (transform.Owner().Name() == name) return transform.Owner().SetActive(active);
    for (engine::Transform* child : std::vector(transform.Children())) SetNamedActive(*child, name, active);
}

}  // namespace

void IPrefab::SetChildrenActive(const std::string& childname, bool childActive) {
    if (m_RenderObject) SetNamedActive(m_RenderObject->GetTransform(), childname, childActive);
}

void IPrefab::UpdateLayer() {
    if (m_Layer != kNoLayer && m_RenderObject) SetLayerRecursively(m_RenderObject, m_Layer);
}

void IPrefab::SetLayer(int nLayer) {
    if (nLayer == m_Layer) return;
    m_Layer = nLayer;
    UpdateLayer();
}

void IPrefab::SetLayerRecursively(const engine::Ref<engine::SceneObject>& o, int nLayer) {
    Utils::SetLayerRecursively(o, nLayer);
}

void IPrefab::SetWithParentLayer() {
    int taken;
    if (const auto up = parent()) {
        // The parent handle's recorded layer can be kNoLayer; UpdateLayer then leaves the object's
        // layers as they are.
        taken = up->m_Layer;
    } else if (objParent) {
        taken = objParent->Layer();
    } else {
        return;
    }
    if (taken == m_Layer) return;
    m_Layer = taken;
    UpdateLayer();
}

void IPrefab::SetTag(std::string tag) {
    m_strTag = std::move(tag);
    if (m_RenderObject && !m_strTag.empty()) m_RenderObject->SetTag(m_strTag);
}

// Gives none unless needUpdateMaterial is set and the helper has renderers. The copy is made once
// and kept; mat_inited also stops a second try when the first renderer was gone.
engine::Ref<engine::Material> IPrefab::material() {
    if (!needUpdateMaterial || !m_modleHelper || m_modleHelper->renderers.empty()) return nullptr;
    if (mat || !m_RenderObject || mat_inited) return mat;
    if (const auto& first = m_modleHelper->renderers.front()) mat = first->MaterialCopy();
    mat_inited = true;
    return mat;
}

const std::vector<engine::Ref<engine::Material>>& IPrefab::materials() {
    static const std::vector<engine::Ref<engine::Material>> none;
    if (!needUpdateMaterial || !m_modleHelper || m_modleHelper->renderers.empty()) return none;
    if (!mats.empty() || !m_RenderObject || mats_inited) return mats;
    for (const auto& renderer : m_modleHelper->renderers) {
        if (!renderer) continue;
        for (const auto& copy : renderer->MaterialCopies()) mats.push_back(copy);
    }
    mats_inited = true;
    return mats;
}

// Channels come as 0 to 255 and are divided down to 0 to 1: (255, 51, 0, 255) becomes (1, 0.2, 0,
// 1).
void IPrefab::SetColor(const std::string& key, float r, float g, float b, float a) {
    if (const auto found = material()) found->SetColor(key, engine::Color{r / 255, g / 255, b / 255, a / 255});
}

void IPrefab::SetColorWithChildren(const std::string& key, float r, float g, float b, float a) {
    for (const auto& each : materials()) {
        if (each) each->SetColor(key, engine::Color{r / 255, g / 255, b / 255, a / 255});
    }
}

void IPrefab::SetVectorWithChildren(const std::string& key, engine::Vector4 value) {
    for (const auto& each : materials()) {
        if (each) each->SetVector(key, value);
    }
}

// Prefers a helper already on the object; otherwise adds one that lists the renderers, inactive
// ones included. Without renderers none is added, and the colour setters then do nothing.
void IPrefab::CreateModleHelper() {
    if (m_modleHelper || !m_RenderObject) return;
    m_modleHelper = m_RenderObject->GetComponent<ModleEffectHelper>();
    if (m_modleHelper) return;
    const auto renderers = m_RenderObject->GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include);
    if (renderers.empty()) return;
    m_modleHelper = m_RenderObject->AddComponent<ModleEffectHelper>();
    m_modleHelper->renderers = renderers;
}

engine::Ref<engine::Component> IPrefab::GetComponent(const std::string& strComType) const {
    return m_RenderObject ? m_RenderObject->GetComponent(strComType) : nullptr;
}

engine::Ref<engine::Transform> IPrefab::GetTransform(const std::string& strTransName) const {
    return m_RenderObject ? Utils::FindChild(&m_RenderObject->GetTransform(), strTransName) : nullptr;
}

std::shared_ptr<IResourcePrefab> IPrefab::resource() const {
    return std::dynamic_pointer_cast<IResourcePrefab>(GetResource());
}

void IPrefab::DestroyGameObject() {
    m_modleHelper = nullptr;
    objParent = nullptr;
    m_Parent.reset();
    m_ParentName.clear();
    if (mat) engine::DestroyNow(mat);
    mat = nullptr;
    for (const auto& each : mats) {
        if (each) engine::DestroyNow(each);
    }
    mats.clear();
    if (m_RenderObject) engine::Destroy(m_RenderObject);
    m_RenderObject = nullptr;
    selfTransform = nullptr;
    rectTransform = nullptr;
}

void IPrefab::Destroy() {
    if (Destroyed()) return;
    const auto self = Self();
    // Moved out first, so that nothing the children do can change the list being walked; they go
    // before the object that theirs hang under.
    const auto children = std::move(m_ListChild);
    m_ListChild.clear();
    for (const auto& child : children) child->Destroy();
    DestroyGameObject();
    DestroyInstance();
}
