/*
 * Takes the UI manager through a panel's whole life: starting from the root, showing, sorting, hit
 * tests, closing, parking in the cache, coming back, and failing to load. Tests based on
 * UIManagerTest start with a UIWorld, request panels by name, step frames where a load takes time,
 * and then compare the manager's static state, the scene tree and the log. A closed panel either
 * moves below the inactive cache root or is destroyed, depending on whether a cache still holds
 * that very instance. The order of hooks and callbacks is read from test::happened.
 */
#include "ui/ui_manager.h"

#include <gmock/gmock.h>

#include "assets/i_texture.h"
#include "assets/object_helper.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/device/input.h"
#include "engine/device/settings.h"
#include "engine/io/files.h"
#include "game/game_center.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "ui/i_button.h"
#include "ui/ui_layer.h"
#include "ui/ui_ray_caster.h"
#include "ui_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using test::ObjectOf;
using testing::ElementsAre;

void PointAt(engine::Vector2 point) {
    engine::Input::InjectMouseMove(point);
    test::Step();
}

// Built without UIWorld: here GameCenter's state machine has to start the resources and the UI by
// itself.
TEST(UIManager, EnteringTheLoginStateStartsTheUIAndTheScripts) {
    const test::LogCapture log;
    const test::UIContent content;
    engine::Settings::Set("isPlatform", true);
    const Ref<GameCenter> root = SceneObject::Create("Root")->AddComponent<GameCenter>();
    ASSERT_TRUE(test::StepUntil([&] {
        const auto& states = root->stateMachine->CurrentStates();
        return !states.empty() && states[0]->name == "login";
    }));
    const Ref<SceneObject> uiRoot = SceneObject::Find("QORVRoot");
    ASSERT_TRUE(uiRoot);
    EXPECT_EQ(uiRoot->GetTransform().Child(0).Name(), "Cache");
    EXPECT_EQ(UIManager::dicUILayers.Count(), 3);
    EXPECT_EQ(log.Count("main ran"), 1);
}

class UIManagerTest : public testing::Test {
protected:
    // Declared before `world`, so it already captures when the constructor of UIWorld runs the
    // main script.
    test::LogCapture log;
    test::UIWorld world;
};

TEST_F(UIManagerTest, TheRootLoadMakesTheLayersTheCacheAndTheScriptHost) {
    const Ref<SceneObject> root = SceneObject::Find("QORVRoot");
    ASSERT_TRUE(root);
    EXPECT_EQ(UIManager::uiRoot->gameObject(), root);
    const engine::Transform& first = root->GetTransform().Child(0);
    EXPECT_EQ(first.Name(), "Cache");
    EXPECT_FALSE(first.Owner().ActiveSelf());
    EXPECT_EQ(UIManager::cacheRoot, &first.Owner());
    EXPECT_THAT(UIManager::dicUILayers.Keys(), ElementsAre("Scene", "Normal", "Top"));
    EXPECT_EQ(UIManager::GetLayer("Normal")->GetRoot()->Name(), "NormalCanvas");
    EXPECT_EQ(UIManager::uiCamera->Name(), "UICamera");
    EXPECT_TRUE(log.Has("main ran"));
    EXPECT_TRUE(SceneObject::Find("LuaHostBase"));

    UIManager::Initialize();
    EXPECT_EQ(log.Count("main ran"), 1) << "only the first start counts";

    const Ref<SceneObject> empty = SceneObject::CreateDormant("Empty")->FinishAsTemplate();
    // Whatever scene is asked for, the source supplies the empty template, so the load only clears
    // what is there.
    engine::Scenes::SetSource([&](const std::string&) { return engine::SceneContent{empty, 1}; });
    const Ref<SceneObject> loose = SceneObject::Create("Loose");
    engine::Scenes::Load("LoginStage");
    test::Step(2);
    // Loose shows that the load did replace the scene; otherwise the surviving root would prove
    // nothing.
    EXPECT_FALSE(loose);
    EXPECT_TRUE(SceneObject::Find("QORVRoot")) << "the root survives a replacing scene load";
    EXPECT_TRUE(SceneObject::Find("LuaHostBase"));
}

TEST_F(UIManagerTest, OverlappingPanelsAreSortedDrawnAndHitInOrder) {
    std::vector<std::shared_ptr<IPrefab>> panels;
    std::vector<std::string> clicks;
    // Sorted by order, PanelB (1) comes first, then PanelA and PanelC (both 5) in the order of the
    // calls. PanelB gets 2 and its inner depth of 10 raises that to 12, so PanelA gets 14 and
    // PanelC 16.
    const std::pair<const char*, int> opened[] = {{"PanelA", 5}, {"PanelB", 1}, {"PanelC", 5}};
    for (const auto& [name, order] : opened) {
        // `name` is captured by value: the callback may run in a later frame, when the loop's
        // binding is gone. `clicks` and `panels` outlive the loop.
        UIManager::LoadUIAsync(name, "Normal", order, [&, name](const std::shared_ptr<IResourceInstance>& instance) {
            auto panel = std::dynamic_pointer_cast<IPrefab>(instance);
            ObjectOf(panel).GetTransform().Find("Button")->Owner().GetComponent<IButton>()->clickCallBack.Add(
                [&clicks, name](Ref<SceneObject>) { clicks.push_back(name); });
            panels.push_back(panel);
        });
    }
    ASSERT_TRUE(test::StepUntil([&] { return panels.size() == 3; }));
    // The panels may finish in any order; sorting by resource name puts PanelA, PanelB and PanelC
    // at 0, 1 and 2.
    std::ranges::sort(panels, {}, [](const auto& panel) { return panel->GetResourceName(); });
    EXPECT_EQ(test::SortingOrderOf(panels[0]), 14);
    EXPECT_EQ(test::SortingOrderOf(panels[1]), 2);
    EXPECT_EQ(test::SortingOrderOf(panels[2]), 16);

    const engine::Bitmap frame = test::DrawFrame("three_panels");
    // All three boxes cover (600, 380). Only PanelB reaches down to (450, 170), since PanelA
    // starts at y 200 and PanelC at x 500; only PanelA reaches (320, 400), since PanelB starts at
    // x 400.
    EXPECT_THAT(frame.At(600, 380), test::IsColor(*engine::ParseHexColor("#4060d0")));
    EXPECT_THAT(frame.At(450, 170), test::IsColor(*engine::ParseHexColor("#40a040")));
    EXPECT_THAT(frame.At(320, 400), test::IsColor(*engine::ParseHexColor("#d04040")));

    world.Tap(test::UIWorld::kOverlap);
    EXPECT_THAT(clicks, ElementsAre("PanelC"));
    // A button shrinks about its lower-left corner while held, so the tap stays clear of its top.
    world.Tap({320, 400});
    EXPECT_THAT(clicks, ElementsAre("PanelC", "PanelA"));

    // A static flag that no panel resets, so it is set back before the taps that should count
    // again.
    UIManager::ClickEnable = false;
    world.Tap(test::UIWorld::kOverlap);
    EXPECT_THAT(clicks, ElementsAre("PanelC", "PanelA"));
    UIManager::ClickEnable = true;

    UIManager::SetLayerVisible("Normal", false);
    world.Tap(test::UIWorld::kOverlap);
    EXPECT_THAT(clicks, ElementsAre("PanelC", "PanelA"));
    // Hidden panels sit on layer 0, which the camera does not draw, so its background colour
    // #202020 shows.
    EXPECT_THAT(test::DrawFrame().At(600, 380), test::IsColor(*engine::ParseHexColor("#202020")));
    EXPECT_EQ(ObjectOf(panels[1]).Layer(), 0);

    UIManager::SetLayerVisible("Normal", true);
    world.Tap({320, 400});
    EXPECT_THAT(clicks, ElementsAre("PanelC", "PanelA", "PanelA"));
}

TEST_F(UIManagerTest, AClosedPanelIsParkedAndComesBackAsTheSameOne) {
    const std::shared_ptr<IPrefab> parent = world.Show("Parent");
    std::shared_ptr<IPrefab> child;
    UIManager::LoadUIChildAsync("Child", parent, "Slot", [&](const std::shared_ptr<IResourceInstance>& instance) {
        child = std::dynamic_pointer_cast<IPrefab>(instance);
    });
    ASSERT_TRUE(test::StepUntil([&] { return child != nullptr; }));
    EXPECT_EQ(ObjectOf(child).GetTransform().Parent()->Name(), "Slot");
    EXPECT_EQ(UIManager::GetLayer("Normal")->Entries()[0]->canvasOrder, 6) << "the child's depth of 4 above 2";

    // The copy carries the clone mark and hangs below the child; Kept has the same helper without
    // the mark. Only the marked one is destroyed when its panel is parked.
    const Ref<SceneObject> copy = SceneObject::Create("Copy");
    copy->AddComponent<ObjectHelper>()->isClone = true;
    copy->GetTransform().SetParent(&ObjectOf(child).GetTransform());
    const Ref<SceneObject> kept = SceneObject::Create("Kept");
    kept->AddComponent<ObjectHelper>();
    kept->GetTransform().SetParent(&ObjectOf(parent).GetTransform());

    // The child is closed first and is parked on its own, directly below the cache root and not
    // inside its parent.
    UIManager::RemoveChildUI(child);
    UIManager::RemoveUI("Normal", parent);
    EXPECT_FALSE(copy) << "a script's copy goes at once";
    EXPECT_TRUE(kept);
    EXPECT_EQ(ObjectOf(child).GetTransform().Parent(), &UIManager::cacheRoot->GetTransform());
    EXPECT_EQ(ObjectOf(parent).GetTransform().Parent(), &UIManager::cacheRoot->GetTransform());
    EXPECT_THAT(test::happened, ElementsAre("cache"));
    EXPECT_TRUE(UIManager::GetLayer("Normal")->Entries().empty());

    test::happened.clear();
    const std::shared_ptr<IPrefab> again = world.Show("Parent");
    EXPECT_EQ(again, parent);
    std::shared_ptr<IPrefab> childAgain;
    UIManager::LoadUIChildAsync("Child", again, "Slot", [&](const std::shared_ptr<IResourceInstance>& instance) {
        test::happened.push_back("callback");
        childAgain = std::dynamic_pointer_cast<IPrefab>(instance);
    });
    EXPECT_EQ(childAgain, child) << "a parked child comes back inside the call";
    EXPECT_THAT(test::happened, ElementsAre("reuse", "callback"));

    test::happened.clear();
    UIManager::RemoveChildUI(child);
    // LoadUIChildAsync above ran the hook before the callback. LoadUIAsync does it the other way
    // round, so its callback cannot count on OnUiReuse having run.
    UIManager::LoadUIAsync("Child", "Top", 0,
                           [&](const std::shared_ptr<IResourceInstance>&) { test::happened.push_back("callback"); });
    EXPECT_THAT(test::happened, ElementsAre("cache", "callback", "reuse")) << "LoadUIAsync calls back first";
    // Parks the child again, off its layer, so that being pushed out of the cache destroys it.
    UIManager::RemoveUI("Top", child);

    // The 32nd other panel pushes the parked child out; the parent, on screen, is only forgotten.
    std::vector<std::shared_ptr<IPrefab>> fillers;
    for (int i = 0; i < 31; ++i) fillers.push_back(world.Show("Filler" + std::to_string(i)));
    EXPECT_TRUE(child->gameObject());
    fillers.push_back(world.Show("Filler31"));
    EXPECT_TRUE(child->Destroyed());
    fillers.push_back(world.Show("Filler32"));
    EXPECT_FALSE(parent->Destroyed()) << "a panel on screen stays";
    // The cache has forgotten the parent by now, so closing destroys it where it would otherwise
    // be parked.
    UIManager::RemoveUI("Normal", parent);
    EXPECT_TRUE(parent->Destroyed());
}

TEST_F(UIManagerTest, OnlyTheCachedInstanceOfANameIsParked) {
    const std::shared_ptr<IPrefab> shown = world.Show("PanelA");
    std::shared_ptr<IPrefab> tips;
    // Tips panels are separate instances and do not take the cache's place for the name, which
    // Show() has filled with `shown`.
    UIManager::LoadPrefabTips("PanelA", "Top", 0, [&](const std::shared_ptr<IResourceInstance>& instance) {
        tips = std::dynamic_pointer_cast<IPrefab>(instance);
    });
    ASSERT_TRUE(test::StepUntil([&] { return tips != nullptr; })) << "PanelA's resource loads asynchronously";
    EXPECT_NE(tips, shown);
    EXPECT_EQ(tips->oldLayerName, "Top");

    UIManager::RemoveUI("Top", tips);
    EXPECT_TRUE(tips->Destroyed()) << "the cache holds another instance of the name";
    EXPECT_FALSE(shown->Destroyed());
    EXPECT_EQ(ObjectOf(shown).GetTransform().Parent(), &UIManager::GetLayer("Normal")->GetRoot()->GetTransform());

    EXPECT_EQ(world.Show("PanelA"), shown) << "loading a shown panel again gives it once more";
    EXPECT_EQ(UIManager::GetLayer("Normal")->Entries().size(), 2u);

    UIManager::CacheUI("PanelB");
    UIManager::CacheUI("PanelB");
    EXPECT_EQ(UIManager::alwaysCache.Count(), 1);
    const std::shared_ptr<IPrefab> always = UIManager::alwaysCache.Get("uires/panel/PanelB.pakx");
    ASSERT_TRUE(test::StepUntil([&] { return always->Complete(); }));
    EXPECT_EQ(ObjectOf(always).GetTransform().Parent(), &UIManager::cacheRoot->GetTransform());
    EXPECT_EQ(world.Show("PanelB"), always);
    // This empties the LRU cache but not alwaysCache: closing PanelB parks it again, while PanelA,
    // whose entry is gone, is destroyed.
    UIManager::ClearLruCache();
    UIManager::RemoveUI("Normal", always);
    EXPECT_FALSE(always->Destroyed());
    UIManager::RemoveUI("Normal", shown);
    EXPECT_TRUE(shown->Destroyed()) << "ClearLruCache forgot the shown panel";
}

TEST_F(UIManagerTest, APanelMadeByTheCallGetsNoReuseHooksThoughItsPackageWasThere) {
    // The tips panel loads the package blocking, so the next instance of it is complete within its creation.
    UIManager::LoadPrefabTips("Child", "Top", 0, {});
    // Drops whatever the tips panel noted, so the list below holds only what the second load
    // causes.
    test::happened.clear();
    std::shared_ptr<IPrefab> shown;
    UIManager::LoadUIAsync("Child", "Normal", 0, [&](const std::shared_ptr<IResourceInstance>& instance) {
        test::happened.push_back("callback");
        shown = std::dynamic_pointer_cast<IPrefab>(instance);
    });
    ASSERT_TRUE(shown);
    EXPECT_THAT(test::happened, ElementsAre("callback"));

    UIManager::RemoveUI("Normal", shown);
    test::happened.clear();
    UIManager::LoadUIAsync("Child", "Normal", 0, {});
    EXPECT_THAT(test::happened, ElementsAre("reuse")) << "a parked one is reused";
}

TEST_F(UIManagerTest, RayCastersCastOnlyWhenAPointerGoesDownOrUpAndOneRunTakesFingersAndTheMouse) {
    const std::shared_ptr<IPrefab> panel = world.Show("PanelC");
    const Ref<UIRayCaster> caster = ObjectOf(panel).GetComponent<UIRayCaster>();
    ASSERT_TRUE(caster);
    int clicks = 0;
    ObjectOf(panel).GetTransform().Find("Button")->Owner().GetComponent<IButton>()->clickCallBack.Add(
        [&](Ref<SceneObject>) { ++clicks; });
    // Asks the caster directly, at a fixed point. The event is the same each time, so a changed
    // answer can only come from the input of the current frame.
    const auto hits = [&] {
        engine::PointerEvent event;
        event.position = test::UIWorld::kOverlap;
        std::vector<engine::RaycastHit> found;
        caster->Raycast(event, found);
        return found.size();
    };

    world.Press(test::UIWorld::kOverlap);
    EXPECT_GT(hits(), 0u) << "a touch began";
    world.MoveTo(test::UIWorld::kOverlap + engine::Vector2{2, 0});
    EXPECT_EQ(hits(), 0u) << "a touch that only moves";
    world.Release();
    EXPECT_GT(hits(), 0u) << "a touch ended";
    test::Step();
    EXPECT_EQ(clicks, 1);

    PointAt(test::UIWorld::kOverlap);
    EXPECT_EQ(hits(), 0u) << "the mouse only moved";
    engine::Input::InjectMouseButton(0, true);
    test::Step();
    EXPECT_GT(hits(), 0u);
    // A press counts only in the frame in which it happens; one step later the button is merely
    // held.
    test::Step();
    EXPECT_EQ(hits(), 0u) << "held";
    engine::Input::InjectMouseButton(0, false);
    test::Step();
    EXPECT_GT(hits(), 0u);
    EXPECT_EQ(clicks, 2) << "the mouse clicks too";
}

TEST_F(UIManagerTest, AChildClosedAndReopenedWhileItLoadsIsCalledBackOnceWhenItArrives) {
    const std::shared_ptr<IPrefab> parent = world.Show("Parent");
    std::vector<std::string> heard;
    // Makes a callback that records its word. `what` is copied because the callback outlives the
    // call that made it.
    const auto note = [&](std::string what) {
        return [&heard, what](const std::shared_ptr<IResourceInstance>&) { heard.push_back(what); };
    };
    UIManager::LoadUIChildAsync("Child", parent, "Slot", note("first"));
    // No callback has run yet, so the loading instance is taken from the cache, which holds it
    // from the request on.
    const std::shared_ptr<IPrefab> child = UIManager::lRUCache->Get(UIManager::PanelPath("Child"))->prefab;
    // Were the child complete here, closing and reopening would not happen during a load and the
    // test would show nothing.
    ASSERT_FALSE(child->Complete());
    // Closing drops the pending request of "first". The reopening registers anew, and a further
    // request for a child that is already waiting adds no second callback.
    UIManager::RemoveChildUI(child);
    UIManager::LoadUIChildAsync("Child", parent, "Slot", note("reopened"));
    UIManager::LoadUIChildAsync("Child", parent, "Slot", note("while waiting"));
    ASSERT_TRUE(test::StepUntil([&] { return child->Complete(); }));
    test::Step();

    EXPECT_THAT(heard, ElementsAre("reopened")) << "the dropped request is not heard, the waiting one is";
    EXPECT_EQ(ObjectOf(child).GetTransform().Parent()->Name(), "Slot");
    EXPECT_EQ(UIManager::GetLayer("Normal")->Entries()[0]->canvasOrder, 6) << "the child's depth is numbered";
    EXPECT_EQ(child->layer(), parent->layer());
    EXPECT_EQ(ObjectOf(child).Layer(), parent->layer());
}

TEST_F(UIManagerTest, ANameThatHoldsAnotherKindOfResourceGivesLoggedStandInsAsAMissingPackageDoes) {
    // A texture package under a panel's name, as a script's preload of the wrong kind makes it.
    const std::string path = UIManager::PanelPath("TabsPanel");
    const std::shared_ptr<ITexture> texture = IResourceManager::CreateTexture(path, false);
    const std::shared_ptr<IResource> resource = texture->GetResource();
    // The handles that the panel requests leave on the texture resource keep it alive: let it go at the end.
    const std::shared_ptr<void> release(nullptr, [&](void*) {
        texture->Destroy();
        resource->ForgetInstances();
        resource->TryForceDestroy();
    });
    const std::shared_ptr<IPrefab> parent = world.Show("Parent");

    std::vector<std::shared_ptr<IPrefab>> served;
    const auto record = [&](const std::shared_ptr<IResourceInstance>& instance) {
        served.push_back(std::dynamic_pointer_cast<IPrefab>(instance));
    };
    UIManager::LoadUIAsync("TabsPanel", "Normal", 0, record);
    UIManager::LoadPrefabTips("TabsPanel", "Top", 0, record);
    UIManager::LoadUIChildAsync("TabsPanel", parent, "Slot", record);
    UIManager::CacheUI("TabsPanel");
    test::Step();
    // Three loads and CacheUI make four messages; CacheUI takes no callback, so three panels are
    // served.
    EXPECT_EQ(log.Count("uires/panel/TabsPanel.pakx is loaded as another kind of resource"), 4);
    ASSERT_EQ(served.size(), 3u);
    for (const std::shared_ptr<IPrefab>& panel : served) EXPECT_EQ(ObjectOf(panel).Name(), "empty");
    EXPECT_EQ(ObjectOf(served[0]).GetTransform().Parent(), &UIManager::GetLayer("Normal")->GetRoot()->GetTransform());
    EXPECT_EQ(ObjectOf(served[2]).GetTransform().Parent(), parent->GetTransform("Slot").Get());
    // The empty panels are not kept under the path in either cache, so closing them destroys them.
    EXPECT_FALSE(UIManager::lRUCache->Get(path));
    EXPECT_FALSE(UIManager::alwaysCache.Contains(path));

    UIManager::RemoveUI("Normal", served[0]);
    UIManager::RemoveUI("Top", served[1]);
    UIManager::RemoveChildUI(served[2]);
    for (const std::shared_ptr<IPrefab>& panel : served) EXPECT_TRUE(panel->Destroyed());
    EXPECT_EQ(world.Show("PanelB")->gameObject()->Name(), "PanelB") << "the UI goes on";
}

TEST_F(UIManagerTest, FailuresAndQueries) {
    EXPECT_THROW(UIManager::LoadUIAsync("PanelA", "Nowhere", 0, nullptr), std::runtime_error);
    const std::shared_ptr<IPrefab> loading = UIManager::lRUCache->Get("uires/panel/PanelA.pakx")->prefab;
    EXPECT_TRUE(loading) << "the panel was made before the layer was looked up";
    // An unknown layer throws when a panel is loaded into it; closing on one, even with a null
    // panel, and changing its visibility pass without an exception.
    UIManager::RemoveUI("Nowhere", nullptr);
    UIManager::SetLayerVisible("Nowhere", false);

    const std::shared_ptr<IPrefab> panel = world.Show("PanelC");
    const Ref<SceneObject> button = &ObjectOf(panel).GetTransform().Find("Button")->Owner();
    const auto rect = engine::RectTransform::Of(*button);
    // A null rect gives the zero vector. For the button, whose lower-left corner is at (500, 250),
    // the point (600, 300) becomes (100, 50).
    EXPECT_EQ(UIManager::ScreenPos2RectLocalPos({600, 300}, nullptr), engine::Vector3{});
    EXPECT_EQ(UIManager::WorldPos2RectLocalPos({1, 2, 3}, nullptr), engine::Vector3{});
    EXPECT_EQ(UIManager::ScreenPos2RectLocalPos({600, 300}, rect), (engine::Vector3{100, 50, 0}));

    PointAt({520, 260});
    // Starting at -1 makes it visible that both calls write: 20 and 10 on a hit, and 0 for x on a
    // miss.
    float x = -1, y = -1;
    EXPECT_TRUE(UIManager::GetMousePointOnUI(rect, x, y));
    EXPECT_NEAR(x, 20, 0.01);
    EXPECT_NEAR(y, 10, 0.01);
    EXPECT_TRUE(UIManager::IsMouseOnUI(button));

    // A holder of no size finds the button below it only when asked to look there.
    const Ref<engine::RectTransform> holder = SceneObject::Create("Holder")->AddComponent<engine::RectTransform>();
    holder->SetParent(&ObjectOf(panel).GetTransform(), engine::Keep::Local);
    holder->SetSizeDelta({0, 0});
    // The button keeps its place on screen under the new parent, so the mouse is still over it
    // while the holder itself has no area.
    button->GetTransform().SetParent(holder);
    EXPECT_FALSE(UIManager::IsMouseOnUI(&holder->Owner()));
    EXPECT_TRUE(UIManager::IsMouseOnUIRecursively(&holder->Owner()));

    PointAt({100, 100});
    EXPECT_FALSE(UIManager::GetMousePointOnUI(rect, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(UIManager::IsMouseOnUIRecursively(&holder->Owner()));
    EXPECT_FALSE(UIManager::IsMouseOnUI(SceneObject::Create("Plain")));
}

}  // namespace

TEST_F(UIManagerTest, APanelWhosePackageIsMissingOrDamagedIsNamedWithTheReason) {
    // The damaged cases come from the bytes of a good package: its first half has lost the zip
    // directory, which stands at the end, and the reversed copy has its signatures backwards.
    const std::string whole = engine::Files::Read(world.content.Path(UIManager::PanelPath("PanelA")));
    const std::pair<std::string, std::string> cases[] = {
        {"LanternPanle", "No such file"},
        {"Empty", ""},
        {"Cut", whole.substr(0, whole.size() / 2)},
        {"Scrambled", std::string(whole.rbegin(), whole.rend())},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const std::string file = world.content.Path(UIManager::PanelPath(name));
        if (name != "LanternPanle") engine::Files::Write(file, bytes);
        int calls = 0;
        UIManager::LoadUIAsync(name, "Normal", 0, [&](const std::shared_ptr<IResourceInstance>&) { ++calls; });
        // The callback comes even for a package that cannot be opened, so a caller that waits for
        // it does not hang.
        ASSERT_TRUE(test::StepUntil([&] { return calls > 0; }));
        // The message names the file, so earlier cases do not add to this count.
        EXPECT_EQ(log.Count(fmt::format("The package {} cannot be opened: ", file)), 1);
    }
    EXPECT_TRUE(log.Has("cannot be opened: cannot open " + world.content.Path("uires/panel/LanternPanle.pakx") +
                        ": No such file"));
    EXPECT_EQ(log.Count("cannot be opened: Not a zip archive"), 3);
}

TEST(UIManager, AMissingRootNamesItsPackage) {
    const test::LogCapture log;
    const test::UIContent content;
    // UIWorld would start the resources with the root in place, so its steps are repeated here
    // with the root package removed before Init().
    engine::Files::Remove(content.Path(UIManager::kRootPath));
    engine::SortingLayers::SetNames({"Scene", "Normal", "Top"});
    test::OpenScreen(test::UIWorld::kWidth, test::UIWorld::kHeight);
    IResourceManager::Init();
    test::Step();

    EXPECT_TRUE(log.Has(fmt::format("The package {} cannot be opened: ", content.Path(UIManager::kRootPath))));
    EXPECT_TRUE(log.Has("UIManager: the UI root uires/panel/qorvroot.pakx holds no canvas"));
    // Without a canvas in the root no layer is made, so the panel load throws and names both the
    // layer and the root.
    EXPECT_THAT([] { UIManager::LoadUIAsync("PanelA", "Normal", 0, nullptr); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::HasSubstr("there is no UI layer Normal in the UI root uires/panel/qorvroot.pakx")));
}
