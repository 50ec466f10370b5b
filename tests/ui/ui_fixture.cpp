/*
 * Describes the packages of a small UI as JSON text and runs the engine on them. Make() assembles
 * the root and the panels from nested helpers, UIContent hands the text to TestContent and points
 * the application at the resulting folder, and UIWorld then opens a screen and starts the
 * resources. Tests load panels through Show() and move one finger, whose last position is kept
 * between calls. The hooks of ReuseProbe append to the shared list `happened`, which a new UIWorld
 * empties.
 */
#include "ui_fixture.h"

#include <fmt/format.h>

#include "assets/i_resource.h"
#include "engine/canvas/canvas.h"
#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/device/input.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "ui/ui_manager.h"

namespace test {

MIREL_REGISTER(ReuseProbe);

void ReuseProbe::OnUiReuse() {
    happened.push_back("reuse");
}

void ReuseProbe::OnUiCache() {
    happened.push_back("cache");
}

namespace {

// The camera's cullingMask and eventMask hold only this layer's bit, so a node that is moved to
// layer 0 is neither drawn nor hit.
constexpr int kUILayer = 5;

std::string RootCanvas(const std::string& name, const std::string& sortingLayer) {
    return fmt::format(R"({{"name": "{0}", "layer": {1},
        "components": [{{"class": "RectTransform"}},
                       {{"class": "Canvas", "renderMode": 1, "worldCamera": "UICamera", "sortingLayer": "{2}"}},
                       {{"class": "ICanvasScaler", "uiScaleMode": 1, "referenceResolution": [1350, 640]}}]}})",
                       name, kUILayer, sortingLayer);
}

// The canvases refer to 1350 x 640, the size of UIWorld's screen, so one canvas unit is one pixel.
std::string Root() {
    return fmt::format(R"({{"name": "Root", "children": [
        {{"name": "UICamera", "layer": {0}, "components": [{{"class": "Camera", "orthographic": true, "depth": 1,
            "clearMode": 1, "backgroundColor": "#202020ff", "cullingMask": {1}, "eventMask": {1}}}]}},
        {2}, {3}, {4}]}})",
                       kUILayer, engine::Layers::Bit(kUILayer), RootCanvas("SceneCanvas", "Scene"),
                       RootCanvas("NormalCanvas", "Normal"), RootCanvas("TopCanvas", "Top"));
}

/// A full-screen panel whose parts are listed by name.
std::string Panel(const std::string& parts, const std::string& children) {
    // Both arguments are pasted between square brackets: `parts` is a comma-separated list of
    // quoted names, `children` one of JSON objects, and either may be empty. Doubled braces come
    // out of fmt as single ones.
    return fmt::format(R"({{"layer": {0}, "components": [
        {{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {{"class": "UIComponent", "DllUseGameObjects": [{1}]}}],
        "children": [{2}]}})",
                       kUILayer, parts, children);
}

/// A 400 x 300 box whose lower-left corner lies at (x, y) from that of its parent.
std::string Box(const std::string& name, int x, int y, const std::string& color, const std::string& more) {
    // `more` follows the Image directly, so text that is not empty has to start with a comma.
    return fmt::format(R"({{"name": "{0}", "components": [
        {{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [{1}, {2}], "sizeDelta": [400, 300]}},
        {{"class": "Image", "color": "{3}"}}{4}]}})",
                       name, x, y, color, more);
}

std::string ButtonPanel(int x, int y, const std::string& color, const std::string& extra = {}, int clickAudio = 0) {
    std::string children =
        Box("Button", x, y, color, fmt::format(R"(, {{"class": "IButton", "clickAudio": {}}})", clickAudio));
    if (!extra.empty()) children += ", " + extra;
    return Panel(R"("Button")", children);
}

// With 400 x 300 boxes, PanelA covers x 300 to 700 and y 200 to 500, PanelB 400 to 800 and 150 to
// 450, PanelC 500 to 900 and 250 to 550. The three share 500 to 700 by 250 to 450, where kOverlap
// lies.
TestContent::Sources Make() {
    TestContent::Sources sources{
        {"packages/uires/panel/qorvroot.pakx/qorvroot.template.json", Root()},
        {"packages/uires/panel/PanelA.pakx/PanelA.template.json", ButtonPanel(300, 200, "#d04040ff")},
        {"packages/uires/panel/PanelB.pakx/PanelB.template.json",
         ButtonPanel(400, 150, "#40a040ff",
                     R"({"name": "Depth", "components": [{"class": "RectTransform"},
                                                          {"class": "UIDepth", "order": 10}]})")},
        {"packages/uires/panel/PanelC.pakx/PanelC.template.json", ButtonPanel(500, 250, "#4060d0ff")},
        {"packages/uires/panel/Parent.pakx/Parent.template.json",
         Panel(R"("Slot")", R"({"name": "Slot", "components": [{"class": "RectTransform"}]})")},
        {"packages/uires/panel/Child.pakx/Child.template.json",
         Panel("", R"({"name": "Depth", "components": [{"class": "RectTransform"}, {"class": "UIDepth", "order": 4},
                                                        {"class": "ReuseProbe"}]})")},
        {"packages/uires/panel/Sounding.pakx/Sounding.template.json", ButtonPanel(300, 200, "#d0d040ff", {}, 7)},
        {"packages/Config/Soundeffect.pakx/Soundeffect.data.json",
         R"({"class": "SounDeffectRefTable", "infoList": [{"id": 7, "name": "click.mp3"}]})"},
        {"files/Sound/click.mp3", SteadyWav(0.2)},
        {"files/Lua/Main.lua", R"(function Main() print("main ran") end)"},
    };
    // Distinct names matter here, since the panel cache is keyed by package path.
    for (int i = 0; i < 34; ++i) {
        sources.emplace_back(fmt::format("packages/uires/panel/Filler{0}.pakx/Filler{0}.template.json", i),
                             Panel("", ""));
    }
    return sources;
}

}  // namespace

UIContent::UIContent() : TestContent(Make()) {
    engine::Application::SetDataFolder(DataFolder());
}

UIWorld::UIWorld() {
    // The canvases of the root name these layers, so they are set before Init() loads the root.
    engine::SortingLayers::SetNames({"Scene", "Normal", "Top"});
    OpenScreen(kWidth, kHeight);
    happened.clear();
    // The `content` member is built before this body runs, so the data folder is already set. On
    // return the root and its layers exist, and a panel can be loaded at once.
    IResourceManager::Init();
}

std::shared_ptr<IPrefab> UIWorld::Show(const std::string& name, int order) {
    std::shared_ptr<IPrefab> shown;
    UIManager::LoadUIAsync(name, "Normal", order, [&](const std::shared_ptr<IResourceInstance>& instance) {
        shown = std::dynamic_pointer_cast<IPrefab>(instance);
    });
    if (!StepUntil([&] { return shown != nullptr; })) throw std::runtime_error("the panel " + name + " never came");
    return shown;
}

void UIWorld::Press(engine::Vector2 point) {
    // Release() takes no point and lifts the finger here.
    finger = point;
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, point);
    Step();
}

void UIWorld::MoveTo(engine::Vector2 point) {
    finger = point;
    engine::Input::InjectTouch(0, engine::TouchPhase::Moved, point);
    Step();
}

void UIWorld::Release() {
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, finger);
    Step();
}

void UIWorld::Tap(engine::Vector2 point) {
    Press(point);
    Release();
}

engine::SceneObject& ObjectOf(const std::shared_ptr<IPrefab>& panel) {
    if (!panel || !panel->gameObject()) throw std::runtime_error("the panel has no object");
    return *panel->gameObject();
}

int SortingOrderOf(const std::shared_ptr<IPrefab>& panel) {
    return engine::Canvas::On(ObjectOf(panel))->SortingOrder();
}

}  // namespace test
