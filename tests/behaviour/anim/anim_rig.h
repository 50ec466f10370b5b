#pragma once

#include <string>

#include "engine/animation/clip_player.h"
#include "engine/core/scene_object.h"

namespace test {

/// An actor whose model has a clip player and one bone. Each clip holds the bone at an x of its own, so that the pose
/// tells which clips are showing.
class AnimRig {
public:
    AnimRig();

    /// A clip of `length` seconds that holds the bone at `x`.
    engine::Ref<engine::ClipState> AddClip(const std::string& name, float length, float x);

    /// Adds the machine to the model; it finds the player there.
    template <class T>
    engine::Ref<T> AddMachine() {
        return model->AddComponent<T>();
    }

    float BoneX() const { return bone->GetTransform().LocalPosition().x; }
    bool Playing(const std::string& name) const { return player->IsPlaying(name); }

    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Actor");
    engine::Ref<engine::SceneObject> model = engine::SceneObject::Create("Model");
    engine::Ref<engine::SceneObject> bone = engine::SceneObject::Create("hips");
    engine::Ref<engine::ClipPlayer> player;
};

}  // namespace test
