#pragma once

#include "engine/core/object.h"

namespace engine {

/// The core's bookkeeping of when objects end and when their memory goes. Only the core calls it.
class Lifetimes {
public:
    static Lifetimes& Get();

    void Enlist(Object& object);
    void Delist(Object& object);
    std::vector<Object*> Living() const;

    static void DestroyNow(Object& object) { object.Dispose(); }
    void DestroyAt(double gameTime, Ref<Object> object) { doomed.push_back({gameTime, std::move(object)}); }
    /// Notes that a counted object may have lost its last Ref.
    void Suspect(Object& object);
    void Forget(Object& object);
    void KeepUntilFrameEnds(Object& dead) { graveyard.push_back(&dead); }

    void DestroyDue();
    /// Ends what nothing refers to any more, and frees all that has ended.
    void FreeTheDead();
    void Shutdown();

private:
    struct Doomed {
        double gameTime;
        Ref<Object> object;
    };

    Object* oldest = nullptr;
    Object* newest = nullptr;
    std::vector<Doomed> doomed;
    std::vector<Object*> suspects;
    std::vector<Object*> graveyard;
};

}  // namespace engine
