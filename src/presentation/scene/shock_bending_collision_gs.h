#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/matrix.h"
#include "engine/physics/physics.h"

namespace engine {
class Material;
class Renderer;
class Shader;
class Transform;
}  // namespace engine

class FoliageShockWave;

/// Bends a plant away from the bodies with a FoliageShockWave that walk through its trigger, and lets it swing back
/// with a damped wobble. A plant follows two pushes at once; a third drops the oldest. Idle plants draw with one
/// shared material; a touched plant draws with its own copy of the touch-bending one and feeds its shader every frame.
class ShockBendingCollisionGS : public engine::Behaviour, public engine::TriggerListener {
public:
    static void Describe(engine::Fields<ShockBendingCollisionGS>& fields);

    /// The shader that bends a plant by "_RotMatrix", "_TouchBendingPosition" and "_TouchBendingForce".
    static constexpr const char* kTouchBendingShaderName = "Foliage/TouchBending";

    /// What one pusher does to the plant.
    struct Push {
        /// The pushing collider's instance id.
        int id = 0;
        engine::Ref<FoliageShockWave> pusher;
        engine::Vector3 axis;
        engine::Vector3 direction;
        float initialForce = 0;
        float touchBending = 0;
        /// 1 while pushed, 0 once the pusher has left.
        float targetTouchBending = 0;
        /// The wobble.
        float easingControl = 0;
        /// The pusher's `ShockSpeed`, kept when the pusher is gone.
        float speed = 0;
        /// Since the push began.
        float timer = 0;
        bool left = false;
        bool finished = true;
    };

    // Shared by all plants: copied from the first plant that is touched.
    static inline engine::Ref<engine::Shader> bendingShader;
    static inline engine::Ref<engine::Shader> touchingShader;
    static inline engine::Ref<engine::Material> simpleBendingMaterialInstance;
    static inline engine::Ref<engine::Material> touchBendingMaterialInstance;

    /// Runs at the first contact.
    void Init();
    // The wobble of the first and of the second push.
    float Bounce(float x) { return Bounce(first, x); }
    float Bounce1(float x) { return Bounce(second, x); }
    /// The second push becomes the first.
    void SwapTouchBending() { first = second; }
    /// Back on the shared simple material.
    void ResetTouchBending();

    const Push& First() const { return first; }
    const Push& Second() const { return second; }
    bool Touched() const { return touched; }
    bool DoubleTouched() const { return doubletouched; }

    engine::Ref<engine::Material> simpleBendingMaterial;
    engine::Ref<engine::Material> touchBendingMaterial;
    /// Bending angle per unit of push.
    float stiffness = 10;
    /// Share of the force that the shader gets.
    float disturbance = 0.3f;
    /// Seconds of one bend and swing.
    float duration = 5;

private:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnUpdate() override;

    float Bounce(Push& push, float x) const;
    /// Follows the pusher, or takes a destroyed one as gone.
    void Follow(Push& push) const;
    void Advance(Push& push) const;
    void SetRotation(engine::Quaternion rotation);

    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::Renderer> myRenderer;
    /// The copy of the touch material that a touched plant draws with.
    engine::Ref<engine::Material> privateMaterial;
    engine::Matrix4 myMatrix{{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}};
    Push first;
    Push second;
    bool touched = false;
    bool doubletouched = false;
    /// Blend time from the first push to the second.
    float lerptime = 0;
    bool hasInit = false;
};
