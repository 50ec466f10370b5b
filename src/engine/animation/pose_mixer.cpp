/*
 * Gathers the weighted samples of clips per bone and writes one result to each bone that was
 * sampled. Samples are averaged within a layer, EndLayer lays that average over the layers below,
 * Add puts changes on top, and Apply writes and clears the result. The states remember indices
 * into the list of bones, so its entries are never removed or reordered.
 */
#include "engine/animation/pose_mixer.h"

#include <algorithm>

namespace engine {
namespace {

Vector3 AddChange(Vector3 base, Vector3 from, Vector3 to, float weight) {
    return base + (to - from) * weight;
}

Quaternion AddChange(Quaternion base, Quaternion from, Quaternion to, float weight) {
    // The turn since the first frame is applied in the bone's own space.
    return base * Slerp(Quaternion::identity, Inverse(from) * to, weight);
}

}  // namespace

template <class T>
void PoseMixer::Channel<T>::Blend(const Keys<T>& keys, float time, float weight) {
    if (keys.Empty()) return;
    const T sample = keys.Sample(time);
    // Keeps a running average: weights 1, 1 and 2 blend in by 1, 1/2 and 1/2, which leaves shares
    // of 1/4, 1/4 and 1/2. The caller skips weights of 0, so the divisor is above 0.
    layer = layerWeight == 0 ? sample : Lerp(layer, sample, weight / (layerWeight + weight));
    layerWeight += weight;
}

template <class T>
void PoseMixer::Channel<T>::EndLayer() {
    if (layerWeight == 0) return;
    mixed = mixed ? Lerp(*mixed, layer, layerWeight) : layer;
    layerWeight = 0;
}

template <class T>
void PoseMixer::Channel<T>::Add(const Keys<T>& keys, float time, float weight) {
    // Building on the rest value and not on the bone's present one keeps the change from piling up
    // frame after frame.
    if (!keys.Empty()) mixed = AddChange(mixed.value_or(rest), keys.Sample(0), keys.Sample(time), weight);
}

int PoseMixer::IndexOf(const Ref<Transform>& bone) {
    const auto found = std::find_if(bones.begin(), bones.end(), [&](const Bone& b) { return b.transform == bone; });
    const auto index = static_cast<int>(found - bones.begin());
    if (found == bones.end()) {
        // The rest values are what the bone holds when a clip first needs it.
        bones.push_back({bone, {bone->LocalPosition()}, {bone->LocalRotation()}, {bone->LocalScale()}});
    }
    return index;
}

template <class Visit>
void PoseMixer::ForEachTrack(ClipState& state, const Transform& root, Visit visit) {
    const std::vector<BoneTrack>& tracks = state.clip->Tracks();
    if (state.bones.empty()) {
        for (const BoneTrack& track : tracks) {
            const Ref<Transform> bone = root.Find(track.path);
            const bool moves = bone && (!state.mixingBone || bone->IsChildOf(*state.mixingBone));
            // Tracks without a bone get -1, so that both lists keep the same indices.
            state.bones.push_back(moves ? IndexOf(bone) : -1);
        }
    }
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (state.bones[i] >= 0) visit(tracks[i], bones[state.bones[i]]);
    }
}

void PoseMixer::Blend(ClipState& state, float time, const Transform& root) {
    ForEachTrack(state, root, [&](const BoneTrack& track, Bone& bone) {
        bone.position.Blend(track.position, time, state.weight);
        bone.rotation.Blend(track.rotation, time, state.weight);
        bone.scale.Blend(track.scale, time, state.weight);
    });
}

void PoseMixer::EndLayer() {
    for (Bone& bone : bones) {
        bone.position.EndLayer();
        bone.rotation.EndLayer();
        bone.scale.EndLayer();
    }
}

void PoseMixer::Add(ClipState& state, float time, const Transform& root) {
    ForEachTrack(state, root, [&](const BoneTrack& track, Bone& bone) {
        bone.position.Add(track.position, time, state.weight);
        bone.rotation.Add(track.rotation, time, state.weight);
        bone.scale.Add(track.scale, time, state.weight);
    });
}

void PoseMixer::Apply() {
    for (Bone& bone : bones) {
        // The results are taken out even when the bone is gone, so none is left over for the next
        // frame.
        const auto position = std::exchange(bone.position.mixed, std::nullopt);
        const auto rotation = std::exchange(bone.rotation.mixed, std::nullopt);
        const auto scale = std::exchange(bone.scale.mixed, std::nullopt);
        Transform* transform = bone.transform.Get();
        if (!transform) continue;
        if (position) transform->SetLocalPosition(*position);
        if (rotation) transform->SetLocalRotation(*rotation);
        if (scale) transform->SetLocalScale(*scale);
    }
}

}  // namespace engine
