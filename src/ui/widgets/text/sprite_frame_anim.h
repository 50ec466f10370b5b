#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

/// Plays sprites as a flip-book on the image of its object, one frame per interval of game time.
class SpriteFrameAnim : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SpriteFrameAnim>& fields);

    /// Without sprites it stores the settings and leaves the image as it is.
    void Init(std::vector<engine::Ref<engine::Sprite>> sprites, bool play, bool forward, bool loop, float seconds);
    void Play() { isPlay = isForward = true; }
    void PlayReverse() {
        isPlay = true;
        isForward = false;
    }
    void Pause() { isPlay = false; }
    void UpdateSprite(int index);

    int Frame() const { return frame; }
    bool IsPlaying() const { return isPlay; }

    engine::Ref<engine::Image> image;
    std::vector<engine::Ref<engine::Sprite>> spriteList;
    bool isForward = true;
    bool isLoop = true;
    float interval = 0.1f;
    bool isPlay = false;

private:
    void OnCreate() override;
    void OnUpdate() override;

    int frame = 0;
    float time = 0;
};
