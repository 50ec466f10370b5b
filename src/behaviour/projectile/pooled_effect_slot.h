#pragma once

#include <memory>
#include <string>

#include "engine/core/callback.h"

class PoolEffecter;
class PoolObject;

/// The pooled effect that a pooled ability helper shows as its only child. An effect that arrives after its owner went
/// back to its pool, was lent again or asked for another is not attached: it goes back to its own pool. An effect
/// that went back to its pool by itself, and may since have been lent to someone else, is no longer the slot's to
/// give back.
class PooledEffectSlot {
public:
    /// Gives back the effect held and asks the spawner for `effectName`. On arrival it clears the owner's children
    /// (and gives back the pooled effects among them), attaches the effect at the owner's origin and calls `attached`.
    void Request(PoolObject& owner, const std::string& effectName, float duration, bool matchingSpeed,
                 engine::Action attached);
    /// Gives back the effect held and forgets any request.
    void Release();

    /// The effect held; null once its pool has lent it out again.
    std::shared_ptr<PoolEffecter> Get() const;
    /// Asked for, not yet arrived, and still waiting for its pool to be built.
    bool Waiting() const;
    /// Asked for, not arrived, and the spawner gave up its pool's build.
    bool GaveUp() const;

private:
    std::shared_ptr<PoolEffecter> effect;
    /// The pool's lending of `effect` that the slot holds.
    unsigned lending = 0;
    std::string requested;
    bool arrived = false;
    /// Tells a late arrival from the answer to the latest request.
    int ticket = 0;
};
