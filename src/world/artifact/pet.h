#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/config_mng.h"
#include "engine/core/callback.h"
#include "engine/math/vector.h"
#include "world/actor.h"

class ObjMoveByPath;
class SmartActorAnimFSM;
struct ArtifactRef;

namespace engine {
class PathAnimator;
}

/// The model of an artifact shown as a companion: at the idle-stage main player's camp, flying along a path, and in
/// the UI's model view. The star picks one of the artifact row's three models and placements. A pet is an actor that
/// only idles and moves, and it is never in a stage's registry.
class Pet : public Actor {
public:
    using Created = engine::Callback<void(const engine::Ref<Pet>&)>;

    /// The empty object "Dummy Pet" on the "Pet" layer, at the origin, for the artifact `id`.
    static engine::Ref<Pet> CreateDummy(std::int32_t id);

    void UpdateStar(std::int32_t star) { Star = star; }
    /// Forgets the cached row.
    void UpdateId(std::int32_t id, std::int32_t star);

    /// The cached row, looked up on first use; without one it logs an error on every read.
    ConfigMng::RowPtr<ArtifactRef> Config();
    /// 1, 2 or 3 by the star.
    int StarStage() const;
    /// "ActorBone/" and the stage's model; empty without a row.
    std::string AssertName();
    bool HasPath();
    /// "ObjectPath/" and the row's route; empty without a row.
    std::string PathName();
    engine::Vector3 PreviewPosition();
    engine::Vector3 PreviewRotation();
    engine::Vector3 BattlePreviewPosition();
    engine::Vector3 BattlePreviewRotation();
    /// 1 without a row.
    float ModelScale();

    /// Loads the stage's model and puts it under the pet; `callback` gets the pet once it stands. A second call lets go
    /// of the earlier load, so that it builds nothing.
    void CreatePet(Created callback);
    void Move();
    void Idle();
    /// Shows or hides the pet, and the model that carries the path mover.
    void isShow(bool show);
    /// With a path: flies along it (true) or stands still (false).
    void AnimPet(bool move);
    /// Puts the flight path under the main player; `action` runs once the path stands.
    void AttachPath(engine::Action action);

    /// The model's machine, the actor's own seen as a fighting actor's; null before the model stands.
    SmartActorAnimFSM* PetAnimFSM() const;

    void Init() override;
    /// The "Unlit/Transparent Cutout Characters_H" shader on the skinned meshes, and render queue 3000 on every
    /// material of the pet.
    void ChangeShader();

    std::int32_t Petid = 0;
    std::int32_t Star = 0;
    engine::Ref<ObjMoveByPath> petMove;
    engine::Ref<engine::SceneObject> petPath;
    engine::Ref<engine::SceneObject> AssertObj;
    std::int32_t Stage1 = 1;
    std::int32_t Stage2 = 6;
    std::int32_t Stage3 = 10;
    ConfigMng::RowPtr<ArtifactRef> config;

protected:
    void OnDestroy() override;

private:
    void OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded, const Created& callback);
};

/// Loads a path template once and moves a target along the path with the template's path animator. The path stands
/// under a parent and moves with it, and it goes when the mover does.
class ObjMoveByPath : public engine::Behaviour {
public:
    using Loaded = engine::Callback<void(const engine::Ref<engine::SceneObject>&)>;

    /// Loads `path` from the built-in resources and puts an instance under `parent`; `result` gets it. A template
    /// without a path animator is an error and builds nothing. Once a template has loaded, later calls do nothing.
    void LoadPath(const std::string& path, engine::Ref<engine::Transform> target, engine::Ref<engine::Transform> parent,
                  Loaded result);
    /// Nothing without a path instance.
    void BeginPlay();
    void Stop();

    engine::Ref<engine::PathAnimator> anim;
    engine::Ref<engine::PathAnimator> animPrefab;
    std::shared_ptr<AssetMng::AssetResRef> assetRef;
    engine::Ref<engine::Transform> target;

protected:
    void OnDestroy() override;
};
