#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/callback.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

/// Reveals a text one character at a time, after sizing its rectangle for the whole of it.
class TypewriterEffect : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TypewriterEffect>& fields);

    /// An empty text calls back at once and stops a reveal in progress.
    void Play(std::string words, engine::Action completeAction);
    void Reset();
    /// Stops, calls back, and leaves the text as far as it got.
    void Finish();
    float CalcWordsWidth() const;

    bool IsRunning() const { return run; }

    /// Seconds between two characters.
    float interval = 0.1f;

private:
    void OnCreate() override;
    void OnUpdate() override;

    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Text> txt;
    std::string words;
    /// The UTF-16 unit after each character, so that a pair shows in one step.
    std::vector<std::size_t> ends;
    float time = 0;
    int curIndex = 0;
    bool run = false;
    engine::Action completeAction;
};
