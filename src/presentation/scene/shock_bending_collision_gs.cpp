/*
 * Bends a plant when a pusher enters its trigger and lets it swing back. An entry runs the set-up
 * if needed and fills `first`, or `second` while the plant is still moving; an exit marks a push
 * as left. Each update follows the active pushes, writes rotation and force to the plant's private
 * material, then moves the timers on. Once the last push has finished, the plant returns to the
 * shared material.
 */
#include "presentation/scene/shock_bending_collision_gs.h"

#include <cmath>

#include "assets/shader_manager.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "presentation/scene/foliage_shock_wave.h"

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;
using engine::Vector4;

MIREL_REGISTER(ShockBendingCollisionGS);

namespace {

const engine::ShaderId kRotMatrix("_RotMatrix");
const engine::ShaderId kTouchBendingPosition("_TouchBendingPosition");
const engine::ShaderId kTouchBendingForce("_TouchBendingForce");

// A quarter turn about the upright axis: rotating the plant about the result tips it along
// `direction`. The length is kept, so the distance to the pusher counts in the bend angle.
Vector3 Sideways(Vector3 direction) {
    return Quaternion::Euler(0, 90, 0) * direction;
}

}  // namespace

void ShockBendingCollisionGS::Describe(engine::Fields<ShockBendingCollisionGS>& fields) {
    fields.Add("stiffness", &ShockBendingCollisionGS::stiffness)
        .Add("disturbance", &ShockBendingCollisionGS::disturbance)
        .Add("duration", &ShockBendingCollisionGS::duration);
}

void ShockBendingCollisionGS::Init() {
    // Set before the checks, so a failed set-up logs its error once and not at every touch.
    // `myTransform` is filled only near the end and so tells `OnTriggerEnter` whether the set-up
    // went through.
    hasInit = true;
    myRenderer = Owner().GetComponent<engine::Renderer>();
    if (!myRenderer) {
        engine::Log::Error(Owner().Name() + " 动态草组件获取Renderer引用失败!");
        return;
    }
    // The first plant gives the materials that every plant shares; a later one needs no material of its own.
    const Ref<engine::Material> shared = myRenderer->SharedMaterial();
    if (shared && !simpleBendingMaterialInstance) simpleBendingMaterialInstance = shared->Copy();
    if (shared && !touchBendingMaterialInstance) touchBendingMaterialInstance = shared->Copy();
    simpleBendingMaterial = simpleBendingMaterialInstance;
    touchBendingMaterial = touchBendingMaterialInstance;
    if (!bendingShader) {
        if (!shared) {
            engine::Log::Error(Owner().Name() + " 动态草组件获取shader引用失败!(或为空)");
            return;
        }
        if (shared->GetShader()) bendingShader = ShaderManager::GetShader(shared->GetShader()->Name());
    }
    if (!simpleBendingMaterial || !touchBendingMaterial) return;
    if (!touchingShader) touchingShader = ShaderManager::GetShader(kTouchBendingShaderName);
    simpleBendingMaterial->SetShader(bendingShader);
    touchBendingMaterial->SetShader(touchingShader);
    myTransform = &GetTransform();
    myRenderer->SetSharedMaterial(simpleBendingMaterial);
}

void ShockBendingCollisionGS::OnTriggerEnter(engine::Collider& other) {
    if (!hasInit) Init();
    // A plant whose set-up stopped early has no place to bend about.
    if (!myRenderer || !touchBendingMaterial || !myTransform) return;
    const Ref<FoliageShockWave> pusher = other.Owner().GetComponent<FoliageShockWave>();
    if (!pusher || !pusher->Enabled()) return;

    if (touched) {
        if (doubletouched) SwapTouchBending();
        // The direction is the first push's, not one measured from this body, so both pushes turn
        // the plant about the same axis.
        second = Push{.id = other.InstanceId(),
                      .pusher = pusher,
                      .axis = Sideways(first.direction),
                      .direction = first.direction,
                      .initialForce = pusher->ShockSpeed,
                      .touchBending = 1,
                      .targetTouchBending = 1,
                      .speed = pusher->ShockSpeed,
                      .finished = false};
        lerptime = duration - first.timer;
        doubletouched = true;
        return;
    }

    engine::DestroyNow(privateMaterial);
    const Vector3 position = myTransform->Position();
    const Vector3 direction = position - other.GetTransform().Position();
    first = Push{.id = other.InstanceId(),
                 .pusher = pusher,
                 .axis = Sideways(direction),
                 .direction = direction,
                 .initialForce = pusher->ShockSpeed,
                 .touchBending = 1,
                 .targetTouchBending = 1,
                 .speed = pusher->ShockSpeed,
                 .finished = false};
    // Assigned first so that the copy taken next is one of the touch material. Writing to a copy
    // bends this plant without moving the others that share the material.
    myRenderer->SetSharedMaterial(touchBendingMaterial);
    privateMaterial = myRenderer->MaterialCopy(0);
    privateMaterial->SetVector(kTouchBendingPosition, engine::ToVector4(position, 0));
    touched = true;
}

void ShockBendingCollisionGS::OnTriggerExit(engine::Collider& other) {
    if (first.id != second.id && other.InstanceId() == first.id) {
        first.left = true;
        first.targetTouchBending = 0;
        return;
    }
    // The ids are equal when the body behind the first push came back before the plant had
    // settled; its exit then ends both pushes.
    if (first.id == second.id) {
        first.targetTouchBending = 0;
        first.left = true;
    }
    // Whoever else leaves ends the second push.
    second.left = true;
    second.targetTouchBending = 0;
}

float ShockBendingCollisionGS::Bounce(Push& push, float x) const {
    if (x / duration >= 1) {
        // Tests the result of the previous call, so a push that was left first returns 0 for one
        // update and counts as finished at the next. While the body stays, the target 1 is
        // returned and the plant is held bent.
        if (push.easingControl == 0 && push.left) push.finished = true;
        return push.targetTouchBending;
    }
    // Starts at 0 and swings past the final value before settling: with duration 2 and x = 0.5 the
    // wobble is about 2.74, and mixed half and half with a `touchBending` of 1 it gives about
    // 1.87.
    const float wobble = std::sin(10 * x / duration) / (x + 1.25f) * 8;
    return engine::Lerp(wobble, push.touchBending, std::sqrt(x / duration));
}

void ShockBendingCollisionGS::Follow(Push& push) const {
    if (push.pusher) {
        push.speed = push.pusher->ShockSpeed;
    } else {
        // A pusher that is gone is handled as if it had left; otherwise its push would never count
        // as finished.
        push.left = true;
        push.targetTouchBending = 0;
    }
    push.touchBending = engine::Lerp(push.touchBending, push.targetTouchBending, push.timer / duration);
    push.easingControl = Bounce(push, push.timer);
}

void ShockBendingCollisionGS::Advance(Push& push) const {
    // During contact the timer runs at the pusher's speed: at 5, a duration of 2 is over in 0.4 s.
    // Leaving does not restart it, so only the rest of the bounce is played, in real time.
    push.timer += engine::Time::Delta() * (push.left ? 1 : push.speed);
}

void ShockBendingCollisionGS::SetRotation(Quaternion rotation) {
    myMatrix = engine::Matrix4::TRS({}, rotation, Vector3::one);
    if (privateMaterial) privateMaterial->SetMatrix(kRotMatrix, myMatrix);
}

void ShockBendingCollisionGS::OnUpdate() {
    if (!hasInit || !touched) return;
    Follow(first);
    const auto bend = [this](const Push& push) {
        // The product is in degrees: an axis of length 0.5, force 5, stiffness 2 and easing 1 give
        // 5.
        return Quaternion::Euler(push.axis * (push.initialForce * stiffness * push.easingControl));
    };

    if (doubletouched) {
        if (first.finished && first.targetTouchBending == 0) {
            SwapTouchBending();
            doubletouched = false;
            Follow(first);
        } else {
            Follow(second);
            if (second.finished && second.targetTouchBending == 0) {
                doubletouched = false;
                return;
            }
            SetRotation(bend(first) * bend(second));
            const Vector4 from = engine::ToVector4(first.direction, first.speed * second.easingControl * disturbance);
            const Vector4 to = engine::ToVector4(second.direction, second.speed * second.easingControl * disturbance);
            if (privateMaterial) {
                // `lerptime` is what the first push had left when the second began, and the blend
                // is complete after an eighth of it: with 0.8, at a `second.timer` of about 0.1.
                // The small term keeps the divisor from being zero when nothing was left.
                privateMaterial->SetVector(kTouchBendingForce,
                                           engine::Lerp(from, to, second.timer / (lerptime + 0.0001f) * 8));
            }
            Advance(first);
            Advance(second);
            return;
        }
    }

    if (first.finished && first.targetTouchBending == 0) {
        ResetTouchBending();
        return;
    }
    SetRotation(bend(first));
    if (privateMaterial) {
        privateMaterial->SetVector(kTouchBendingForce,
                                   engine::ToVector4(first.direction, first.speed * first.easingControl * disturbance));
    }
    Advance(first);
}

void ShockBendingCollisionGS::ResetTouchBending() {
    // `hasInit` and the shared materials stay as they are, so the next touch starts a push without
    // another set-up.
    engine::DestroyNow(privateMaterial);
    privateMaterial = nullptr;
    if (myRenderer) myRenderer->SetSharedMaterial(simpleBendingMaterial);
    touched = false;
    doubletouched = false;
}
