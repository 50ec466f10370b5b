#pragma once

#include <memory>

#include "world/interactive_object.h"

class TrapInfo;

/// An area effect that the server places for a limited time. Its placeholder becomes the trap itself once its effect
/// starts, and it destroys itself when its record's lifetime is over.
class Trap : public InteractiveObject {
public:
    Trap();

    /// The registered placeholder of a record that is still alive, or null.
    static engine::Ref<Trap> CreateDummy(const std::shared_ptr<TrapInfo>& info);

    /// Plays the trap's effect and sound on the placeholder, which then stops being one.
    virtual void StartAsyncCreate();

    std::shared_ptr<TrapInfo> info;
    /// Kept for the content; nothing uses it.
    engine::Ref<engine::SceneObject> Effect;

protected:
    void OnUpdate() override;
};
