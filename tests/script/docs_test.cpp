#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/i_resource.h"
#include "engine/core/layers.h"
#include "engine/device/application.h"
#include "engine/device/input.h"
#include "game/game_center.h"
#include "platform/system_setting_mng.h"
#include "script/api_reference.h"
#include "support/engine/harness.h"
#include "support/engine/panel_templates.h"
#include "support/engine/pixels.h"
#include "support/engine/test_content.h"
#include "support/script/bound_state.h"

// The pages of docs/ held to the code: the reference of the API equals the registrations, and every Lua example runs.

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// A Lua example of a page. One whose paragraph before it begins with "*Not run:" is a fragment that says why.
struct Example {
    std::string page;
    int line = 0;
    std::string code;
    bool skipped = false;

    friend void PrintTo(const Example& example, std::ostream* out) { *out << example.page << ":" << example.line; }
};

std::vector<Example> ExamplesOf(const fs::path& path) {
    std::vector<Example> examples;
    std::istringstream text(ReadFile(path));
    std::string line;
    std::string lastText;
    Example* open = nullptr;
    for (int number = 1; std::getline(text, line); ++number) {
        if (open) {
            if (line.starts_with("```")) {
                open = nullptr;
            } else {
                open->code += line + "\n";
            }
        } else if (line.starts_with("```lua")) {
            open = &examples.emplace_back(
                Example{path.filename().string(), number, "", std::string_view(lastText).starts_with("*Not run:")});
        } else if (!line.empty()) {
            lastText = line;
        }
    }
    return examples;
}

std::vector<Example> AllExamples() {
    const fs::path source = MIREL_SOURCE_FOLDER;
    std::vector<fs::path> pages = {source / "README.md"};
    for (const auto& entry : fs::directory_iterator(source / "docs")) {
        if (entry.path().extension() == ".md") pages.push_back(entry.path());
    }
    std::ranges::sort(pages);
    std::vector<Example> examples;
    for (const fs::path& page : pages) std::ranges::move(ExamplesOf(page), std::back_inserter(examples));
    return examples;
}

std::string Root() {
    return fmt::format(R"({{"name": "Root", "children": [
        {{"name": "UICamera", "layer": 5, "components": [{{"class": "Camera", "orthographic": true, "depth": 1,
            "clearMode": 1, "cullingMask": {0}, "eventMask": {0}}}]}},
        {{"name": "NormalCanvas", "layer": 5, "components": [{{"class": "RectTransform"}},
            {{"class": "Canvas", "renderMode": 1, "worldCamera": "UICamera", "sortingLayer": "Normal"}},
            {{"class": "ICanvasScaler", "uiScaleMode": 1, "referenceResolution": [800, 600]}}]}}]}})",
                       engine::Layers::Bit(5));
}

/// The panel "HelloPanel" of the worked examples: a button "Button" over the middle of the screen, with a text
/// "Label", and a text "Greeting" in the lower left corner, as the least game of docs/content.md has it.
std::string HelloPanel() {
    const std::string label = R"({"name": "Label", "layer": 5, "components": [{"class": "RectTransform"},
        {"class": "Text", "text": "Press me"}]})";
    const std::string greeting = R"({"name": "Greeting", "layer": 5, "components": [{"class": "RectTransform",
        "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0]}, {"class": "Text", "text": "Hello"}]})";
    std::string panel = test::Panel(
        test::Element("Button", 300, 250, R"(, {"class": "IButton", "clickAudio": 0})", label) + ", " + greeting);
    const std::string component = R"({"class": "UIComponent"})";
    panel.replace(panel.find(component), component.size(),
                  R"({"class": "UIComponent", "DllUseGameObjects": ["Button", "Button/Label", "Greeting"]})");
    return panel;
}

/// An 800 x 600 screen with the UI root and "HelloPanel", and a state that sees all the scripts see.
class DocWorld : public testing::Test {
protected:
    DocWorld() {
        engine::Application::SetDataFolder(content.DataFolder());
        engine::SortingLayers::SetNames({"Scene", "Normal", "Top"});
        test::OpenScreen(800, 600);
        IResourceManager::Init();
        // A root component that never wakes, for the examples that reach `GameCenter.instance`.
        const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("GameCenter");
        holder->SetActive(false);
        GameCenter::instance = holder->AddComponent<GameCenter>();
    }

    /// Runs an example as a game's script, calls its `Main` if it has one, and lets a second of frames pass.
    void RunExample(const Example& example) {
        lua.vm.Load(example.code, fmt::format("{}:{}", example.page, example.line)).Call();
        if (const engine::LuaFunctionRef main = lua.vm.FindFunction("Main")) main.Call();
        for (int frame = 0; frame < 60; ++frame) {
            test::Step();
            lua.routines.Update();
        }
    }

    /// An example may put in a manager of its own.
    test::Restore<std::shared_ptr<SystemSettingMng>> settings{SystemSettingMng::current};
    test::Restore<engine::Ref<GameCenter>> root{GameCenter::instance};
    test::TestContent content{{
        {"packages/uires/panel/qorvroot.pakx/qorvroot.template.json", Root()},
        {"files/Lua/Main.lua", "function Main() end"},
        {"packages/uires/panel/HelloPanel.pakx/HelloPanel.template.json", HelloPanel()},
    }};
    test::BoundState lua;
};

class DocExample : public DocWorld, public testing::WithParamInterface<Example> {};

TEST_P(DocExample, Runs) {
    const Example& example = GetParam();
    if (example.skipped) GTEST_SKIP() << "marked as a fragment";
    EXPECT_NO_THROW(
        try { RunExample(example); } catch (const engine::LuaError& error) {
            ADD_FAILURE() << example.page << ":" << example.line << ": " << error.what();
        });
}

INSTANTIATE_TEST_SUITE_P(Docs, DocExample, testing::ValuesIn(AllExamples()),
                         [](const testing::TestParamInfo<Example>& info) {
                             std::string name = info.param.page.substr(0, info.param.page.find('.'));
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return fmt::format("{}_line{}", name, info.param.line);
                         });

/// A page's example that opens "HelloPanel", the text that it changes and what a tap on the button makes of it.
struct PanelExample {
    std::string page;
    std::string text;
    std::string before;
    std::string after;

    friend void PrintTo(const PanelExample& example, std::ostream* out) { *out << example.page; }
};

class DocPanel : public DocWorld, public testing::WithParamInterface<PanelExample> {};

TEST_P(DocPanel, OpensThePanelAndAnswersATap) {
    const PanelExample& wanted = GetParam();
    const std::vector<Example> examples = ExamplesOf(fs::path(MIREL_SOURCE_FOLDER) / "docs" / wanted.page);
    const auto example = std::ranges::find_if(
        examples, [](const Example& each) { return each.code.find("LoadUIAsync") != std::string::npos; });
    ASSERT_NE(example, examples.end()) << wanted.page << " has no example that opens a panel";
    RunExample(*example);
    // The package loads on other threads.
    ASSERT_TRUE(test::StepUntil([&] { return lua.Eval<bool>(R"(Engine.SceneObject.Find("Button") ~= nil)"); }));
    const std::string text =
        fmt::format(R"(Engine.SceneObject.Find("{}"):GetComponent(typeof(QORV.Text)).text)", wanted.text);
    ASSERT_EQ(lua.Eval<std::string>(text), wanted.before);

    for (const auto phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
        engine::Input::InjectTouch(0, phase, {400, 300});
        test::Step();
    }
    EXPECT_EQ(lua.Eval<std::string>(text), wanted.after);
}

INSTANTIATE_TEST_SUITE_P(Docs, DocPanel,
                         testing::Values(PanelExample{"scripting.md", "Label", "Press me", "Pressed Button"},
                                         PanelExample{"content.md", "Greeting", "Hello", "Tapped 1"}),
                         [](const testing::TestParamInfo<PanelExample>& info) {
                             return info.param.page.substr(0, info.param.page.find('.'));
                         });

TEST(ScriptApiReference, EqualsTheRegistrations) {
    const std::string page = ReadFile(fs::path(MIREL_SOURCE_FOLDER) / "docs/script-api.md");
    const std::string made = ApiReference::Markdown();
    if (page == made) return;
    std::istringstream pageLines(page);
    std::istringstream madeLines(made);
    std::string pageLine;
    std::string madeLine;
    int number = 1;
    while (std::getline(pageLines, pageLine) && std::getline(madeLines, madeLine) && pageLine == madeLine) ++number;
    ADD_FAILURE() << "docs/script-api.md differs from the registrations at line " << number << ":\n  page: " << pageLine
                  << "\n  made: " << madeLine << "\nregenerate it with: " << ApiReference::kRegenerate;
}

}  // namespace
