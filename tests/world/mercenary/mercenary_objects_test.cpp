/*
 * Follows mercenary scene objects from placeholder to loaded model: the main player's own, another
 * player's, and a preview. An own mercenary comes from the squad of a fight list, asks the server
 * to create it once its model is loaded, and takes its scene id and registry place from the
 * awakening message. Another player's has its id from the start and is registered as a
 * placeholder; a preview stays out of the registry. Loads finish over frames, so tests step the
 * engine until the callback has run.
 */
#include <gmock/gmock.h>

#include "behaviour/ability/ability_instance.h"
#include "behaviour/command/command_cast_ability_on.h"
#include "behaviour/command/command_mng.h"
#include "behaviour/fight/entourage_anim_fsm.h"
#include "behaviour/fight/entourage_auto_fight_fsm.h"
#include "behaviour/head/head_text_ctrl.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "mercenary_rows.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/smart_actor_renderer_ctrl.h"
#include "protocol/messages/pt_entourage_create_model_f03a.h"
#include "protocol/messages/pt_on_scene_heros_f134.h"
#include "protocol/messages/pt_req_entourage_create_model_f03b.h"
#include "protocol/records/scene_entourage.h"
#include "support/engine/harness.h"
#include "support/net/loopback_peer.h"
#include "support/play/mercenary_rig.h"
#include "world/data/actor_info.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/entourage_mng.h"
#include "world/mercenary/main_entourage.h"
#include "world/mercenary/other_entourage.h"
#include "world/preview/preview_entourage.h"
#include "world/smart_actor.h"

namespace {

using engine::Ref;
using engine::Vector3;
using test::LoopbackPeer;
using test::MercenaryRig;

constexpr std::uint64_t kBase = EntourageMng::kSceneIdBase;

// 3030 needs a target within 3 units.
const char* kPerformance = R"([{"skillId": 3030, "castType": 0, "skillTargetType": 1, "castRange": 3}])";

class MercenaryObjectsTest : public testing::Test {
protected:
    MercenaryObjectsTest()
        : rig({.entourage = test::kEntourageRows,
               .items = test::kItemRows,
               .occupation = test::kOccupationRows,
               .skillMain = R"([{"skillId": 3030, "skillMode": 3}])",
               .skillPerformance = kPerformance,
               .extra = MercenaryRig::Model("hero_a")}) {
        stage = engine::SceneObject::Create("Stage")->AddComponent<GameStage>();
        stage->InitSector(400, 400, 1, 10, 0, 0);
        // The stage becomes the current one before the player is made, so that actors placed from
        // here on have a registry to enter.
        GameCenter::curGameStage = stage;
        player = MakeActor(MercenaryRig::kPlayerId, ObjectType::Player, {10, 0, 10});
        GameCenter::curMainPlayer = player;
        // The empty handler is needed: with no subscriber a fight list fills the squad map but
        // leaves unfinisedNum and isOper untouched.
        GameCenter::entourageMng->OnEntourageFightFinished.Add([] {});
    }

    // This body runs before the members are destroyed, so the global map and pointers let go of
    // the actors and the stage while the rig still exists.
    ~MercenaryObjectsTest() override {
        GameCenter::curMainEntourageDic.Clear();
        GameCenter::curMainPlayer = nullptr;
        GameCenter::curGameStage = nullptr;
    }

    /// A registered fighting actor at `position`.
    static Ref<SmartActor> MakeActor(std::uint64_t id, ObjectType type, Vector3 position) {
        auto info = std::make_shared<ActorInfo>();
        info->serverData->serverInstanceID = id;
        const Ref<SmartActor> actor =
            Actor::CreatePlaceholder<SmartActor>("Actor " + std::to_string(id), "Player", "Default", info, 6);
        // The registry looks objects up by type and id, so both are set before the placeholder is
        // placed: the id in the info above, the type here.
        actor->typeID = type;
        actor->PlacePlaceholder(0);
        actor->GetTransform().SetPosition(position);
        return actor;
    }

    /// The squad's mercenary of the item, as the stage builds it, and kept in the root's map.
    Ref<MainEntourage> Own(std::uint64_t item) {
        // The info comes from the manager's squad, so a fight list with this item must have been
        // delivered first. The map is keyed by the item id, not by the scene id.
        const auto info = GameCenter::entourageMng->CurUsingEntourageInfoDic().Get(item);
        const Ref<MainEntourage> mercenary = MainEntourage::CreateDummy(info);
        GameCenter::curMainEntourageDic.Set(item, mercenary);
        return mercenary;
    }

    // Starts the load and steps frames until its callback has run. Callers assert the result,
    // because what they check next needs the model.
    static bool Load(const Ref<MainEntourage>& mercenary) {
        bool built = false;
        mercenary->StartAsyncCreate([&](const Ref<MainEntourage>&) { built = true; });
        return test::StepUntil([&] { return built; });
    }

    static pt_entourage_create_model_f03a Awake(std::uint64_t item) {
        pt_entourage_create_model_f03a message;
        message.oid = kBase + item;
        message.item_id = item;
        message.hp = 100;
        message.cur_hp = 50;
        message.mp = 20;
        message.cur_mp = 5;
        message.played_state = 1;
        return message;
    }

    MercenaryRig rig;
    Ref<GameStage> stage;
    Ref<SmartActor> player;
};

TEST_F(MercenaryObjectsTest, AnOwnMercenaryLoadsAsksToBeCreatedAndAwakensIntoTheRegistryAndTheFight) {
    LoopbackPeer peer;
    peer.ConnectClient();
    LoopbackPeer::Deliver(MercenaryRig::FightList({{101, 1203, 2}}));
    const Ref<MainEntourage> mercenary = Own(101);
    // The name carries scene id 0, since the server gives the real id only on awakening. For the
    // same reason nothing is registered under 0 below.
    EXPECT_EQ(mercenary->Owner().Name(), "Dummy MPC[0]");
    EXPECT_EQ(mercenary->Owner().Layer(), engine::Layers::NameToLayer("Entourage"));
    EXPECT_EQ(mercenary->typeID, ObjectType::Entourage);
    // Without terrain the formation point is out of reach: the mercenary starts at the player's side, not at the
    // origin.
    EXPECT_EQ(mercenary->GetTransform().Position(), (Vector3{10, 0, 10}));
    EXPECT_FALSE(stage->GetObject(ObjectType::Entourage, 0));

    ASSERT_TRUE(Load(mercenary));
    EXPECT_EQ(mercenary->Owner().Name(), "MainEntourage[0]");
    EXPECT_FALSE(mercenary->isDummy());
    EXPECT_TRUE(mercenary->inited());
    EXPECT_TRUE(mercenary->entourageAnimFSM());
    EXPECT_TRUE(mercenary->headTextCtrl);
    ASSERT_TRUE(mercenary->aiFithtFSM);
    // The fight AI exists after loading but stays off until the server has awakened the mercenary.
    EXPECT_FALSE(mercenary->aiFithtFSM->Enabled());
    EXPECT_FLOAT_EQ(mercenary->animationRoot->LocalScale().x, 1.5f);
    const auto request = peer.Receive<pt_req_entourage_create_model_f03b>();
    EXPECT_EQ(request.id, 101u);
    // An info in the Normal state asks with create type 0; the id sent is the item id, as there is
    // no scene id yet.
    EXPECT_EQ(request.create_type, 0u);

    // The awakening brings the scene id. With it the object is renamed, entered in the stage
    // registry and switched to the fight state, all before the next frame.
    LoopbackPeer::Deliver(Awake(101));
    EXPECT_EQ(mercenary->id(), kBase + 101);
    EXPECT_EQ(mercenary->Owner().Name(), "MainEntourage[1000000000101]");
    EXPECT_EQ(stage->GetObject(ObjectType::Entourage, kBase + 101), Ref<InteractiveObject>(mercenary.Get()));
    EXPECT_EQ(mercenary->CurFSMState(), MainEntourage::EventType::AI_FIGHT_CTRL);
    // The state is already set, but the AI component is checked only after two frames have given
    // the state machine time to act on it.
    test::Step(2);
    EXPECT_TRUE(mercenary->aiFithtFSM->Enabled());
    EXPECT_EQ(GameCenter::entourageMng->unfinisedNum, 0);

    // Back in place, it stands still again; a second load is refused.
    mercenary->InitPos();
    test::Step(2);
    EXPECT_FALSE(mercenary->aiFithtFSM->Enabled());
    const test::LogCapture log;
    // The mercenary is no longer a dummy, so the call only logs. The capture must be open before
    // it.
    mercenary->StartAsyncCreate({});
    EXPECT_TRUE(log.Has("You can only start create other player in dummy: 1000000000101"));
}

TEST_F(MercenaryObjectsTest, ARevivedMercenaryAsksWithCreateTypeOneAndADeadOneDoesNotAsk) {
    LoopbackPeer peer;
    peer.ConnectClient();
    LoopbackPeer::Deliver(MercenaryRig::FightList({{101, 1203, 1}, {102, 1203, 2}}));
    const auto& squad = GameCenter::entourageMng->CurUsingEntourageInfoDic();
    // The states are set before loading, because the finished load reads them to decide whether to
    // ask and with which create type.
    squad.Get(101)->HeroLiveState(HeroReLiveState::ReLive);
    squad.Get(102)->HeroLiveState(HeroReLiveState::Dead);
    ASSERT_TRUE(Load(Own(101)));
    ASSERT_TRUE(Load(Own(102)));
    const auto sent = peer.ReadAllSent();
    std::vector<std::pair<std::uint64_t, std::uint32_t>> asked;
    for (const auto& body : sent) {
        pt_req_entourage_create_model_f03b request;
        // Bodies of other message kinds fail to decode and are skipped, so only creation requests
        // are compared.
        if (LoopbackPeer::Decode(body, request)) asked.emplace_back(request.id, request.create_type);
    }
    EXPECT_EQ(asked, (std::vector<std::pair<std::uint64_t, std::uint32_t>>{{101, 1}}));
    // The revival state is used up by the request: back at Normal, the info no longer counts as
    // revived.
    EXPECT_EQ(squad.Get(101)->HeroLiveState(), HeroReLiveState::Normal);
}

TEST_F(MercenaryObjectsTest, AMercenaryThatAwokeWhileLoadingStartsOnceItsModelArrives) {
    LoopbackPeer::Deliver(MercenaryRig::FightList({{101, 1203, 1}}));
    const Ref<MainEntourage> mercenary = Own(101);
    // The message arrives while there is only a placeholder. Nothing delivers it again after the
    // load, so the finished load has to pick up the awakening from what was kept.
    LoopbackPeer::Deliver(Awake(101));
    ASSERT_TRUE(Load(mercenary));
    EXPECT_EQ(stage->GetObject(ObjectType::Entourage, kBase + 101), Ref<InteractiveObject>(mercenary.Get()));
    EXPECT_EQ(mercenary->CurFSMState(), MainEntourage::EventType::AI_FIGHT_CTRL);
}

TEST_F(MercenaryObjectsTest, ACastIsQueuedForATargetWithinReachWhateverItsHeight) {
    LoopbackPeer::Deliver(MercenaryRig::FightList({{101, 1203, 1}}));
    const Ref<MainEntourage> mercenary = Own(101);
    // The mercenary stands at the player's side, (10, 0, 10). This target is 3 units away on the
    // ground, just the cast range, but about 5.8 with the height of -5 counted, so a distance in
    // three dimensions would put it out of reach. The far one is 20 units away.
    const Ref<SmartActor> near = MakeActor(5, ObjectType::MOB, {13, -5, 10});
    const Ref<SmartActor> far = MakeActor(6, ObjectType::MOB, {30, 0, 10});
    const auto cast = [&](const Ref<SmartActor>& target) {
        return std::make_shared<AbilityInstance>(3030, Ref<SmartActor>(mercenary.Get()), target, 1);
    };
    CommandMng& commands = *mercenary->GetCommandMng();

    EXPECT_TRUE(mercenary->TryUseAbility(cast(near), false));
    const auto queued = std::dynamic_pointer_cast<Command_CastAbilityOn>(commands.CurrentCommand());
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->target, Ref<InteractiveObject>(near.Get()));

    // Out of reach without a way there: accepted, and nothing queued.
    EXPECT_TRUE(mercenary->TryUseAbility(cast(far), false));
    // The command queued for the near target is gone as well: a true result means the cast was
    // accepted, not that a command is waiting.
    EXPECT_FALSE(commands.HasCommand());

    // Refused: no target for a skill that needs one, a target that left the registry, a dead one.
    EXPECT_FALSE(mercenary->TryUseAbility(cast(nullptr), false));
    // The actor itself still exists; leaving the stage registry is enough for it to be refused,
    // where the same cast was accepted just before.
    stage->RemoveObject(*far);
    EXPECT_FALSE(mercenary->TryUseAbility(cast(far), false));
    near->SetIsDead(true);
    EXPECT_FALSE(mercenary->TryUseAbility(cast(near), false));
    EXPECT_FALSE(mercenary->TryUseAbility(nullptr, false));
}

TEST_F(MercenaryObjectsTest, ASkillPerformanceLastsPointEightSecondsOfRealTimeOnItsOwnLayer) {
    LoopbackPeer::Deliver(MercenaryRig::FightList({{101, 1203, 1}}));
    const Ref<MainEntourage> mercenary = Own(101);
    ASSERT_TRUE(Load(mercenary));
    const engine::SceneObject& model = mercenary->animationRoot->Owner();
    const int entourage = engine::Layers::NameToLayer("Entourage");
    const int perform = engine::Layers::NameToLayer("CGPlayer");

    // Both the root object and the model below it change layer, and both must come back
    // afterwards. The model exists only after the load above.
    mercenary->isEnterPerform(true);
    EXPECT_EQ(mercenary->Owner().Layer(), perform);
    EXPECT_EQ(model.Layer(), perform);
    // 0.7 seconds is still inside the 0.8, and 0.15 more makes 0.85, just past it.
    test::Advance(0.7);
    EXPECT_TRUE(mercenary->enterShowTime);
    test::Advance(0.15);
    EXPECT_FALSE(mercenary->enterShowTime);
    EXPECT_EQ(mercenary->Owner().Layer(), entourage);
    EXPECT_EQ(model.Layer(), entourage);
}

TEST_F(MercenaryObjectsTest, TheEndOfDeathRemovesASquadMemberAndTheStageDestroysOneThatNeverAwoke) {
    LoopbackPeer::Deliver(MercenaryRig::FightList({{101, 1203, 1}, {102, 1203, 2}}));
    const Ref<MainEntourage> first = Own(101);
    const Ref<MainEntourage> second = Own(102);
    // One that is not in the manager's squad stays in the map.
    const auto stranger = std::make_shared<EntourageInfo>(std::make_shared<EntourageMngData>());
    const Ref<MainEntourage> other = MainEntourage::CreateDummy(stranger);
    GameCenter::curMainEntourageDic.Set(0, other);
    other->OnDeadEnd();
    EXPECT_TRUE(GameCenter::curMainEntourageDic.Contains(0));
    GameCenter::curMainEntourageDic.Remove(0);

    first->OnDeadEnd();
    EXPECT_FALSE(GameCenter::curMainEntourageDic.Contains(101));
    // Removal from the map is immediate, but the object lives until the next frame. A Ref turns
    // false once its object is destroyed, which is what the check after the step relies on.
    EXPECT_TRUE(first);
    test::Step();
    EXPECT_FALSE(first);

    // Never awakened, the second is in no registry; emptying the map destroys it at once.
    stage->UnRegistAll();
    EXPECT_TRUE(GameCenter::curMainEntourageDic.Empty());
    EXPECT_FALSE(second);
}

TEST_F(MercenaryObjectsTest, AnotherPlayersMercenaryIsPlacedRegisteredAndLoadedHidden) {
    qz::net::NetBase::scene_entourage record;
    record.eid = 9001;
    record.type = 1203;
    record.x = 4;
    record.z = 6;
    record.dir = 90;
    record.hp = 10;
    record.max_hp = 40;
    auto info = std::make_shared<EntourageInfo>(record);
    const Ref<OtherEntourage> mercenary = OtherEntourage::CreateDummy(info);
    EXPECT_EQ(mercenary->Owner().Name(), "Dummy OPE[9001]");
    EXPECT_EQ(mercenary->GetTransform().Position(), (Vector3{4, 0, 6}));
    // The record already holds the scene id, so the placeholder is registered at once, unlike an
    // own mercenary.
    EXPECT_EQ(stage->GetObject(ObjectType::Entourage, 9001), Ref<InteractiveObject>(mercenary.Get()));
    EXPECT_EQ(mercenary->GetOwner(), nullptr);  // its owner is not in the stage
    // With no owner to take a camp from, the camp is 0.
    EXPECT_EQ(mercenary->EntourageCamp(), 0);

    bool built = false;
    mercenary->StartAsyncCreate([&](const Ref<OtherEntourage>&) { built = true; });
    ASSERT_TRUE(test::StepUntil([&] { return built; }));
    EXPECT_EQ(mercenary->Owner().Name(), "Other Entourage [9001]");
    ASSERT_TRUE(mercenary->GetSmartRendererCtrl());
    EXPECT_FALSE(mercenary->GetSmartRendererCtrl()->isShow());
    ASSERT_TRUE(mercenary->GetSmartAnimFSM());
    EXPECT_TRUE(mercenary->GetSmartAnimFSM()->isInCombat);  // not a city
    EXPECT_FALSE(mercenary->isDead());

    // A dead one arrives dead, one that the server hid while it was a placeholder arrives hidden, and one whose
    // placeholder left the registry is never finished.
    record.eid = 9002;
    auto dead = std::make_shared<EntourageInfo>(record);
    // Marked dead before the placeholder is made, whereas the hidden one below is hidden only
    // after its placeholder exists, so the finished load has to respect a change made in between.
    dead->IsAlive(false);
    const Ref<OtherEntourage> corpse = OtherEntourage::CreateDummy(dead);
    record.eid = 9004;
    auto hidden = std::make_shared<EntourageInfo>(record);
    const Ref<OtherEntourage> unseen = OtherEntourage::CreateDummy(hidden);
    hidden->UpdateHide(true, 4, 6);
    record.eid = 9003;
    const Ref<OtherEntourage> gone = OtherEntourage::CreateDummy(std::make_shared<EntourageInfo>(record));
    int loads = 0;
    corpse->StartAsyncCreate([&](const Ref<OtherEntourage>&) { ++loads; });
    unseen->StartAsyncCreate([&](const Ref<OtherEntourage>&) { ++loads; });
    // The model is loaded already, so its load may finish at once: the placeholder leaves before it asks.
    stage->RemoveObject(*gone);
    gone->StartAsyncCreate([&](const Ref<OtherEntourage>&) { ++loads; });
    // The callback of the removed one must not run, so the count stops at 2. Waiting for its
    // download to end as well matters: otherwise it could still be a dummy merely because its load
    // was not over.
    ASSERT_TRUE(test::StepUntil([&] { return loads == 2 && !corpse->isDownloading() && !gone->isDownloading(); }));
    EXPECT_TRUE(corpse->isDead());
    EXPECT_FALSE(unseen->isDummy());
    EXPECT_TRUE(unseen->IsHide());
    // Hiding switches the object off without unregistering it, so the stage still finds it under
    // 9004.
    EXPECT_FALSE(unseen->Owner().ActiveSelf()) << "hidden, but still registered";
    EXPECT_TRUE(stage->GetObject(ObjectType::Entourage, 9004));
    EXPECT_TRUE(gone->isDummy());
    EXPECT_EQ(gone->Owner().Name(), "Dummy OPE[9003]");
}

TEST_F(MercenaryObjectsTest, APreviewLoadsOnThePreviewLayerAndOnlyOnce) {
    // Built from the configuration id alone, with no server record, so its scene id stays 0 even
    // after loading. The loaded name shows 1203 instead, and the refusal at the end still prints
    // 0.
    const Ref<PreviewEntourage> preview = PreviewEntourage::CreateDummy(std::make_shared<EntourageInfo>(1203));
    EXPECT_EQ(preview->Owner().Name(), "Dummy PPE[0]");
    EXPECT_EQ(preview->typeID, ObjectType::Entourage);
    EXPECT_EQ(preview->PreviewPosition(), (Vector3{1, 2, 3}));
    bool built = false;
    preview->StartAsyncCreate([&](const Ref<PreviewEntourage>&) { built = true; });
    ASSERT_TRUE(test::StepUntil([&] { return built; }));
    EXPECT_EQ(preview->Owner().Name(), "Preview Entourage [1203]");
    EXPECT_EQ(preview->animationRoot->Owner().Layer(), engine::Layers::NameToLayer("Preview"));
    EXPECT_FALSE(preview->fxCtrl->canShowShadow);
    // A preview is never entered in the stage registry, although its type is Entourage like that
    // of the others.
    EXPECT_FALSE(stage->GetObject(ObjectType::Entourage, 0));

    const test::LogCapture log;
    preview->StartAsyncCreate({});
    EXPECT_TRUE(log.Has("You can only start create other player in dummy: 0"));
}

}  // namespace
