/*
 * Checks two small animation helpers on real components: the lookup of a player's clip states, and
 * the filter that passes named clip events on to a callback. Neither test steps the engine, so
 * what they expect must hold as soon as the calls return.
 */
#include <gmock/gmock.h>

#include "engine/animation/clip_player.h"
#include "foundation/dispatch/animation_event_call_helper.h"
#include "foundation/utils/engine_extends.h"

using namespace engine;

TEST(EngineExtends, FindsClipStatesByPlaceAndByPlaying) {
    const auto player = SceneObject::Create()->AddComponent<ClipPlayer>();
    player->AddClip(MakeAsset<AnimationClip>(), "idle");
    const auto run = player->AddClip(MakeAsset<AnimationClip>(), "run");
    // Adding clips starts none of them, so there is no playing state until Play is called.
    EXPECT_FALSE(EngineExtends::GetPlayingAnimation(*player));
    player->Play("run");
    EXPECT_EQ(EngineExtends::GetPlayingAnimation(*player), run);
    EXPECT_EQ(EngineExtends::GetState(*player, 1), run);
    // Places count from 0 in the order of adding: idle is 0 and run is 1, so 2 is past the end and
    // gives an empty result instead of an error.
    EXPECT_FALSE(EngineExtends::GetState(*player, 2));
}

TEST(AnimationEventCallHelper, ForwardsOnlyTheEventsThatNameIt) {
    const auto helper = SceneObject::Create()->AddComponent<AnimationEventCallHelper>();
    std::string seen;
    helper->animationEventCall = [&](const std::string& text) { seen += text; };
    // The test adds no receiver itself; one must be there once the helper has been added.
    ClipEventReceiver* receiver = helper->GetComponent<ClipEventReceiver>();
    receiver->OnClipEvent("Other", "no");
    // The first text selects the event and the second is what the callback gets, so "no" never
    // reaches seen.
    receiver->OnClipEvent("AnimationCallEvent", "yes");
    EXPECT_EQ(seen, "yes");
}
