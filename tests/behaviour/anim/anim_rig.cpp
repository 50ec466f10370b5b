/*
 * Chains root, model and bone with the player on the model, so that a clip's track for "hips"
 * reaches the bone of that name below it.
 */
#include "anim_rig.h"

#include <vector>

namespace test {

AnimRig::AnimRig() {
    model->GetTransform().SetParent(&root->GetTransform());
    bone->GetTransform().SetParent(&model->GetTransform());
    player = model->AddComponent<engine::ClipPlayer>();
}

engine::Ref<engine::ClipState> AnimRig::AddClip(const std::string& name, float length, float x) {
    // Two equal keys hold the bone still, while the second one's time gives the clip its length.
    const engine::Keys<engine::Vector3> keys{{0, length}, {{x, 0, 0}, {x, 0, 0}}};
    const std::vector<engine::BoneTrack> tracks{{"hips", keys}};
    return player->AddClip(engine::MakeAsset<engine::AnimationClip>(tracks), name);
}

}  // namespace test
