/*
 * Checks when tagging an object with an id is announced and withdrawn by the two static
 * registries. Adding takes effect in the next frame step, while disabling or destroying reports at
 * once, so the tests place test::Step() between the calls they want to tell apart. Both registries
 * write to one list under a prefix, which also shows a message that came from the wrong one.
 */
#include "ui/guide/guide_instance.h"

#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "support/engine/harness.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using testing::ElementsAre;
using testing::IsEmpty;

/// Hears both registries.
class GuideInstanceTest : public testing::Test {
protected:
    // The handlers hold `this` inside static registries that outlive the fixture.
    GuideInstanceTest() {
        for (auto [registry, name] :
             {std::pair{&GuideInstance::registry, "guide"}, std::pair{&TipsGuideInstance::registry, "tips"}}) {
            registry->onInstanceAdd = [this, name](int id, Ref<SceneObject> object) {
                heard.push_back(fmt::format("{} add {} {}", name, id, object ? object->Name() : "none"));
            };
            registry->onInstanceRemove = [this, name](int id) {
                heard.push_back(fmt::format("{} remove {}", name, id));
            };
        }
    }

    ~GuideInstanceTest() override {
        // Assigning a fresh registry drops the handlers that point at this fixture as well as any
        // ids left over, so the next test starts empty.
        for (GuideRegistry* registry : {&GuideInstance::registry, &TipsGuideInstance::registry}) *registry = {};
    }

    const Ref<SceneObject> first = SceneObject::Create("First");
    const Ref<SceneObject> second = SceneObject::Create("Second");
    std::vector<std::string> heard;
};

TEST_F(GuideInstanceTest, AnIdIsAnnouncedAFrameAfterItsObjectIsEnabledAndGoesWithTheFirstDisabling) {
    GuideInstance::Add(first, 7);
    EXPECT_THAT(heard, IsEmpty()) << "not inside the call";
    test::Step();
    EXPECT_THAT(heard, ElementsAre("guide add 7 First"));

    GuideInstance::Add(second, 7);
    test::Step();
    EXPECT_THAT(heard, ElementsAre("guide add 7 First")) << "an id already registered is not announced again";
    // Two disablings give one removal: id 7 goes with the first of them, even though the other
    // object still carries it.
    second->SetActive(false);
    first->SetActive(false);
    EXPECT_THAT(heard, ElementsAre("guide add 7 First", "guide remove 7"));
    EXPECT_THAT(TipsGuideInstance::registry.instanceIDs, IsEmpty()) << "the registries are apart";

    heard.clear();
    // Enabling schedules an announcement while the object still has id 7. The id is read when the
    // frame runs, so the 8 given in between is the one announced.
    first->SetActive(true);
    GuideInstance::Add(first, 8);
    test::Step();
    EXPECT_THAT(heard, ElementsAre("guide add 8 First")) << "the id given in the same frame counts";
    // The new id waits for the next enabling. Disabling then looks for 9, which is not registered,
    // so 8 stays behind in the registry.
    GuideInstance::Add(first, 9);
    test::Step();
    first->SetActive(false);
    EXPECT_THAT(heard, ElementsAre("guide add 8 First")) << "a re-tagged object removes nothing";
    EXPECT_THAT(GuideInstance::registry.instanceIDs, ElementsAre(8));
    first->SetActive(true);
    test::Step();
    EXPECT_THAT(heard, ElementsAre("guide add 8 First", "guide add 9 First"));

    heard.clear();
    second->SetActive(true);
    second->SetActive(false);
    test::Step();
    EXPECT_THAT(heard, IsEmpty()) << "an object disabled before its frame registers nothing";
    // An id of 0 counts as no id and is not announced.
    GuideInstance::Add(SceneObject::Create("Untagged"), 0);
    test::Step();
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THROW(GuideInstance::Add(nullptr, 1), std::exception);
}

TEST_F(GuideInstanceTest, ATipsIdIsAnnouncedAtEveryEnablingAndRemovedOnlyWithItsObject) {
    TipsGuideInstance::Add(first, 3);
    test::Step();
    // Unlike a guide id, a tips id stays registered through a disabling, so nothing is heard until
    // the object is enabled again.
    first->SetActive(false);
    first->SetActive(true);
    test::Step();
    EXPECT_THAT(heard, ElementsAre("tips add 3 First", "tips add 3 First"));

    heard.clear();
    engine::DestroyNow(first);
    EXPECT_THAT(heard, ElementsAre("tips remove 3"));
    EXPECT_THAT(TipsGuideInstance::registry.instanceIDs, IsEmpty());
}

}  // namespace
