#pragma once

#include <vector>

#include "engine/animation/clip_state.h"

namespace engine {

/// Blends the samples of one player's clips and writes them to its bones. Feed it layer by layer from the lowest: the
/// first layer that moves a bone decides it wholly, and each later one takes over as much as its weights add up to.
class PoseMixer {
public:
    void Blend(ClipState& state, float time, const Transform& root);
    void EndLayer();
    /// For additive clips, after the last layer.
    void Add(ClipState& state, float time, const Transform& root);
    /// Moves the bones that were sampled, and starts afresh.
    void Apply();

private:
    /// A bone's position, rotation or scale.
    template <class T>
    struct Channel {
        void Blend(const Keys<T>& keys, float time, float weight);
        void EndLayer();
        void Add(const Keys<T>& keys, float time, float weight);

        /// What additive clips build on where no other clip plays.
        T rest;
        T layer{};
        float layerWeight = 0;
        std::optional<T> mixed;
    };

    struct Bone {
        Ref<Transform> transform;
        Channel<Vector3> position;
        Channel<Quaternion> rotation;
        Channel<Vector3> scale;
    };

    template <class Visit>
    void ForEachTrack(ClipState& state, const Transform& root, Visit visit);
    int IndexOf(const Ref<Transform>& bone);

    std::vector<Bone> bones;
};

}  // namespace engine
