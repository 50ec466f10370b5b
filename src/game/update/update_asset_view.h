#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

/// The update scene's screen: its slider follows the hot update's overall progress, and its text shows the stage's
/// progress text. No script runs before the update is over, so this is the one piece of code behind that screen.
class UpdateAssetView : public engine::Behaviour {
public:
    static void Describe(engine::Fields<UpdateAssetView>& fields);

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> text;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void ShowText(const std::string& progress);
};
