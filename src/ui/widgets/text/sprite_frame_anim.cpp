/*
 * Steps a frame index through a list of sprites and shows the current one on the object's image.
 * Init sets the list and the starting frame; OnUpdate then gathers game time and moves one frame
 * forward or back, wrapping round or stopping at the end.
 */
#include "ui/widgets/text/sprite_frame_anim.h"

#include "engine/canvas/graphics/image.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"

void SpriteFrameAnim::Describe(engine::Fields<SpriteFrameAnim>& fields) {
    fields.Add("spriteList", &SpriteFrameAnim::spriteList)
        .Add("isForward", &SpriteFrameAnim::isForward)
        .Add("isLoop", &SpriteFrameAnim::isLoop)
        .Add("interval", &SpriteFrameAnim::interval)
        .Add("isPlay", &SpriteFrameAnim::isPlay);
}

MIREL_REGISTER(SpriteFrameAnim);

void SpriteFrameAnim::OnCreate() {
    image = Owner().GetComponent<engine::Image>();
    if (!spriteList.empty()) UpdateSprite(frame);
}

void SpriteFrameAnim::Init(std::vector<engine::Ref<engine::Sprite>> sprites, bool play, bool forward, bool loop,
                           float seconds) {
    spriteList = std::move(sprites);
    isPlay = play;
    isForward = forward;
    isLoop = loop;
    interval = seconds;
    // Init may run before OnCreate has looked up the image.
    if (!image) image = Owner().GetComponent<engine::Image>();
    if (spriteList.empty()) return;
    // Playing backwards starts at the end: with 8 sprites, at frame 7.
    frame = forward ? 0 : static_cast<int>(spriteList.size()) - 1;
    time = 0;
    UpdateSprite(frame);
}

void SpriteFrameAnim::UpdateSprite(int index) {
    // A missing image or an index outside the list is ignored.
    if (image && index >= 0 && index < static_cast<int>(spriteList.size())) {
        image->SetSprite(spriteList[static_cast<std::size_t>(index)]);
    }
}

void SpriteFrameAnim::OnUpdate() {
    if (!isPlay || spriteList.empty()) return;
    time += engine::Time::Delta();
    if (!(time > interval)) return;
    // Time beyond the interval is dropped, so a delta of 0.35 with an interval of 0.1 advances one
    // frame, not three.
    time = 0;
    frame += isForward ? 1 : -1;
    const int count = static_cast<int>(spriteList.size());
    if (frame >= 0 && frame < count) {
        UpdateSprite(frame);
    } else if (frame < 0) {
        if (isLoop) {
            frame = count - 1;
            UpdateSprite(frame);
        } else {
            // The sprite shown last stays on the image.
            isPlay = false;
        }
    } else if (isLoop) {
        frame = 0;
        UpdateSprite(frame);
    } else {
        isPlay = false;
    }
}
