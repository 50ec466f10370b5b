/*
 * Checks the life of scene objects, components, templates, assets and scenes: which hooks run and
 * when, how lookups and copies work, and what keeps an object alive. Most tests build objects with
 * probes, which note their hooks in one static list and can run a planned action inside a hook. A
 * test then steps frames or destroys something and compares the notes taken since the last look.
 * Plans are used up when they fire, and the fixture restarts the engine after each test so that
 * nothing carries over.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/core/asset.h"
#include "engine/core/class_info.h"
#include "engine/core/probe.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "support/engine/harness.h"

namespace test {
// Registration lets the lookups below find the class by the name "Probe".
MIREL_REGISTER(Probe);
}

namespace {

using namespace engine;
using test::Probe;
using testing::ElementsAre;
using testing::IsEmpty;

using Hooks = test::ProbeTest;
using Lookups = test::ProbeTest;
using Refs = test::ProbeTest;
using Copies = test::ProbeTest;
using StoredFields = test::ProbeTest;
using Ownership = test::ProbeTest;
using Scenes = test::ProbeTest;
using Transforms = test::ProbeTest;

// Create and enable run inside AddComponent, while start waits for the next frame.
TEST_F(Hooks, RunInOrderAndStartNeverInsideTheCall) {
    const auto a = Probe::Make("a");
    EXPECT_THAT(Probe::TakeNotes(), ElementsAre("a.create", "a.enable"));

    // Made during the update, b gets its start and late update in the same frame but its first
    // update only in the next.
    Probe::plans["a.update"] = [](Probe&) { Probe::Make("b"); };
    test::Step();
    EXPECT_THAT(Probe::TakeNotes(),
                ElementsAre("a.start", "a.update", "b.create", "b.enable", "b.start", "a.late", "b.late"));
    EXPECT_GT(Time::Now(), 0);

    // Destroy without a delay takes effect at the end of the next step, so the object still reads
    // as alive and gets one more update and late update.
    Destroy(a);
    EXPECT_TRUE(a);
    test::Step();
    EXPECT_THAT(Probe::TakeNotes(), ElementsAre("a.update", "b.update", "a.late", "b.late", "a.disable", "a.destroy"));
    EXPECT_FALSE(a);
}

// Everything is built below an inactive object, so no hook may run yet, and a probe destroyed in
// that state gets none at all.
TEST_F(Hooks, WaitForTheFirstActivationAndFireOnlyOnAChange) {
    const auto off = SceneObject::Create("off");
    off->SetActive(false);
    const auto parent = Probe::Make("parent", off);
    const auto child = Probe::Make("child", parent);
    DestroyNow(Probe::Make("never", parent));
    child->GetComponent<Probe>()->SetEnabled(false);
    EXPECT_THAT(Probe::TakeNotes(), IsEmpty());

    // Leaving the inactive parent is what activates the object, since its own flag was on all
    // along; the SetActive after it changes nothing and must not repeat a hook. The child's probe
    // is switched off, so it gets its create but no enable.
    parent->GetTransform().SetParent(nullptr);
    parent->SetActive(true);
    EXPECT_THAT(Probe::TakeNotes(), ElementsAre("parent.create", "parent.enable", "child.create"));

    child->GetComponent<Probe>()->SetEnabled(true);
    // Moving below the inactive object disables the whole branch, parent before child.
    parent->GetTransform().SetParent(&off->GetTransform());
    EXPECT_THAT(Probe::TakeNotes(), ElementsAre("child.enable", "parent.disable", "child.disable"));
}

TEST_F(Hooks, AnExceptionIsLoggedAndTheFrameGoesOn) {
    const test::LogCapture log;
    Probe::Make("a");
    Probe::Make("b");
    // Using an empty Ref throws NullReference. That ends only this one hook: b still updates, a
    // still gets its late update, and one error is logged.
    Probe::plans["a.update"] = [](Probe&) { Ref<SceneObject>()->SetActive(true); };
    test::Step();
    EXPECT_THAT(Probe::TakeNotes(), testing::IsSupersetOf({"b.update", "a.late"}));
    EXPECT_THAT(log.Errors(), testing::SizeIs(1));
}

// Whichever hook destroys whichever relative, every probe ends with balanced hooks and gets none afterwards.
TEST_F(Hooks, MayDestroyTheirOwnObjectItsParentOrItsSiblings) {
    // Seven hooks, five victims and two ways to destroy give 70 cases.
    for (const char* hook : {"create", "enable", "start", "update", "late", "disable", "destroy"}) {
        for (const char* victim : {"parent", "first", "actor", "last", "component"}) {
            for (const bool atOnce : {true, false}) {
                SCOPED_TRACE(testing::Message() << hook << " destroys " << victim << (atOnce ? " at once" : ""));
                // The family grows below an inactive object so that no hook runs before the plan
                // is in place.
                const auto top = SceneObject::Create("top");
                top->SetActive(false);
                std::map<std::string, Ref<SceneObject>> family{{"parent", Probe::Make("parent", top)}};
                for (const char* name : {"first", "actor", "last"}) family[name] = Probe::Make(name, family["parent"]);

                Probe::plans[std::string("actor.") + hook] = [&](Probe& probe) {
                    // "component" is not in the family and stands for the probe itself, whose
                    // object then lives on until the top is destroyed.
                    const Ref<Object> target = family.contains(victim) ? Ref<Object>(family[victim]) : &probe;
                    // Destroying the same target twice must do no more than doing it once.
                    for (int twice = 0; twice < 2; ++twice) atOnce ? DestroyNow(target) : Destroy(target);
                    // Even after destroying itself, a probe can still be used until its hook
                    // returns.
                    EXPECT_EQ(probe.Name(), "actor");
                };
                // Activation brings create and enable, the two frames bring start, update and late
                // update, and DestroyNow brings disable and destroy for cases that have not
                // reached them. The last step carries out a Destroy asked for during that
                // teardown.
                top->SetActive(true);
                test::Step(2);
                DestroyNow(top);
                test::Step();

                // A plan leaves the map when it fires, so an empty map proves that the hook under
                // test was reached.
                EXPECT_THAT(Probe::plans, IsEmpty());
                const std::vector<std::string> notes = Probe::TakeNotes();
                for (const auto& [name, object] : family) {
                    std::vector<std::string> own;
                    for (const std::string& note : notes) {
                        // Cuts the name and the dot, so "actor.enable" becomes "enable".
                        if (note.starts_with(name)) own.push_back(note.substr(name.size() + 1));
                    }
                    const auto count = [&](const char* what) { return std::count(own.begin(), own.end(), what); };
                    EXPECT_FALSE(object);
                    EXPECT_EQ(count("enable"), count("disable")) << name;
                    EXPECT_EQ(count("create"), count("destroy")) << name;
                    // A probe destroyed before its create has no notes, which is balanced as well.
                    EXPECT_TRUE(own.empty() || own.back() == "destroy") << name;
                }
            }
        }
    }
    EXPECT_THAT(AllObjects(), IsEmpty());
}

TEST_F(Hooks, ADestroyHookCanRescueAChild) {
    const auto parent = Probe::Make("parent");
    const auto child = Probe::Make("child", parent);
    // The child leaves while its parent is already being destroyed, and must then be spared both
    // at once and in the following frame.
    Probe::plans["parent.destroy"] = [&](Probe&) { child->GetTransform().SetParent(nullptr); };
    DestroyNow(parent);
    test::Step();
    ASSERT_TRUE(child);
    EXPECT_TRUE(child->GetComponent<Probe>()->IsActiveAndEnabled());
}

// root > (off > deep), (on > leaf); each object holds a probe, "deep" a second one.
TEST_F(Lookups, GoUpOrDepthFirstInSiblingOrderAndSkipOnlyWhatIsSwitchedOff) {
    const auto root = Probe::Make("root");
    const auto on = Probe::Make("on", root), off = Probe::Make("off", root);
    const auto deep = Probe::Make("deep", off), leaf = Probe::Make("leaf", on);
    deep->AddComponent<Probe>();
    off->SetActive(false);
    // "off" was made second; moving it to the front makes sibling order differ from creation
    // order, which the second list below relies on.
    off->GetTransform().SetAsFirstSibling();

    const auto names = [](const std::vector<Ref<Probe>>& probes) {
        std::vector<std::string> found;
        for (const Ref<Probe>& probe : probes) found.push_back(probe->Name());
        return found;
    };
    EXPECT_THAT(names(root->GetComponentsInChildren<Probe>()), ElementsAre("root", "on", "leaf"));
    EXPECT_THAT(names(root->GetComponentsInChildren<Probe>(Inactive::Include)),
                ElementsAre("root", "off", "deep", "deep", "on", "leaf"));
    // The object a downward search starts from counts as reached even when it is inactive itself.
    EXPECT_EQ(off->GetComponentInChildren<Probe>(), off->GetComponent<Probe>());
    // A lookup by a base class finds derived components, here both probes.
    EXPECT_EQ(deep->GetComponents<Behaviour>().size(), 2u);

    // "deep" is inactive through its parent, so the upward search passes over "deep" and "off" and
    // ends at the root.
    EXPECT_EQ(deep->GetComponentInParent<Probe>(), root->GetComponent<Probe>());
    EXPECT_EQ(deep->GetComponentInParent<Probe>(Inactive::Include), deep->GetComponent<Probe>());
    // Lookup by name accepts a base class name too.
    EXPECT_EQ(leaf->GetComponent("Behaviour"), leaf->GetComponent<Probe>());
    EXPECT_EQ(leaf->GetComponent("Gate"), nullptr);
    using Reach = SceneObject::Reach;
    EXPECT_EQ(deep->GetComponent("Probe", Reach::Parents), root->GetComponent<Probe>());
    EXPECT_EQ(root->GetComponent("Behaviour", Reach::Children, Inactive::Include), root->GetComponent<Probe>());
    EXPECT_EQ(off->GetComponent("Probe", Reach::Children), off->GetComponent<Probe>());
    EXPECT_EQ(leaf->GetComponent("Gate", Reach::Parents), nullptr);

    // A transform's path is relative to it and goes level by level; an empty path gives the
    // transform itself.
    EXPECT_EQ(root->GetTransform().Find("off/deep"), &deep->GetTransform());
    EXPECT_EQ(root->GetTransform().Find(""), &root->GetTransform());
    EXPECT_EQ(root->GetTransform().Find("on/deep"), nullptr);
    // The global search skips inactive objects. A path without a leading slash may begin at any
    // depth, while a leading slash ties it to a root, so "/on/leaf" finds nothing.
    EXPECT_EQ(SceneObject::Find("deep"), nullptr);
    EXPECT_EQ(SceneObject::Find("on/leaf"), leaf);
    EXPECT_EQ(SceneObject::Find("/on/leaf"), nullptr);
    EXPECT_EQ(SceneObject::Find("/root/on/leaf"), leaf);
}

TEST_F(Refs, ReadAsEmptyAfterDestructionAndKeepTheirIdentity) {
    const auto a = SceneObject::Create(), b = SceneObject::Create();
    // Refs serve as hash keys, so hash and equality must not change when their objects die.
    const std::unordered_map<Ref<SceneObject>, int> map{{a, 1}, {b, 2}};
    Destroy(a, 0.1f);
    DestroyNow(b);
    // A step is 0.02 seconds: four make 0.08 and leave the object alive, the fifth reaches 0.1.
    test::Step(4);
    EXPECT_TRUE(a);
    test::Step();
    EXPECT_EQ(a, nullptr);
    EXPECT_THROW(a->Name(), NullReference);
    // Both refs now equal nullptr, yet each still finds its own entry.
    EXPECT_EQ(map.at(a), 1);
    EXPECT_EQ(map.at(b), 2);
}

// An asset that refers to another, so that the ownership test can follow a chain of them.
struct Paint : Asset {
    Ref<Paint> undercoat;
};

// Gives the copy and load tests a component with a plain number, a list of nested records,
// references to a transform and an asset, and two counters that OnCreate fills in.
class Door : public Behaviour {
public:
    struct Hinge {
        static void Describe(Fields<Hinge>& fields) { fields.Add("pin", &Hinge::pin).Add("angle", &Hinge::angle); }
        Ref<Transform> pin;
        std::uint8_t angle = 90;
    };

    static void Describe(Fields<Door>& fields) {
        fields.Add("openSeconds", &Door::openSeconds).Add("hinges", &Door::hinges).Add("paint", &Door::paint);
    }

    float openSeconds = 2;
    std::vector<Hinge> hinges;
    Ref<Paint> paint;
    // Stays -1 until OnCreate has run, which tells an object that was never created from one
    // created with no hinges.
    int hingesAtCreation = -1;
    int childrenAtCreation = -1;

private:
    void OnCreate() override {
        // Records what is already in place when the hook runs: a copy must have its fields and
        // children by then.
        hingesAtCreation = static_cast<int>(hinges.size());
        childrenAtCreation = GetTransform().ChildCount();
    }
};
// Adds nothing of its own, so that fields described by a base class are tested through a
// registered derived one.
class Gate : public Door {};
MIREL_REGISTER(Gate);

// Builds a dormant object, lets the caller fill it and turns it into a template. Components added
// meanwhile get no create hook. The caller has to hold the result, or a reference into it, to keep
// the template past the next step.
Ref<SceneObject> MakeTemplate(const std::function<void(SceneObject&)>& fill) {
    SceneObject* root = SceneObject::CreateDormant("template").Get();
    fill(*root);
    return root->FinishAsTemplate();
}

/// Notes its destroy and release hooks as a probe does.
class Keeper : public Behaviour {
    void OnDestroy() override { Probe::notes.push_back(Name() + ".destroy"); }
    void OnRelease() override { Probe::notes.push_back(Name() + ".release"); }
};
MIREL_REGISTER(Keeper);

TEST_F(Hooks, TheReleaseHookRunsOnceAtEveryDestructionButOfATemplate) {
    const auto shown = SceneObject::Create("shown");
    shown->AddComponent<Keeper>();
    const auto never = SceneObject::Create("never");
    // Switched off before the keeper is added, so this object and the one below it are never
    // created and get a release without a destroy.
    never->SetActive(false);
    never->AddComponent<Keeper>();
    const auto below = SceneObject::Create("below");
    below->GetTransform().SetParent(&never->GetTransform());
    below->AddComponent<Keeper>();
    const auto source = MakeTemplate([](SceneObject& root) { root.AddComponent<Keeper>(); });

    DestroyNow(shown);
    // Asked for twice, but released once. It waits for the step, which is why "shown" comes first
    // in the notes.
    Destroy(never);
    Destroy(never);
    test::Step();
    EXPECT_THAT(Probe::TakeNotes(), ElementsAre("shown.destroy", "shown.release", "never.release", "below.release"));
    // Nothing inside a template was ever started, so neither hook runs.
    DestroyNow(source);
    EXPECT_THAT(Probe::TakeNotes(), IsEmpty());
}

TEST_F(Hooks, ACopyMadeBelowADyingObjectGoesWithItAndTakesNoTimedCalls) {
    const auto parent = Probe::Make("parent");
    Probe::Make("child", parent);
    const auto source = MakeTemplate([](SceneObject& root) { root.AddComponent<Probe>(); });
    Ref<SceneObject> copy;
    int calls = 0;
    // Runs while the parent is on its way out, so the new copy hangs below an object that is
    // already dying.
    Probe::plans["child.destroy"] = [&](Probe&) {
        copy = Instantiate(*source, &parent->GetTransform());
        copy->GetComponent<Probe>()->CallLater("late", 0, [&] { ++calls; });
    };
    DestroyNow(parent);
    test::Step(2);
    EXPECT_FALSE(copy);
    EXPECT_EQ(calls, 0);
    // The copy would note hooks under the template's name; none may have run.
    EXPECT_THAT(Probe::TakeNotes(), testing::Not(testing::Contains(testing::StartsWith("template"))));
}

TEST_F(Copies, RemapInnerReferencesAndKeepOuterOnes) {
    const auto outside = SceneObject::Create("outside");
    const auto source = MakeTemplate([&](SceneObject& root) {
        const auto leaf = Probe::Make("leaf", &root);
        leaf->SetActive(false);
        const Ref<Door> door = root.AddComponent("Gate").As<Door>();
        // One pin points inside the template and one outside it: the copy's first pin has to lead
        // to its own leaf, the second to the same outside object.
        door->hinges = {{&leaf->GetTransform(), 10}, {&outside->GetTransform(), 20}};
        door->SetEnabled(false);
    });
    // Drops notes made while building, so that the check below sees only what the copying adds.
    Probe::TakeNotes();

    const Ref<Door> copy = Instantiate(*source->GetComponent<Door>());
    // The hook ran although the door is switched off, and found both hinges and the child in
    // place.
    EXPECT_EQ(copy->hingesAtCreation, 2);
    EXPECT_EQ(copy->childrenAtCreation, 1);
    EXPECT_FALSE(copy->Enabled());
    EXPECT_EQ(copy->hinges[0].pin, copy->GetTransform().Find("leaf"));
    EXPECT_EQ(copy->hinges[1].pin, &outside->GetTransform());
    EXPECT_EQ(copy->hinges[1].angle, 20);
    // The leaf is inactive in the copy as well, so its probe stays silent.
    EXPECT_THAT(Probe::notes, IsEmpty());
    EXPECT_EQ(source->GetComponent<Door>()->hingesAtCreation, -1);
}

TEST_F(StoredFields, KeepDefaultsAndNameTheFieldOfAFault) {
    const Ref<Gate> gate = SceneObject::Create()->AddComponent<Gate>();
    // Gives the error text, or an empty string when the load succeeds.
    const auto load = [&](const Value& value) -> std::string {
        LoadContext context;
        try {
            ClassInfo::Of(*gate)->Load(*gate, value, context);
        } catch (const FieldError& error) {
            return error.what();
        }
        return "";
    };
    // Makes a list of two hinges, the first without any fields, so that a fault in the second has
    // to be reported with index 1.
    const auto hinge = [](const char* field, Value value) {
        return Value::Record({{"hinges", Value::List({Value::Record(), Value::Record({{field, value}})})}});
    };
    EXPECT_EQ(load(hinge("angle", 45)), "");
    // A field absent from the record keeps its default.
    EXPECT_EQ(gate->hinges[0].angle, 90);
    EXPECT_EQ(gate->hinges[1].angle, 45);
    EXPECT_EQ(gate->openSeconds, 2);
    // The range is that of the field's type: an unsigned byte ends at 255.
    EXPECT_EQ(load(hinge("angle", 256)), "hinges[1].angle: 256 is outside 0..255");
    EXPECT_EQ(load(hinge("angle", 1.5)), "hinges[1].angle: expected a whole number");
    // The misspelling is deliberate: an unknown name is an error, not skipped.
    EXPECT_EQ(load(hinge("angel", 1)), "hinges[1].angel: unknown field");
    // Zero is not taken for false.
    EXPECT_EQ(load(Value::Record({{"enabled", 0}})), "enabled: expected true or false");
    EXPECT_EQ(load(Value::Record({{"enabled", false}})), "");
    EXPECT_FALSE(gate->Enabled());
}

TEST_F(Ownership, AssetsAndTemplatesGoWithTheLastOutsideRef) {
    Ref<Transform> part;
    MakeTemplate([&](SceneObject& root) {
        const Ref<Door> door = root.AddComponent<Gate>();
        // The template refers to itself here; such an inner reference must not keep it alive.
        door->hinges = {{&root.GetTransform()}};
        door->paint = MakeAsset<Paint>();
        door->paint->undercoat = MakeAsset<Paint>();
        SceneObject::Create("part")->GetTransform().SetParent(&root.GetTransform());
    });
    // The returned template was dropped at once but is still there until the next step. From here
    // on a reference to one inner part holds the whole of it.
    part = AllObjectsOf<Gate>().at(0)->GetTransform().Find("part");
    test::Step();
    const auto copy = Instantiate(part->Root().Owner());

    part = nullptr;
    test::Step();
    // The template is gone and the copy's gate is left, with the paint and, through it, the
    // undercoat still in use.
    EXPECT_EQ(AllObjectsOf<Gate>().size(), 1u);
    EXPECT_EQ(AllObjectsOf<Paint>().size(), 2u);
    Destroy(copy);
    test::Step();
    EXPECT_THAT(AllObjects(), IsEmpty());
}

TEST_F(Scenes, AReplacingLoadSparesOnlyWhatIsKept) {
    const auto contents = MakeTemplate([](SceneObject& root) { Probe::Make("ground", &root); });
    // The engine's class needs its full name, because the plain one means the test fixture here. A
    // name without contents makes the load fail.
    engine::Scenes::SetSource([&](const std::string& name) {
        return SceneContent{name == "missing" ? nullptr : contents, 3};
    });
    std::vector<std::string> notices;
    engine::Scenes::OnLoaded().Add([&](int, const std::string& name) { notices.push_back(name); });

    engine::Scenes::Load("town");
    const auto extra = engine::Scenes::Load("extra", SceneMode::Additive);
    const auto missing = engine::Scenes::Load("missing");
    // Loads only queue up; they are carried out during the next step.
    EXPECT_FALSE(extra->IsDone());
    test::Step();
    EXPECT_TRUE(extra->IsDone() && !extra->Failed() && missing->Failed());
    // The failed load would have replaced everything, but it leaves both loaded scenes as they
    // were.
    EXPECT_EQ(engine::Scenes::ActiveName(), "town");
    EXPECT_EQ(engine::Scenes::Roots().size(), 2u);
    EXPECT_EQ(engine::Scenes::RootsOf("extra").size(), 1u);
    EXPECT_TRUE(engine::Scenes::SetActive("extra"));
    EXPECT_EQ(engine::Scenes::ActiveName(), "extra");
    EXPECT_TRUE(engine::Scenes::SetActive("town"));
    EXPECT_EQ(Time::SinceSceneLoad(), 0);
    test::Step(2);
    EXPECT_NEAR(Time::SinceSceneLoad(), 0.04, 1e-6);

    const auto kept = SceneObject::Create("kept"), loose = Probe::Make("loose"), adopted = SceneObject::Create();
    kept->KeepAcrossScenes();
    adopted->KeepAcrossScenes();
    // Only the root's mark counts: once below "loose", the adopted object goes with it despite its
    // own.
    adopted->GetTransform().SetParent(&loose->GetTransform());
    const auto keptChild = Probe::Make("child", kept);
    // While the old scene is being torn down, its name is still the active one.
    Probe::plans["loose.destroy"] = [](Probe&) { EXPECT_EQ(engine::Scenes::ActiveName(), "town"); };
    engine::Scenes::Load("cave");
    test::Step();

    EXPECT_FALSE(loose || adopted);
    EXPECT_EQ(Time::SinceSceneLoad(), 0);
    EXPECT_EQ(SceneObject::Find("/kept/child"), keptChild);
    // The two roots are the kept object and the contents of "cave".
    EXPECT_EQ(engine::Scenes::Roots().size(), 2u);
    // The additive scene was unloaded with the rest, so it can no longer be made active.
    EXPECT_FALSE(engine::Scenes::SetActive("extra"));
    // The failed load raises no notice.
    EXPECT_THAT(notices, ElementsAre("town", "extra", "cave"));
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlacementUnlessAsked) {
    Transform& parent = SceneObject::Create()->GetTransform();
    parent.SetPosition({1, 2, 3});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = SceneObject::Create()->GetTransform();
    child.SetPosition({3, 2, 3});

    child.SetParent(&parent);
    // The child lies 2 along world x from the parent. The quarter turn makes that the parent's
    // forward axis, and the scale of 2 halves it, hence (0, 0, 1).
    EXPECT_EQ(child.LocalPosition(), (Vector3{0, 0, 1}));
    EXPECT_EQ(child.LossyScale(), Vector3::one);
    EXPECT_EQ(child.Forward(), Vector3::forward);

    const std::uint32_t version = child.WorldVersion();
    // Setting the position it already has must not mark the children as moved.
    parent.SetPosition({1, 2, 3});
    EXPECT_EQ(child.WorldVersion(), version);
    // Translate moves along the parent's own forward, which is world x after the turn, so the
    // child goes from x 3 to 4.
    parent.Translate(Vector3::forward);
    EXPECT_EQ(child.Position(), (Vector3{4, 2, 3}));

    const test::LogCapture log;
    // A parent below its own child would close a loop, and a position that is not a number would
    // spread to all below. Each is refused with one logged error.
    parent.SetParent(&child);
    child.SetPosition({NAN, 0, 0});
    EXPECT_EQ(log.Errors().size(), 2u);
    // With the local placement kept, the old local position becomes the world position.
    child.SetParent(nullptr, Keep::Local);
    EXPECT_EQ(child.Position(), (Vector3{0, 0, 1}));
}

}  // namespace
