/*
 * Drives prefab handles through their whole life: request, load, build, attachment to parents, and
 * release. Handles for one name share a resource, which serves them either inside the request or
 * from the per-frame step, and the order in which callbacks fill a list shows which of the two
 * happened. What is set on a handle before it is built must appear on the finished object. The
 * tests also destroy, move and raise errors at awkward moments, since a completion can change the
 * lists that are being walked. Content has to be mounted before the manager is initialised.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "asset_fixture.h"
#include "assets/ab_manager.h"
#include "assets/i_prefab.h"
#include "engine/core/behaviour.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace {

using testing::ElementsAre;

constexpr const char* kBag = "uires/prefab/Bag.pakx";

class IResourceTest : public testing::Test {
protected:
    // The content is a member initialiser, so the data folder is set by the time Init runs.
    IResourceTest() : content(test::BagSources()) { IResourceManager::Init(); }

    /// Records which handles were completed, in order.
    IResourceInstance::InstanceCallBack Record() {
        return [this](const std::shared_ptr<IResourceInstance>& handle) { served.push_back(handle.get()); };
    }

    test::GameContent content;
    // Raw pointers used for identity alone; they keep no handle alive, so a test holds its handles
    // itself while it compares.
    std::vector<IResourceInstance*> served;
};

TEST_F(IResourceTest, AsynchronousHandlesCompleteInOrderWithWhatWasSetMeanwhile) {
    const auto parent = engine::SceneObject::Create("Parent");
    const auto first = IResourceManager::CreatePrefab(kBag, true, Record());
    const auto second = IResourceManager::CreatePrefab(kBag, true, Record());
    // Neither handle has an object yet. The parent, position, layer and active state are kept on
    // the handle and applied when the object is built, as the checks after the wait show.
    first->SetObjParent(parent);
    first->SetPosition(1, 2, 3);
    second->SetLayer(5);
    second->SetActive(false);
    EXPECT_TRUE(served.empty());
    EXPECT_EQ(first->GetResource(), second->GetResource());

    ASSERT_TRUE(test::StepUntil([&] { return served.size() == 2; }));
    EXPECT_THAT(served, ElementsAre(first.get(), second.get()));
    EXPECT_EQ(first->gameObject()->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(first->gameObject()->GetTransform().LocalPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(first->gameObject()->GetComponent<test::NoteHolder>()->note->Bytes(), "hello");
    EXPECT_EQ(second->gameObject()->Layer(), 5);
    // The layer reaches the children of the built object too, not just its root.
    EXPECT_EQ(second->gameObject()->GetTransform().Find("Pocket")->Owner().Layer(), 5);
    EXPECT_FALSE(second->gameObject()->ActiveSelf());
    EXPECT_EQ(IResourceManager::LoadingResourceCount(), 0);

    // The resource goes with its second handle, but the packages follow in two delays of ten
    // seconds. Bag is still there after 9 and gone after 10.1. The notes package was held by Bag,
    // so its own delay starts when Bag goes, and it takes another 10.1 to see it off.
    first->Destroy();
    second->Destroy();
    EXPECT_FALSE(IResourceManager::GetResource(kBag));
    test::Advance(9);
    EXPECT_TRUE(ABManager::Find(kBag));
    test::Advance(1.1);
    EXPECT_FALSE(ABManager::Find(kBag));
    EXPECT_TRUE(ABManager::Find("uires/notes.pakx"));
    test::Advance(10.1);
    EXPECT_FALSE(ABManager::Find("uires/notes.pakx"));
}

TEST_F(IResourceTest, TheFirstRequestFixesTheMode) {
    const auto async = IResourceManager::CreatePrefab(kBag, true, Record());
    // The resource was created by an asynchronous request, so this blocking one joins its waiting
    // handles and returns without an object.
    const auto blocking = IResourceManager::CreatePrefab(kBag, false, Record());
    EXPECT_TRUE(served.empty()) << "a blocking request on an asynchronous resource waits for the per-frame step";
    ASSERT_TRUE(test::StepUntil([&] { return served.size() == 2; }));
    // The resource is loaded by now, and still the new handle has to wait for the next step: two
    // served before it, three after.
    const auto later = IResourceManager::CreatePrefab(kBag, true, Record());
    EXPECT_EQ(served.size(), 2u) << "an asynchronous resource serves only from the per-frame step";
    test::Step();
    EXPECT_EQ(served.size(), 3u);

    // Here the blocking request comes first, so the resource serves inside each request, whatever
    // mode the later ones ask for.
    const auto plain = IResourceManager::CreatePrefab("uires/prefab/Plain.pakx", false, Record());
    EXPECT_EQ(served.back(), plain.get());
    const auto alsoPlain = IResourceManager::CreatePrefab("uires/prefab/Plain.pakx", true, Record());
    EXPECT_EQ(served.back(), alsoPlain.get()) << "an asynchronous request on a blocking one is served at once";
    EXPECT_EQ(alsoPlain->gameObject()->Layer(), 3);
    // A name has one resource of one kind; asking for it as another kind gives null.
    EXPECT_FALSE(IResourceManager::CreateTexture("uires/prefab/Plain.pakx", true)) << "the resource is a template";
}

TEST_F(IResourceTest, AHandleDestroyedBeforeTheLoadEndsIsNeverServed) {
    const auto handle = IResourceManager::CreatePrefab(kBag, true, Record());
    int destroyed = 0;
    handle->AddDestroyCallBack([&](const std::shared_ptr<IResourceInstance>&) { ++destroyed; });
    // One step lets the load get under way before the handle goes. The second Destroy must not run
    // the destroy callback again.
    test::Step();
    handle->Destroy();
    handle->Destroy();
    EXPECT_EQ(destroyed, 1);
    ASSERT_TRUE(test::StepUntil([] { return IResourceManager::LoadingResourceCount() == 0; }));
    EXPECT_TRUE(served.empty());
    EXPECT_FALSE(handle->gameObject());
    EXPECT_FALSE(IResourceManager::GetResource(kBag));

    // A new resource for the name is not removed by anything the old one does.
    const auto fresh = IResourceManager::CreatePrefab(kBag, false, Record());
    test::Step(3);
    EXPECT_EQ(IResourceManager::GetResource(kBag), fresh->GetResource());
    // Eleven seconds outlast the ten that an unused package is kept, so a release still pending
    // from the old resource would have taken the package by now.
    test::Advance(11);
    EXPECT_TRUE(ABManager::Find(kBag));
}

TEST_F(IResourceTest, EmptyAndMissingTemplatesGiveObjectsNamedEmpty) {
    // Templates are parked under an inactive root far off the origin, so that they neither run nor
    // show.
    const auto root = IResourceManager::PrefabCacheRoot();
    EXPECT_EQ(root->gameObject()->Name(), "ResGameObjectCache");
    EXPECT_FALSE(root->gameObject()->ActiveSelf());
    EXPECT_EQ(root->GetPosition(), (engine::Vector3{10000, 0, 0}));

    // An empty name has nothing to load, so even an asynchronous request is served inside the
    // call, with a bare object and no resource object behind it.
    const auto none = IResourceManager::CreatePrefab("", true, Record());
    EXPECT_EQ(served.back(), none.get());
    EXPECT_EQ(none->gameObject()->Name(), "empty");
    EXPECT_FALSE(none->resource());
    none->Destroy();
    const auto again = IResourceManager::CreatePrefab("", false, Record());
    EXPECT_EQ(again->GetResource(), IResourceManager::EmptyResource());
    EXPECT_EQ(again->gameObject()->Name(), "empty");

    // A package that does not exist still completes its handle, after a load, so callers get an
    // object to work with instead of waiting for ever.
    const auto missing = IResourceManager::CreatePrefab("uires/prefab/Nothing.pakx", true, Record());
    ASSERT_TRUE(test::StepUntil([&] { return missing->Complete(); }));
    EXPECT_EQ(missing->gameObject()->Name(), "empty");
}

TEST_F(IResourceTest, ChildHandlesWaitForTheirParentAndHangUnderANamedChild) {
    const auto parent = IResourceManager::CreatePrefab(kBag, true, Record());
    const auto child = IResourceManager::CreatePrefab("uires/prefab/Plain.pakx", false, Record());
    EXPECT_TRUE(child->gameObject()) << "built before it was attached";
    // The child's object exists already, so it is switched off until the parent has an object
    // named Pocket to hang it under.
    child->SetParent(parent, "Pocket");
    EXPECT_FALSE(child->gameObject()->ActiveSelf()) << "its parent is not complete";
    const auto late = IResourceManager::CreatePrefab("uires/prefab/Plain.pakx", false, Record());
    // An empty child name means the root of the parent's object.
    late->SetParent(parent, "");

    ASSERT_TRUE(test::StepUntil([&] { return parent->Complete(); }));
    // Both children were built in their own blocking requests, so they come ahead of the parent.
    EXPECT_THAT(served, ElementsAre(child.get(), late.get(), parent.get()));
    EXPECT_EQ(&child->gameObject()->GetTransform().Parent()->Owner(), &parent->GetTransform("Pocket")->Owner());
    EXPECT_TRUE(child->gameObject()->ActiveSelf());
    EXPECT_EQ(late->gameObject()->GetTransform().Parent(), &parent->gameObject()->GetTransform());

    // A handle hung under a plain object moves under its new parent handle, and the plain object is forgotten.
    const auto loose = engine::SceneObject::Create("Loose");
    const auto moved = IResourceManager::CreatePrefab("uires/prefab/Plain.pakx", false, Record());
    moved->SetObjParent(loose);
    moved->SetParent(parent, "Pocket");
    EXPECT_EQ(&moved->gameObject()->GetTransform().Parent()->Owner(), &parent->GetTransform("Pocket")->Owner());

    const test::LogCapture log;
    // The child already hangs under this parent, so the call would close a circle. It is turned
    // down with one logged error, and the parent keeps no parent handle.
    parent->SetParent(child, "");
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(parent->parent());

    // Destroying a handle takes the handles below it along.
    parent->Destroy();
    EXPECT_TRUE(child->Destroyed());
    EXPECT_TRUE(late->Destroyed());
}

TEST_F(IResourceTest, AServedChildThatLeavesItsWaitingParentIsBuiltInItsNewPlace) {
    const auto parent = IResourceManager::CreatePrefab(kBag, true, Record());
    const auto loose = engine::SceneObject::Create("Loose");
    // Served while the parent loads: it waits for the parent, and its resource no longer holds it as waiting.
    const auto toObject = IResourceManager::CreatePrefab("uires/prefab/Plain.pakx", true, Record());
    const auto toNothing = IResourceManager::CreatePrefab("uires/prefab/Plain.pakx", true, Record());
    const auto toOther = IResourceManager::CreatePrefab("uires/prefab/Plain.pakx", true, Record());
    for (const auto& child : {toObject, toNothing, toOther}) {
        child->SetParent(parent, "");
        // The child's turn with its resource is used up here without an object being built,
        // because its parent is not complete. From now on the parent alone can finish it, so a
        // child that leaves must be built by the move itself.
        child->GetResource()->ServeNow(child);
    }
    const auto other = IResourceManager::CreatePrefab(kBag, true, Record());
    ASSERT_FALSE(parent->Complete());
    ASSERT_FALSE(toObject->gameObject());

    // A plain object is ready at once, so nothing is left to wait for and the child is built and
    // its callback run inside this call.
    toObject->SetObjParent(loose);
    EXPECT_THAT(served, ElementsAre(toObject.get()));
    EXPECT_EQ(toObject->gameObject()->GetTransform().Parent(), &loose->GetTransform());
    // Without a parent the child is built as well, at the top of the scene.
    toNothing->SetParent(nullptr, "");
    EXPECT_THAT(served, ElementsAre(toObject.get(), toNothing.get()));
    EXPECT_FALSE(toNothing->gameObject()->GetTransform().Parent());
    // The wait passes from the old parent to the new one, and the callback must come just once,
    // from the new one.
    toOther->SetParent(other, "Pocket");
    EXPECT_FALSE(toOther->Complete()) << "its new parent is not complete either";

    ASSERT_TRUE(test::StepUntil([&] { return parent->Complete() && other->Complete(); }));
    // If the first parent still held any of the three, these frames would let a second callback
    // raise one of the counts below.
    test::Step(3);
    EXPECT_EQ(std::ranges::count(served, toObject.get()), 1);
    EXPECT_EQ(std::ranges::count(served, toNothing.get()), 1);
    EXPECT_EQ(std::ranges::count(served, toOther.get()), 1);
    EXPECT_EQ(&toOther->gameObject()->GetTransform().Parent()->Owner(), &other->GetTransform("Pocket")->Owner());
    EXPECT_TRUE(parent->children().empty());
}

TEST_F(IResourceTest, TheFrameStepStopsWhereACompletionShortenedTheLoadingListBelowIt) {
    // Four loaded resources, each with a handle that waits; the last one's completion ends the middle two.
    const std::string names[] = {kBag, "uires/prefab/Plain.pakx", "uires/notes.pakx", "uires/prefab/Nothing.pakx"};
    // Each name adds two handles, so name n owns 2n and 2n + 1: the even one is the primer, the
    // odd one records its completion. Bag has 0 and 1, the missing package 6 and 7.
    std::vector<std::shared_ptr<IPrefab>> handles;
    for (const std::string& name : names) {
        const auto primer = IResourceManager::CreatePrefab(name, true);
        handles.push_back(primer);
        handles.push_back(IResourceManager::CreatePrefab(name, true, Record()));
        // Serving the primer directly finishes the load outside the per-frame step, so the
        // recording handle of the same resource is left waiting for that step.
        primer->GetResource()->ServeNow(primer);
    }
    handles[7]->AddCreateCallBack([&](const std::shared_ptr<IResourceInstance>&) {
        // Handles 2 to 5 are both handles of Plain and both of notes, so those two resources end
        // while the step is walking the list.
        for (int i = 2; i < 6; ++i) handles[i]->Destroy();
    });
    ASSERT_EQ(IResourceManager::LoadingResourceCount(), 4);

    // The walk begins with the last resource. When its callback returns, the list of four has
    // shrunk to Bag alone, and the next position the walk would visit no longer exists. It must
    // stop there, and Bag is served one frame later.
    test::Step();
    EXPECT_THAT(served, ElementsAre(handles[7].get())) << "the first resource's turn lay beyond the list's end";
    test::Step();
    EXPECT_THAT(served, ElementsAre(handles[7].get(), handles[1].get()));
    EXPECT_EQ(IResourceManager::LoadingResourceCount(), 0);
}

TEST_F(IResourceTest, ACallbackThatRaisesLeavesTheOtherChildrenAndHandlesBuilt) {
    // The handle is recorded before the throw, so the order of callbacks stays visible even for
    // those that fail.
    const auto raise = [this](const std::shared_ptr<IResourceInstance>& handle) {
        served.push_back(handle.get());
        throw std::runtime_error("create callback failed");
    };
    const auto parent = IResourceManager::CreatePrefab(kBag, true, Record());
    // One resource for all, so that one pass of its completion serves them in this order.
    const auto first = IResourceManager::CreatePrefab(kBag, true, raise);
    const auto second = IResourceManager::CreatePrefab(kBag, true, Record());
    first->SetParent(parent, "");
    second->SetParent(parent, "");
    const auto raisingTop = IResourceManager::CreatePrefab(kBag, true, raise);
    const auto nextTop = IResourceManager::CreatePrefab(kBag, true, Record());

    const test::LogCapture log;
    ASSERT_TRUE(test::StepUntil([&] { return parent->Complete(); }));
    EXPECT_TRUE(nextTop->Complete()) << "in the same pass";
    // The parent's completion builds its children before its own callback runs, which puts first
    // and second ahead of it. Neither throw may cut the pass short.
    EXPECT_THAT(served, ElementsAre(first.get(), second.get(), parent.get(), raisingTop.get(), nextTop.get()));
    EXPECT_TRUE(second->Complete());
    EXPECT_EQ(second->gameObject()->GetTransform().Parent(), &parent->gameObject()->GetTransform());
    // One line for the raising child and one for the raising top handle.
    EXPECT_EQ(log.Count("create callback failed"), 2);
}

TEST_F(IResourceTest, ACopyOfANamedTemplateIsServedAtOnceEvenWhilePreloading) {
    IResourceManager::PreLoadResource(kBag, 2);
    // Repeating a preload must be harmless; the name in the next line yields no preloaded prefab.
    IResourceManager::PreLoadResource(kBag, 2);
    IResourceManager::PreLoadResource("uires/x", 7);
    ASSERT_TRUE(IResourceManager::GetPreLoadPrefab(kBag));
    EXPECT_FALSE(IResourceManager::GetPreLoadPrefab("uires/x"));

    // No frame has run since the preload began, so the lookup by the short name has to finish that
    // load itself before it can copy. The preloaded handle is complete afterwards.
    const auto copy = IResourceManager::GetPrefabGameObject("Bag");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Name(), "Bag");
    EXPECT_FALSE(copy->GetTransform().Parent());
    EXPECT_EQ(copy->GetComponent<test::NoteHolder>()->note->Bytes(), "hello");
    EXPECT_TRUE(IResourceManager::GetPreLoadPrefab(kBag)->Complete());

    // Plain was not preloaded. Asking for a copy loads its template and keeps it under the cache
    // root, where the last check finds it, while the copy stands free.
    const auto plain = IResourceManager::GetPrefabGameObject("Plain");
    EXPECT_EQ(plain->Layer(), 3);
    EXPECT_EQ(IResourceManager::GetPreLoadPrefab("uires/prefab/Plain.pakx")->gameObject()->GetTransform().Parent(),
              &IResourceManager::PrefabCacheRoot()->gameObject()->GetTransform());
}

}  // namespace

namespace test {

/// Stands in for the UI's component base, which the handles find by its class name.
class UIComponent : public engine::Behaviour {};
class UIPanel : public UIComponent {};

// The template names UIPanel and the handle looks for UIComponent by name, so both classes must be
// registered.
MIREL_REGISTER(UIComponent);
MIREL_REGISTER(UIPanel);

}  // namespace test

namespace {

// Uses its own content instead of the fixture's, so it repeats the fixture's order: content first,
// then Init.
TEST(IPrefabLookup, AHandleFindsItsObjectsUIComponentByClassName) {
    const test::GameContent content(test::TestContent::Sources{
        {"packages/uires/prefab/Panel.pakx/Panel.template.json", R"({"components": [{"class": "UIPanel"}]})"},
        {"packages/uires/prefab/Plain.pakx/Plain.template.json", "{}"},
    });
    IResourceManager::Init();
    const auto panel = IResourceManager::CreatePrefab("uires/prefab/Panel.pakx", true);
    EXPECT_FALSE(panel->GetUIComponent()) << "not built yet";
    ASSERT_TRUE(test::StepUntil([&] { return panel->Complete(); }));
    EXPECT_TRUE(panel->GetUIComponent().As<test::UIPanel>()) << "a kind of it counts";
    EXPECT_FALSE(panel->GetUIAnimation());
    // The mode is blocking, so the object is built by now and the null answer means that it has no
    // such component.
    EXPECT_FALSE(IResourceManager::CreatePrefab("uires/prefab/Plain.pakx", false)->GetUIComponent());
}

}  // namespace
