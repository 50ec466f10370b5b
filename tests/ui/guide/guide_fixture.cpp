/*
 * Builds the screen shared by the guide tests and plays one finger on it. The constructor lays out
 * a backdrop and two buttons, then places the tips mask and the guide mask from templates packed
 * as strings, and wires the buttons and the guide mask to append what they hear to one list. Touch
 * helpers inject a touch and then step a frame, so input, animation and callbacks advance
 * together. Tests therefore compare the list's order and the pixels after a known amount of time.
 */
#include "guide_fixture.h"

#include <fmt/format.h>

#include "engine/core/scene_object.h"
#include "engine/device/input.h"
#include "engine/packages/package.h"
#include "engine/render/drawing.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "ui/ui_manager.h"

namespace test {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;

// The hole is cut by discarding fragments, in the mesh's own coordinates and not in screen pixels.
// With Cull_Rect, _MaskCull holds the lower corner in xy and the upper one in zw: -100 -50 100 50
// clears a 200 x 100 area, edges included. With Cull_Circle, xy is the centre and z the radius.
// With neither keyword nothing is cut, whatever the vector holds.
const char* const kGuideMaskShader = R"(shader UI/GuideMask
queue 3000
keywords Cull_Rect Cull_Circle
texture _MainTex
color _Color
vector _MaskCull 0 0 0 0
blend srcAlpha oneMinusSrcAlpha one oneMinusSrcAlpha
cull off
depthWrite off

[common]
varying vec2 uv;
varying vec4 tint;
varying vec2 local;

[vertex]
void main() {
    gl_Position = ClipPosition();
    uv = ScaleAndOffset(a_Uv0, _MainTex_ST);
    tint = a_Color * _Color;
    local = a_Position.xy;
}

[fragment]
void main() {
    o_Color = texture(_MainTex, uv) * tint;
#ifdef Cull_Rect
    if (all(greaterThanEqual(local, _MaskCull.xy)) && all(lessThanEqual(local, _MaskCull.zw))) discard;
#endif
#ifdef Cull_Circle
    if (distance(local, _MaskCull.xy) <= _MaskCull.z) discard;
#endif
}
)";

namespace {

/// A part of a mask, anchored at its own pivot in the middle of the mask.
std::string Part(const std::string& name, const std::string& color) {
    // Doubled braces are fmt's escape for a literal brace; only {0} and {1} are filled in. The
    // part is no raycast target, so a ring or arrow lying over the target does not take the touch
    // from the mask.
    return fmt::format(R"({{"name": "{0}", "components": [
        {{"class": "RectTransform", "sizeDelta": [40, 16]}},
        {{"class": "Image", "color": "{1}", "raycastTarget": false}}]}})",
                       name, color);
}

// Anchors from 0 to 1 with a zero sizeDelta stretch both masks over their whole parent. The
// references such as "Arrow" and "Ring" are names of the children made by Part, so the two have to
// be renamed together.
TestContent::Sources Sources() {
    return {
        {"packages/uires/shaders/GuideMask.shader", kGuideMaskShader},
        {"packages/uires/panel/guide.pakx/guide.template.json",
         fmt::format(R"({{"name": "Guide", "components": [
            {{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {{"class": "Image", "color": "#000000ff"}},
            {{"class": "GuideMask", "arrowObj": "Arrow", "ringObj": "Ring", "ringObj1": "Ring1", "ringMinRadius": 30}}],
            "children": [{0}, {1}, {2}]}})",
                     Part("Ring", "#ffffff00"), Part("Ring1", "#ffffff00"), Part("Arrow", "#ffd000ff"))},
        {"packages/uires/panel/tips.pakx/tips.template.json",
         fmt::format(R"({{"name": "Tips", "components": [
            {{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {{"class": "Image", "color": "#00000000"}},
            {{"class": "TipsGuideMask", "arrowObj": "Arrow", "ringObj": "Ring", "ringMinRadius": 40}}],
            "children": [{0}, {1}]}})",
                     Part("Ring", "#ffffff00"), Part("Arrow", "#4080ffff"))},
    };
}

// The opened package and the loaded template are temporaries that last until the end of the full
// expression, so both are still held while the copy is made.
Ref<SceneObject> Place(const TestContent& content, const std::string& package, engine::Transform& parent) {
    return engine::Instantiate(*content.Open(package)->Load<SceneObject>(), Ref<engine::Transform>(&parent));
}

}  // namespace

GuideWorld::GuideWorld() {
    OpenScreen(800, 600);
    content = std::make_unique<TestContent>(Sources());
    shaders = content->Open("uires/shaders");
    rig = std::make_unique<CanvasRig>();
    rig->camera->backgroundColor = engine::Color::black;
    UIManager::uiCamera = rig->camera;

    // The backdrop takes no touches, so a point beside the buttons has nothing under the mask to
    // receive a press.
    rig->Add<engine::Image>({0, 0, 800, 600}, {}, "Backdrop")->SetRaycastTarget(false);
    // The callbacks keep `this`, so the world must stay at one address while its buttons live.
    // `name` is copied as a pointer, which is enough because the callers pass string literals.
    // `heard` is declared before `rig` and is therefore destroyed after it, so a callback fired
    // while the rig goes down still has a list to write to.
    const auto button = [&](const engine::Rect& area, const char* name, engine::Color color) {
        const Ref<engine::Image> image = rig->Add<engine::Image>(area, {}, name);
        image->SetColor(color);
        const Ref<IButton> made = IButton::Get(&image->Owner());
        made->clickCallBack.Add([this, name](Ref<SceneObject>) { heard.push_back(std::string(name) + " click"); });
        made->pressCallBack.Add([this, name](Ref<SceneObject>, bool down) {
            heard.push_back(std::string(name) + (down ? " down" : " up"));
        });
        return made;
    };
    target = button({300, 250, 200, 100}, "Target", engine::Color::red);
    other = button({50, 70, 100, 60}, "Other", engine::Color::green);

    tips = Place(*content, "uires/panel/tips.pakx", rig->canvas->GetTransform())->GetComponent<TipsGuideMask>();
    tips->HideGuide();
    mask = Place(*content, "uires/panel/guide.pakx", rig->canvas->GetTransform())->GetComponent<GuideMask>();
    mask->clickCallBack = [this](bool clicked) { heard.push_back(clicked ? "mask true" : "mask false"); };
    mask->dragCallBack = [this] { heard.push_back("mask drag"); };
    // One frame runs before the test body gets the world, so the new objects have been through a
    // step when the first touch comes.
    Step();
}

// Reading a picture costs time: animations move on by `seconds` before the pixels are taken.
engine::Bitmap GuideWorld::Frame(double seconds) const {
    Step(1, seconds);
    return engine::Drawing::ReadScreen();
}

void GuideWorld::Press(Vector2 point, double seconds) const {
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, point);
    Step(1, seconds);
}

void GuideWorld::MoveTo(Vector2 point, double seconds) const {
    engine::Input::InjectTouch(0, engine::TouchPhase::Moved, point);
    Step(1, seconds);
}

void GuideWorld::Release(Vector2 point, double seconds) const {
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, point);
    Step(1, seconds);
}

// Takes two frames, so the default tap moves time on by 0.04 s.
void GuideWorld::Tap(Vector2 point, double seconds) const {
    Press(point, seconds);
    Release(point, seconds);
}

// The distance is cut into whole steps: 80 pixels give 8 moves of 10, 25 give 2 of 12.5, and less
// than 10 still gives one move. The last move has a factor of exactly 1 and so lands on `to`,
// where the finger is then lifted.
void GuideWorld::Drag(Vector2 from, Vector2 to) const {
    Press(from);
    const int steps = std::max(1, static_cast<int>(Distance(from, to) / 10));
    for (int i = 1; i <= steps; ++i) MoveTo(engine::Lerp(from, to, static_cast<float>(i) / steps));
    Release(to);
}

}  // namespace test
