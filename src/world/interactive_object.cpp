/*
 * Provides what scene objects share: components looked up at Init, hiding, a trigger box for touch
 * or overlap, standing slots around the object, and removal. Slots are made on demand and hang
 * under the object, so they move with it. Removal starts at the component: DestroySelf destroys
 * it, and OnDestroy then leaves the stage and destroys the owning scene object.
 */
#include "world/interactive_object.h"

#include <fmt/format.h>

#include "behaviour/head/head_text_ctrl.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/stage/game_stage.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/renderer_ctrl.h"
#include "presentation/render/renderer_materials.h"

MIREL_REGISTER(InteractiveObject);

namespace {

/// The first box collider on the object or its active descendants; with `selfToo`, then one on the object itself
/// (inactive ones included); else a new one on the object.
engine::Ref<engine::BoxCollider> FindOrAddBox(InteractiveObject& object, bool selfToo) {
    if (engine::Ref<engine::BoxCollider> box = object.GetComponentInChildren<engine::BoxCollider>()) return box;
    if (selfToo) {
        // The child search passes over inactive objects, so this finds the box of a hidden object
        // instead of adding a second one.
        if (engine::Ref<engine::BoxCollider> box = object.GetComponent<engine::BoxCollider>()) return box;
    }
    return object.Owner().AddComponent<engine::BoxCollider>();
}

void SetBox(engine::BoxCollider& box, bool active, engine::Vector3 center, engine::Vector3 size) {
    box.SetCenter(center);
    box.SetSize(size);
    // As a trigger the box reports overlaps without blocking movement.
    box.SetTrigger(true);
    box.SetEnabled(active);
}

}  // namespace

// Position slots.

engine::Vector2 PostionSlot::CellOf(int n) {
    if (n <= 0) return {0, 0};
    // b runs through 1, 3, 5 until b columns by (b + 1) / 2 rows hold more than n cells: 1, 6, 15.
    // So n = 4 stops at b = 3, and n = 6 goes on to b = 5.
    int b = 1;
    while (n >= b * (b + 1) / 2) b += 2;
    const int k = (b - 1) / 2;
    int counted = 0;
    for (int x = -k; x <= k; ++x) {
        // Counts column by column from the left, with z going from 0 down to -k. For n = 4 and k =
        // 1 the order is (-1, 0), (-1, -1), (0, 0), (0, -1), and the last is the result.
        for (int z = 0; z >= -k; --z) {
            if (++counted == n) return {static_cast<float>(x), static_cast<float>(z)};
        }
    }
    // A ring of b holds (2k + 1)(k + 1) cells, always at least n.
    return {0, 0};
}

PostionSlot::PostionSlot(InteractiveObject& owner) : parents(&owner) {
    // The slot is built before AddPositionSlot stores it, so the current size is the index it will
    // have: the first slot gets 0.
    index_ = static_cast<int>(owner.positionSlots().size());
    if (!parents) return;
    obj = engine::SceneObject::Create();
    obj->GetTransform().SetParent(&owner.GetTransform());
    coordinate = CellOf(index_);
    // The cell's y becomes the local z, with one unit between neighbouring cells.
    obj->GetTransform().SetLocalPosition({coordinate.x, 0, coordinate.y});
    obj->SetName(fmt::format("Player Slot : {}_{}:{}", index_, coordinate.x, coordinate.y));
}

engine::Vector3 PostionSlot::position() const {
    return obj->GetTransform().Position();
}

// The object.

InteractiveObject::InteractiveObject() = default;

void InteractiveObject::IsHide(bool value) {
    if (value == isHide) return;
    isHide = value;
    OnUpdateHide(value);
}

engine::Transform& InteractiveObject::GetReceivePoint() {
    if (!receivePoint) {
        engine::Ref<engine::SceneObject> point = engine::SceneObject::Create("receivePoint");
        engine::Transform& transform = point->GetTransform();
        transform.SetParent(&GetTransform());
        // Set after parenting, so that the point sits exactly on the object's origin whatever
        // parenting did to its local pose.
        transform.SetLocalRotation(engine::Quaternion::identity);
        transform.SetLocalPosition(engine::Vector3::zero);
        transform.SetLocalScale(engine::Vector3::one);
        receivePoint = &transform;
    }
    return *receivePoint;
}

void InteractiveObject::Init() {
    // Inactive children are searched too, so that a hidden model's parts are found. Each of the
    // three fields stays null if the object has no such component.
    rendererCtrl = GetComponentInChildren<RendererCtrl>(engine::Inactive::Include);
    if (rendererCtrl) rendererCtrl->Init();
    fxCtrl = GetComponentInChildren<FXCtrl>(engine::Inactive::Include);
    headTextCtrl = GetComponent<HeadTextCtrl>();
}

void InteractiveObject::DestroySelf() {
    engine::Destroy(this);
}

void InteractiveObject::DelayToDestroy(float seconds) {
    // Bound to this object through Action::While, since it may be destroyed by another route
    // before the time is up.
    CallLater("DestroySelf", seconds, engine::Action::While(this, [this] { DestroySelf(); }));
}

void InteractiveObject::OnUpdateHide(bool hide) {
    Owner().SetActive(!hide);
}

void InteractiveObject::CopyFromDummy(InteractiveObject& dummy) {
    engine::Transform& own = Owner().GetTransform();
    const engine::Transform& theirs = dummy.Owner().GetTransform();
    // The parent comes first, because the local position and rotation copied next are relative to
    // it. The scale is not copied.
    own.SetParent(theirs.Parent(), engine::Keep::Local);
    own.SetLocalPosition(theirs.LocalPosition());
    own.SetLocalRotation(theirs.LocalRotation());
}

void InteractiveObject::RefreshShader(engine::SceneObject& newGO) {
    RendererMaterials::RefreshShaders(&newGO);
}

int InteractiveObject::AddPositionSlot() {
    positionSlots_.push_back(std::make_shared<PostionSlot>(*this));
    return static_cast<int>(positionSlots_.size()) - 1;
}

std::shared_ptr<PostionSlot> InteractiveObject::GetIdleSlot() {
    for (const std::shared_ptr<PostionSlot>& slot : positionSlots_) {
        // The slot is not marked as taken here: until the caller sets occupyObj, the next call
        // returns the same one.
        if (!slot->occupyObj) return slot;
    }
    return positionSlots_[AddPositionSlot()];
}

void InteractiveObject::ActiveBoxCollider(bool active, float radius) {
    // The radius is used as the full width: 2 gives a box 2 wide, not 4. The centre at half the
    // height puts the bottom of the box at the object's origin.
    SetBox(*FindOrAddBox(*this, true), active, {0, height / 2, 0}, {radius, height, radius});
}

void InteractiveObject::ActiveBoxCollider(bool active, engine::Vector3 scale) {
    SetBox(*FindOrAddBox(*this, true), active, {0, height / 2, 0}, scale);
}

void InteractiveObject::ActiveBoxCollider(float scale, bool active) {
    // The width grows with the scale, the height does not: scale 2 gives 5 by height by 5.
    SetBox(*FindOrAddBox(*this, false), active, {0, height / 2, 0}, {2.5f * scale, height, 2.5f * scale});
}

void InteractiveObject::ActiveBoxColliderByBound(bool active) {
    // A skinned mesh is preferred, so that another renderer on the model does not set the size
    // while there is one.
    engine::Ref<engine::Renderer> renderer = GetComponentInChildren<engine::SkinnedMeshRenderer>();
    if (!renderer) renderer = GetComponentInChildren<engine::Renderer>();
    engine::Ref<engine::BoxCollider> box = FindOrAddBox(*this, false);
    if (!renderer) {
        SetBox(*box, active, {0, height / 2, 0}, {2.5f, height, 2.5f});
        return;
    }
    const engine::Bounds bounds = renderer->WorldBounds();
    // Extents are half sizes, so they are doubled to get full edges.
    SetBox(*box, active, bounds.center, bounds.extents * 2.0f);
}

void InteractiveObject::OnDestroy() {
    // The stage lets go of the object first, while it is still whole; the scene object itself goes
    // last.
    if (gameStage) gameStage->RemoveObject(*this);
    gameStage = nullptr;
    FSMBase::OnDestroy();
    engine::Destroy(&Owner());
}
