#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/i_prefab.h"
#include "engine/math/vector.h"
#include "support/engine/test_content.h"
#include "ui/ui_object.h"

namespace test {

/// Notes the panel-cache hooks of its object in `happened`.
class ReuseProbe : public UIObject {
public:
    void OnUiReuse() override;
    void OnUiCache() override;
};

/// What happened, in order: the probes' hooks and the callbacks of a test.
inline std::vector<std::string> happened;

/// A UI root with the layers "Scene", "Normal" and "Top" for a 1350 x 640 screen, and the panels: "PanelA", "PanelB"
/// and "PanelC", each with a button "Button" over a coloured box ("PanelB" with a UIDepth of order 10); "Parent" with
/// the node "Slot"; "Child", with a UIDepth of order 4 and a ReuseProbe; "Filler0" to "Filler33"; "Sounding", like
/// "PanelA" but with a button that plays sound 7, the row of "Config/Soundeffect" for "Sound/click.mp3".
/// "Lua/Main.lua" prints "main ran".
class UIContent : public TestContent {
public:
    UIContent();
};

/// The content, an open screen, and the UI started as the login state starts it.
class UIWorld {
public:
    static constexpr int kWidth = 1350;
    static constexpr int kHeight = 640;
    /// Where the boxes of the three button panels overlap.
    static constexpr engine::Vector2 kOverlap{600, 380};

    UIWorld();

    /// Loads the panel into "Normal" and steps until its callback has run.
    std::shared_ptr<IPrefab> Show(const std::string& name, int order = 0);

    // Finger 0, a frame each.
    void Press(engine::Vector2 point);
    void MoveTo(engine::Vector2 point);
    void Release();
    void Tap(engine::Vector2 point);

    UIContent content;

private:
    engine::Vector2 finger;
};

/// The panel's object, which must exist.
engine::SceneObject& ObjectOf(const std::shared_ptr<IPrefab>& panel);
/// The sorting order of the panel's own canvas.
int SortingOrderOf(const std::shared_ptr<IPrefab>& panel);

}  // namespace test
