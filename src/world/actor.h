#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/math/vector.h"
#include "world/interactive_object.h"

namespace fsm {
class State;
}

class ActorAnimFSM;
class ActorInfo;
class ActorMoveFSM;
class ActorRendererCtrl;

/// A world object with a data model, a movement machine and an animation machine, bound together: move, turn and stop
/// requests go to the movement machine; its start, stop and position events become animation changes and registry
/// updates; the move clip keeps pace with the real speed; and the actor follows the server's hidden flag.
class Actor : public InteractiveObject {
public:
    enum class EventType { NORMAL = 1001 };

    static constexpr float MOVE_SPEED_BASE = 1.0f;

    // The shared steps of the kinds' creation. A kind's factory calls CreatePlaceholder and places the result; its
    // model load calls AttachModel, adds its own machines to the instance, then FinishModel and Init, and last
    // OnHideUpdate, since the server may have hidden the object while it was a placeholder, before Init subscribed to
    // the flag. Its destruction hook calls TearDownModel.

    /// A scene object named `name`, tagged, on `layer` with its children, holding a T and a movement machine, with
    /// the info installed, `isDummy` set, the real speed and the move events subscribed.
    template <class T>
    static engine::Ref<T> CreatePlaceholder(const std::string& name, const std::string& tag, const std::string& layer,
                                            std::shared_ptr<ActorInfo> info, float speed) {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(name);
        engine::Ref<T> actor = object->AddComponent<T>();
        actor->SetUpPlaceholder(tag, layer, std::move(info), speed);
        return actor;
    }
    /// Faces the record's direction, places the object from the server coordinates at `height` (0 is the ground) and
    /// registers it with the current stage.
    void PlacePlaceholder(float height);
    /// Renames the object and puts an instance of the model under it, named after the template, at zero local
    /// position and rotation.
    engine::Ref<engine::SceneObject> AttachModel(const engine::SceneObject& model, const std::string& newName);
    /// Restarts the instance (so its new components wake up), clears `isDummy` and makes it the animation root.
    void FinishModel(engine::SceneObject& instance);
    /// Lets go of the model handle and destroys the renderer, animation, head-widget and effect components.
    void TearDownModel();

    // Queries.
    ActorInfo* actorInfo() const { return actorInfo_.get(); }
    const std::shared_ptr<ActorInfo>& ActorInfoPtr() const { return actorInfo_; }
    /// A non-null info also gives the object its id.
    void actorInfo(std::shared_ptr<ActorInfo> info);
    std::int32_t Camp() const;
    /// 0 without an info.
    std::uint64_t Id() const;
    std::int32_t Prof() const;
    float ColliderRadius() const;
    bool isDead() const { return isDead_; }
    void SetIsDead(bool value) { isDead_ = value; }
    const engine::Ref<ActorAnimFSM>& GetAnimFSM() const { return animFSM; }
    const engine::Ref<ActorMoveFSM>& GetMoveFSM() const { return moveFSM; }
    /// The renderer controller when it is an actor's one, else null.
    ActorRendererCtrl* GetActorRendererCtrl() const;
    float GetMoveSpeed() const { return curMoveSpeed; }
    /// The movement machine's speed, 0 without one.
    float CurRealSpeed() const;
    /// Also sets the move clip's playback speed.
    void CurRealSpeed(float value);
    bool IsMoving() const;
    bool isPathMoving() const;
    bool isMovingTowards() const;
    /// True without a movement machine.
    bool isMoveLocked() const;
    /// The bone "hitPoint", "hitpoint" or "HitPoint", else the actor's own transform (searched again next time).
    engine::Transform& HitPoint();
    /// Whether the two actors' sectors lie within `range` rows and columns.
    bool CaculateSetorRange(const Actor* target, int range) const;
    /// The move clip's playback speed at a real speed: speed / (AnimationMoveSpeedBase × ModelScale), 1 when that base
    /// is 0. Every kind uses it.
    float MovePlaybackSpeed(float realSpeed) const;

    // Commands, forwarded to the movement machine.
    virtual void RegistMoveEvent(bool regist);
    virtual void OnRealSpeedUpdate() {}
    virtual void PositionChange();
    /// Shows or hides the model, its bone effects, head widgets and touch collider.
    virtual void Show(bool show);
    virtual void MoveStart();
    virtual void MoveEnd();
    virtual void StopMovingTo();
    virtual void MoveTo(engine::Vector3 pos, float maxDistance, bool noStop);
    virtual void ChangeTarget() {}
    virtual void MoveTo(const std::vector<engine::Vector3>& path, float rotY, bool faceWhenStop);
    virtual void MoveTowards(engine::Vector3 dir);
    /// Shows the text in the head bubble for `time` seconds, adding head widgets when there are none.
    virtual void BubbleTalk(const std::string& text, float time);
    void FaceTo(float angle);
    void FaceTo(engine::Vector3 dir);
    void FaceToNoLerp(float angle);
    /// A zero direction is ignored.
    void FaceToNoLerp(engine::Vector3 dir);

    void Init() override;
    void Regist() override;
    void UnRegist() override;
    /// Follows the record's hidden flag: shown again, the actor stands at the server position; hidden while dead, it
    /// is destroyed.
    void OnHideUpdate();

    engine::Ref<ActorAnimFSM> animFSM;
    engine::Ref<ActorMoveFSM> moveFSM;
    float radius = 1;
    engine::Ref<engine::Transform> hitPoint;
    /// The loaded model's root; lasting buff effects hang on it.
    engine::Ref<engine::Transform> animationRoot;
    float curMoveSpeed = 6;
    fsm::State* normal = nullptr;
    EventType curEventType = EventType::NORMAL;

protected:
    void InitStateMachine() override;
    void OnCreate() override;
    void OnDestroy() override;

    /// The body of CreatePlaceholder.
    void SetUpPlaceholder(const std::string& tag, const std::string& layer, std::shared_ptr<ActorInfo> info,
                          float speed);

    std::shared_ptr<ActorInfo> actorInfo_;
    bool isDead_ = false;
};
