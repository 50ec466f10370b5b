#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/callback.h"
#include "engine/math/vector.h"
#include "world/smart_actor.h"

class CommandMng;
class MainPlayerInfo;
class MainPlayerMng;

/// What the two model-less main players share: the main-line battle player and the idle-stage player. Neither loads a
/// model; each is the point that the camera follows and the mercenaries gather round, steered by its own command queue
/// and state machine, and each sends the main player manager's batched move reports every 0.2 s. Both walk to the
/// destination that their stage mode received, and face the next point of the scene's route when they stand.
class MainPlayerAnchor : public SmartActor {
public:
    /// The record as the main player's, or null.
    MainPlayerInfo* actorInfo() const;
    using SmartActor::actorInfo;

    CommandMng& Commands() const { return *commandMng; }
    /// Stops the current move and cancels every queued command.
    void StopForCheckMsg();
    /// About the own mercenaries of the scene: false when there are none; else whether all (`allOper`) or at least
    /// one of them is awake and alive.
    static bool GetAllState(bool allOper);
    /// Turns at once toward the facing point and keeps that direction for every stop.
    void InitDirOper();
    /// Places the actor at its record's position on the ground, turned toward the facing point.
    void PlaceAtServerPos();
    /// The facing point at the record's position: the point of the scene's route after the one that the record
    /// stands on (within 0.1); past the last one, `afterLast`. Zero without a scene row or a matching point.
    engine::Vector3 FacingPoint(engine::Vector2 afterLast) const;
    virtual engine::Vector3 GetInitDir() const = 0;
    /// The ground below a point: a vertical cast from 1000 above to 1000 below, or the point itself.
    static engine::Vector3 Grounded(engine::Vector3 point);

    void Init() override;

    std::shared_ptr<CommandMng> commandMng;
    std::shared_ptr<MainPlayerMng> mainPlayerMng;
    float lastTickTime = 0;
    float tickBetween = 0.2f;

protected:
    /// A scene object with the tag and layer "Player", the component, a main-player move machine, the record and the
    /// speed 15; not placed.
    template <class T>
    static engine::Ref<T> CreateAnchor(const std::string& name, const std::shared_ptr<MainPlayerInfo>& info);

    void OnCreate() override;
    /// The commands, the machine, and the move reports every `tickBetween`; kinds add their own after it.
    void FrameStep() override;

    /// Whether a walk may start now: all mercenaries ready, nothing queued, no placeholder, a stage and a scene
    /// manager.
    bool CanWalk() const;
    /// Pushes a walk to `dest` with the arrival `arrived`, unless it lies less than 1 unit away horizontally. Gives
    /// whether it pushed.
    bool WalkTo(engine::Vector3 dest, engine::Action arrived);
    /// Every own mercenary, or only the living, back to its formation point.
    static void ReturnSquad(bool onlyAlive);
    /// The scene id of the current stage, 0 without one.
    static int StageSceneID();

private:
    void SetUpAnchor(const std::shared_ptr<MainPlayerInfo>& info);
};

template <class T>
engine::Ref<T> MainPlayerAnchor::CreateAnchor(const std::string& name, const std::shared_ptr<MainPlayerInfo>& info) {
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(name);
    object->SetTag("Player");
    engine::Ref<T> anchor = object->AddComponent<T>();
    anchor->SetUpAnchor(info);
    return anchor;
}
