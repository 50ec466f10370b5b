/*
 * Moves the image's UV pivot by speed times frame time in each update. `time` is the one clock
 * behind the delay, the scrolling and the end, so setting it to 0 in OnUiReuse restarts all three.
 */
#include "ui/widgets/graphics/raw_image_tiled_move_anim.h"

#include "engine/core/class_info.h"
#include "engine/core/time.h"
#include "ui/widgets/graphics/raw_image_tiled.h"

MIREL_REGISTER(RawImageTiledMoveAnim);

void RawImageTiledMoveAnim::Describe(engine::Fields<RawImageTiledMoveAnim>& fields) {
    fields.Add("image", &RawImageTiledMoveAnim::image)
        .Add("speedX", &RawImageTiledMoveAnim::speedX)
        .Add("speedY", &RawImageTiledMoveAnim::speedY)
        .Add("duration", &RawImageTiledMoveAnim::duration)
        .Add("delay", &RawImageTiledMoveAnim::delay);
}

void RawImageTiledMoveAnim::OnUiReuse() {
    // Without an image there is nothing to put back, and nothing scrolls.
    if (!image) return;
    time = 0;
    image->SetUvPivot(startUVPivot);
}

void RawImageTiledMoveAnim::OnStart() {
    if (image) return;
    image = GetComponent<RawImageTiled>();
    if (image) startUVPivot = image->UvPivot();
}

void RawImageTiledMoveAnim::OnUpdate() {
    if (!image) return;
    const bool finite = duration > 0;
    // Tested before the clock advances, so the frame that passes the end still scrolls and calls
    // back, and later frames stop here. With a delay of 1 and a duration of 3, that is the first
    // frame with `time` above 4.
    if (finite && time > duration + delay) return;
    const float delta = engine::Time::Delta();
    time += delta;
    if (time < delay) return;

    const engine::Vector2 pivot = image->UvPivot();
    image->SetUvPivot({pivot.x + speedX * delta, pivot.y + speedY * delta});
    if (finite && time > duration + delay && completeAction) {
        // Held, since the callback may replace itself or destroy this component.
        const engine::Action callback = completeAction;
        callback();
    }
}
