/*
 * Covers two separate helpers: one that fills a panel's texts from a configuration table, and one
 * that reports physical contacts to a callback. The text test packs a table and a panel, waits
 * until the table can be read and then shows the panel. The contact test needs no panel: it moves
 * one body in and out of another and records what the callback hears.
 */
#include "ui/effects/ui_text_coll_replace.h"

#include <gmock/gmock.h>

#include "assets/asset_mng.h"
#include "config/config_mng.h"
#include "engine/canvas/text/text.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/kinematic_body.h"
#include "support/engine/harness.h"
#include "ui/input/i_trigger.h"
#include "ui_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using testing::ElementsAre;

TEST(UITextCollReplaceTest, KnownKeysReplaceTheirTextsOnceAndOthersKeepTheirs) {
    test::UIWorld world;
    // The three entries are a key with a row, a key without one, and a known key that names no
    // label. The last must not upset the other two.
    world.content.Pack({
        {"packages/Config/Translate.pakx/Translate.data.json",
         R"({"class": "TranslateTextReplaceConfigRefTable", "infoList": [{"key": "title", "value": "英雄"}]})"},
        {"packages/uires/panel/Words.pakx/Words.template.json", R"({"layer": 5, "components": [
            {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"class": "UIComponent"},
            {"class": "UITextCollReplace", "curUITextCollReplaceList": [
                {"replaceId": "title", "dedLab": "Title"}, {"replaceId": "gone", "dedLab": "Other"},
                {"replaceId": "title"}]}],
            "children": [
              {"name": "Title", "layer": 5, "components": [{"class": "RectTransform"}, {"class": "Text", "text": "x"}]},
              {"name": "Other", "layer": 5, "components": [{"class": "RectTransform"}, {"class": "Text", "text": "y"}]}
            ]})"},
    });
    // The asset manager has to be up before the table is requested.
    engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>()->Init();
    ConfigMng::Instance().InitTranslateTextReplaceConfigRefTable();
    // The table is not assumed to be there when the call returns, so the test steps until the row
    // can be read. Showing the panel earlier could leave "Title" unreplaced.
    ASSERT_TRUE(test::StepUntil([] { return !ConfigMng::Instance().GetTextLanguageStr("title").empty(); }));

    const std::shared_ptr<IPrefab> panel = world.Show("Words");
    const auto textOf = [&](const char* name) {
        return test::ObjectOf(panel).GetTransform().Find(name)->Owner().GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(textOf("Title"), "英雄");
    EXPECT_EQ(textOf("Other"), "y") << "a key without a row leaves the text";
}

TEST(ITriggerTest, ContactsReportTrueWhileTheyLastAndFalseWhenTheyEnd) {
    const Ref<SceneObject> gate = SceneObject::Create("Gate");
    // Each call is noted as the other object's name with "+" for contact and "-" for its end, so
    // order and repeats are both visible.
    std::vector<std::string> heard;
    const Ref<ITrigger> trigger = ITrigger::Get(
        gate, [&](bool inContact, Ref<SceneObject> other) { heard.push_back(other->Name() + (inContact ? "+" : "-")); },
        true);
    // A second Get on the same object returns the trigger it already has instead of adding
    // another.
    EXPECT_EQ(ITrigger::Get(gate, trigger->triggerCall, false), trigger);
    // The gate was created bare, so the collider and the body found here came with Get.
    EXPECT_TRUE(gate->GetComponent<engine::BoxCollider>()->IsTrigger());
    EXPECT_TRUE(gate->GetComponent<engine::KinematicBody>());

    const Ref<SceneObject> walker = SceneObject::Create("Walker");
    walker->AddComponent<engine::BoxCollider>();
    walker->AddComponent<engine::KinematicBody>();
    // The walker starts 5 units away, and the empty list after three steps shows that distance
    // alone reports nothing.
    walker->GetTransform().SetPosition({0, 0, 5});
    test::Step(3);
    EXPECT_TRUE(heard.empty());
    walker->GetTransform().SetPosition({0, 0, 0.5f});
    test::Step(3);
    // A lower bound, because the number of reports depends on how many steps the contact lasts.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0], "Walker+");
    EXPECT_EQ(heard[1], "Walker+") << "and again at every step of the contact";
    heard.clear();
    walker->GetTransform().SetPosition({0, 0, 5});
    test::Step(3);
    // Three steps pass after the walker leaves, yet the end is reported a single time.
    EXPECT_THAT(heard, ElementsAre("Walker-"));
}

}  // namespace
