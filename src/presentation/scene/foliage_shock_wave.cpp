/*
 * Puts a sphere on a character so that plants can notice it passing. `AddTo` builds the child
 * object and sets lower values than the class defaults, and `OnCreate` supplies a collider if none
 * was assigned. The per-frame work only answers the Space key.
 */
#include "presentation/scene/foliage_shock_wave.h"

#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/device/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/kinematic_body.h"
#include "engine/tween/transform_tweens.h"

using engine::Ref;

MIREL_REGISTER(FoliageShockWave);

void FoliageShockWave::Describe(engine::Fields<FoliageShockWave>& fields) {
    fields.Add("ShockPower", &FoliageShockWave::ShockPower)
        .Add("ShockRadius", &FoliageShockWave::ShockRadius)
        .Add("ShockSpeed", &FoliageShockWave::ShockSpeed)
        .Add("PushCollider", &FoliageShockWave::PushCollider)
        .Add("ShockCount", &FoliageShockWave::ShockCount)
        .Add("ShockDelay", &FoliageShockWave::ShockDelay);
}

Ref<FoliageShockWave> FoliageShockWave::AddTo(engine::SceneObject& character) {
    const Ref<engine::SceneObject> object = engine::SceneObject::Create("ShokWaveObj");
    object->GetTransform().SetParent(&character.GetTransform(), engine::Keep::Local);
    const Ref<FoliageShockWave> wave = object->AddComponent<FoliageShockWave>();
    // Plants use this both as the force of a push and as the rate of its timer, so 1 plays a push
    // in real time and the default 5 plays it five times as fast.
    wave->ShockSpeed = 1;
    wave->ShockPower = 1;
    wave->ShockDelay = 1;
    object->AddComponent<engine::KinematicBody>();
    return wave;
}

void FoliageShockWave::OnCreate() {
    if (!PushCollider) PushCollider = Owner().AddComponent<engine::SphereCollider>();
}

void FoliageShockWave::OnUpdate() {
    if (engine::Input::GetKeyUp(engine::Key::Space)) {
        engine::Tweens::PunchScale(GetTransform(), {5, 5, 5}, 1.5f);
    }
}
