#pragma once

#include "ui/ui_object.h"

class RawImageTiled;

/// Scrolls the pattern of a tiled raw image at a steady speed, after a delay and for a time or for ever, and calls back
/// once at the end. Showing the panel again from the cache starts it over.
class RawImageTiledMoveAnim : public UIObject {
public:
    static void Describe(engine::Fields<RawImageTiledMoveAnim>& fields);

    /// Replaces the callback that runs when the duration is over.
    void SetCompleteCallBack(engine::Action action) { completeAction = std::move(action); }

    /// Back to waiting, with the pivot that the image had at the start.
    void OnUiReuse() override;

    /// Found on the object at the start if none is given.
    engine::Ref<RawImageTiled> image;
    /// UV pivot change a second.
    float speedX = 0.1f;
    float speedY = 0.1f;
    /// Scrolling time after the delay; 0 or less scrolls for ever.
    float duration = 3;
    float delay = 0;
    engine::Action completeAction;
    /// Since the start or the reuse.
    float time = 0;
    /// Recorded only when the image is found at the start; one given beforehand leaves it (0, 0).
    engine::Vector2 startUVPivot;

protected:
    void OnStart() override;
    void OnDestroy() override { completeAction = nullptr; }

private:
    void OnUpdate() override;
};
