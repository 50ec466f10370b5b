#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "assets/asset_mng.h"
#include "config/enums.h"
#include "engine/core/callback.h"
#include "engine/math/vector.h"
#include "foundation/fsm/fsm_base.h"

namespace engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

class FXCtrl;
class GameStage;
class HeadTextCtrl;
class InteractiveObject;
class RendererCtrl;
struct StageSector;

/// One cell of the small grid of places around an object, with a marker child at that cell. Slot n lies on the n-th
/// cell of a walk over rings of growing size, so the first slots crowd close to the owner (and cells repeat).
class PostionSlot {
public:
    /// Takes the owner's slot count as its index and makes its marker; an owner whose scene object is gone gets none.
    explicit PostionSlot(InteractiveObject& owner);

    int index() const { return index_; }
    /// The marker's world position; asking a slot without a marker throws.
    engine::Vector3 position() const;

    /// The cell: whole-unit x and z offsets from the owner's origin.
    engine::Vector2 coordinate;
    engine::Ref<engine::SceneObject> obj;
    /// Nothing in the client assigns it; a caller that hands out slots sets and clears it.
    engine::Ref<engine::SceneObject> occupyObj;
    engine::Ref<InteractiveObject> parents;

    /// The cell of slot `n`.
    static engine::Vector2 CellOf(int n);

private:
    int index_ = 0;
};

/// The base of everything that the game places in a scene and keeps in the current stage's registry, keyed by its
/// kind and its server id: players, monsters, mercenaries, pets, traps, scene items and preview models.
///
/// A kind's factory makes a placeholder (`isDummy`), registers it at once and loads the model into it later; the
/// placeholder then becomes the finished object in place. Destroying the component removes the object from its stage
/// and destroys its scene object.
class InteractiveObject : public FSMBase {
public:
    InteractiveObject();

    virtual std::uint64_t id() const { return id_; }
    virtual void id(std::uint64_t value) { id_ = value; }

    bool IsHide() const { return isHide; }
    /// Calls OnUpdateHide only on a change.
    void IsHide(bool value);

    bool inited() const { return inited_; }
    void inited(bool value) { inited_ = value; }
    bool isDummy() const { return isDummy_; }
    void isDummy(bool value) { isDummy_ = value; }
    bool isDownloading() const { return isDownloading_; }
    void isDownloading(bool value) { isDownloading_ = value; }
    bool IsShowing() const { return isShowing; }

    float Height() const { return height; }
    float BeAttackRadius() const { return beAttackRadius; }
    void BeAttackRadius(float value) { beAttackRadius = value; }
    float NameHeight() const { return nameHeight; }
    void NameHeight(float value) { nameHeight = value; }
    float ScaleBuffValue() const { return scaleBuffValue; }
    void ScaleBuffValue(float value) { scaleBuffValue = value; }
    const std::vector<std::shared_ptr<PostionSlot>>& positionSlots() const { return positionSlots_; }

    /// The "receivePoint" child at the object's origin that projectiles and effects aim at; made on first use.
    virtual engine::Transform& GetReceivePoint();
    /// Finds the renderer controller (inactive ones too) and the effect controller below, and the head widgets on the
    /// object itself. Kinds extend it.
    virtual void Init();
    /// Kinds subscribe to their data model's events here, and unsubscribe in UnRegist.
    virtual void Regist() {}
    virtual void UnRegist() {}
    /// Destroys this component, and with it the scene object and the registry entry.
    virtual void DestroySelf();
    /// Activates the scene object when shown, deactivates it when hidden.
    virtual void OnUpdateHide(bool hide);
    /// Takes over the placeholder's parent, local position and local rotation.
    virtual void CopyFromDummy(InteractiveObject& dummy);
    virtual void InteractionSound() {}
    virtual void DeadSound() {}

    /// Runs DestroySelf (a kind's override included) after that many game seconds, as the timed call "DestroySelf".
    void DelayToDestroy(float seconds);

    /// Kept for the content; it has no effect.
    void AddBlockCollider(float /*x*/, float /*y*/, float /*z*/) {}
    /// Gives every shared material below `newGO` the shader that is found under its own shader's name again.
    static void RefreshShader(engine::SceneObject& newGO);

    /// Appends a slot and gives its index.
    int AddPositionSlot();
    /// The first slot without an occupant; adds one when there is none.
    std::shared_ptr<PostionSlot> GetIdleSlot();

    // The trigger box of the object: the first box on the object or its active children (the flag-first overloads then
    // look on the object itself), else a new one on the object. Each sets it a trigger and enables it with `active`.
    /// Centre (0, height / 2, 0), size (radius, height, radius).
    void ActiveBoxCollider(bool active, float radius);
    /// Centre (0, height / 2, 0), size `scale`.
    void ActiveBoxCollider(bool active, engine::Vector3 scale);
    /// Centre (0, height / 2, 0), size (2.5 scale, height, 2.5 scale).
    void ActiveBoxCollider(float scale, bool active);
    /// The world bounds of the first skinned mesh below, else of the first renderer; without any, a 2.5-wide box.
    void ActiveBoxColliderByBound(bool active);

    /// The old sector and the new one; the stage raises it.
    engine::Callback<void(const std::shared_ptr<StageSector>&, const std::shared_ptr<StageSector>&)> onSectorChanged;

    ObjectType typeID = ObjectType::Unknown;
    /// Set by the registry that holds the object.
    engine::Ref<GameStage> gameStage;
    /// Kept by the stage. It outlives the stage's grid, so an object that the grid forgot still holds a valid sector.
    std::shared_ptr<StageSector> curSector;
    engine::Ref<RendererCtrl> rendererCtrl;
    engine::Ref<FXCtrl> fxCtrl;
    /// For touch picking; the pickable kinds set it in Init.
    engine::Ref<engine::Collider> mouseCollider;
    engine::Ref<HeadTextCtrl> headTextCtrl;
    /// Keeps the loaded model's asset alive.
    std::shared_ptr<AssetMng::AssetResRef> assetRef;
    std::int32_t cullDistance = 15;
    float height = 5;
    float beAttackRadius = 0;
    float nameHeight = 3;
    float scaleBuffValue = 1;
    engine::Ref<engine::Transform> receivePoint;

protected:
    void OnDestroy() override;

    bool isHide = false;
    bool isShowing = false;

private:
    std::uint64_t id_ = 0;
    bool inited_ = false;
    bool isDummy_ = false;
    bool isCache_ = false;
    bool isDownloading_ = false;
    std::vector<std::shared_ptr<PostionSlot>> positionSlots_;
};
